#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "model/ceq_tree_fixture.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "platform/platform_doubles.h"

namespace {

using ceq_test::make;
using ceq_test::owned_tree;

// A text char six units wide; "&" stands for an alignment mark.
owned_tree element(char c) {
  if (c == '&') return make(kind_align);
  owned_tree chr = make(kind_char, char_text, static_cast<unsigned char>(c));
  chr->set_info(std::make_unique<cinfo_char>());
  chr->box.set(0, 0, 6, 10);
  chr->extent.set(0, 0, 6, 10);
  {
    mychar changed = chr->text();
    changed.advance = 6;
    changed.code = static_cast<std::uint16_t>(static_cast<unsigned char>(c));
    chr->set_text(changed);
  }
  chr->baseline = 8;
  return chr;
}

std::vector<ceq*> children(const ceq* node) {
  std::vector<ceq*> out;
  for (ceq* c = node->child; c != nullptr; c = c->next) out.push_back(c);
  return out;
}

class multibox_layout_test : public ::testing::Test {
 protected:
  // A multi-line box of laid-out lines, one per text.
  owned_tree lines(std::vector<std::string_view> texts, std::int32_t code = 0) {
    owned_tree multibox = celem_multibox::create(code, 0);
    for (std::string_view text : texts) {
      ceq* const line = ceq_append_child(multibox.get(), celem_box::create(0, 0));
      for (char c : text) ceq_append_child(line, element(c));
      celem_box_behaviour.layout(eqn_, line);
    }
    return multibox;
  }

  installed_doubles doubles_;
  ceqn eqn_;
};

TEST_F(multibox_layout_test, LinesAlignAtTheirFirstRelation) {
  struct relation_case {
    std::int32_t code;
    std::int32_t unmatched_line_left;
  };
  // "a=b" puts "=" at 9 and "cc=d" at 15; the line "e" has no relation.
  const relation_case cases[] = {{3, 0}, {4, 15}};
  for (const relation_case& c : cases) {
    SCOPED_TRACE(c.code);
    const owned_tree multibox(lines({"a=b", "cc=d", "e"}));
    celem_multibox::align_lines(eqn_, multibox.get(), c.code);
    const std::vector<ceq*> l = children(multibox.get());
    EXPECT_EQ(l[0]->child->next->box.left, 15);
    EXPECT_EQ(l[1]->child->next->next->box.left, 15);
    EXPECT_EQ(l[2]->child->box.left, c.unmatched_line_left);
    EXPECT_EQ(l[0]->box.right, 30);
  }
}

TEST_F(multibox_layout_test, RelationAfterAThinSpaceDoesNotCount) {
  const owned_tree multibox(lines({"a=b", "c=d<e"}));
  ceq* const second_line = multibox->child->next;
  ceq_insert_before(second_line->child->next, make(kind_space, 0));
  celem_box_behaviour.layout(eqn_, second_line);
  // Line 2 aligns at "<", which stands at 2 + 6 + 9 + 9 = 26 (the space is 2 wide less 1 pt).
  const std::int32_t less_left = second_line->child->next->next->next->next->box.left;
  celem_multibox::align_lines(eqn_, multibox.get(), 3);
  EXPECT_EQ(multibox->child->child->next->box.left, less_left);
}

TEST_F(multibox_layout_test, MarksLineUpInColumns) {
  const owned_tree multibox(lines({"a&bb&c", "aaa&b&cc"}));
  celem_multibox::align_lines(eqn_, multibox.get(), 0);
  std::vector<std::int32_t> first_marks;
  std::vector<std::int32_t> second_marks;
  std::vector<std::int32_t> rights;
  for (const ceq* line : children(multibox.get())) {
    std::vector<const ceq*> marks;
    for (const ceq* c = line->child; c != nullptr; c = c->next) {
      if (c->kind == kind_align) marks.push_back(c);
    }
    first_marks.push_back(marks[0]->box.left);
    second_marks.push_back(marks[1]->box.left);
    rights.push_back(line->box.right);
  }
  // The widest first segment (18) plus the widest second segment (12).
  EXPECT_EQ(first_marks, (std::vector<std::int32_t>{18, 18}));
  EXPECT_EQ(second_marks, (std::vector<std::int32_t>{30, 30}));
  EXPECT_EQ(rights, (std::vector<std::int32_t>{36, 42}));
}

TEST_F(multibox_layout_test, WithoutMarksLinesAreFlushLeft) {
  const owned_tree multibox(lines({"ab", "c"}));
  multibox->child->box.offset(5, 0);
  multibox->child->next->box.offset(3, 0);
  celem_multibox::align_lines(eqn_, multibox.get(), 0);
  EXPECT_EQ(multibox->child->box.left, 0);
  EXPECT_EQ(multibox->child->next->box.left, 0);
}

TEST_F(multibox_layout_test, CentredAndRightAlignedLines) {
  struct edge_case {
    std::int32_t code;
    std::int32_t short_line_left;
  };
  const edge_case cases[] = {{1, 3}, {2, 6}};
  for (const edge_case& c : cases) {
    SCOPED_TRACE(c.code);
    const owned_tree multibox(lines({"ab", "c"}));
    celem_multibox::align_lines(eqn_, multibox.get(), c.code);
    EXPECT_EQ(multibox->child->box.left, 0);
    EXPECT_EQ(multibox->child->next->box.left, c.short_line_left);
  }
}

// Empty lines at 12 pt with the default settings: 12 high with the baseline at 10, the line
// spacing 150% (18), the minimum gap 2 pt.
TEST_F(multibox_layout_test, LinesStackByTheLineSpacingAndKeepTheMinimumGap) {
  const owned_tree multibox(celem_multibox::create(0, 0));
  for (int i = 0; i < 2; ++i) ceq_append_child(multibox.get(), celem_box::create(0, 0));
  eqn_.set_root(ceq_ptr(multibox.get()));
  eqn_.relayout(multibox.get());
  const std::vector<ceq*> l = children(multibox.get());
  EXPECT_EQ(l[1]->box.top + l[1]->baseline - (l[0]->box.top + l[0]->baseline), 18);

  // Lines 20 high with the baseline at 16 would come within 2 of each other.
  for (ceq* line : l) {
    owned_tree tall = make(kind_widesymbol);
    tall->box.set(0, 0, 4, 20);
    tall->baseline = 16;
    ceq_append_child(line, std::move(tall));
  }
  eqn_.relayout(multibox.get());
  EXPECT_EQ(l[0]->box.top, 0);
  EXPECT_EQ(l[1]->box.top, 22);
  EXPECT_EQ(multibox->box, myrect(0, 0, 4, 42));
  eqn_.set_root(nullptr).release();  // the test keeps the tree
}

TEST_F(multibox_layout_test, LeadingAndTrailingLineSpaces) {
  const owned_tree multibox(celem_multibox::create(0, 0));
  for (int i = 0; i < 2; ++i) ceq_append_child(multibox.get(), celem_box::create(0, 0));
  auto& first = static_cast<cinfo_box&>(*multibox->child->info());
  auto& second = static_cast<cinfo_box&>(*multibox->child->next->info());
  first.line_space_1 = cunit(cunit::pt, 1.0f);
  first.line_space_2 = cunit(cunit::pt, 3.0f);
  second.line_space_1 = cunit(cunit::pt, 2.0f);
  second.line_space_2 = cunit(cunit::pt, 4.0f);
  eqn_.set_root(ceq_ptr(multibox.get()));
  eqn_.relayout(multibox.get());
  eqn_.set_root(nullptr).release();  // the test keeps the tree
  const std::vector<ceq*> l = children(multibox.get());
  EXPECT_EQ(l[1]->box.top + l[1]->baseline - (l[0]->box.top + l[0]->baseline), 18 + 5);
  EXPECT_EQ(l[0]->box.top, 1);
  // The leading space of the first line and the trailing space of the last widen the extent.
  EXPECT_EQ(multibox->extent.top, 0);
  EXPECT_EQ(multibox->extent.bottom, multibox->box.bottom + 4);
}

TEST_F(multibox_layout_test, RootBaselineByLocationSetting) {
  struct location_case {
    float location;
    std::size_t line_count;
    std::int32_t baseline;
  };
  // Lines 12 high, baselines at 10, tops 0, 18, 36 (and 54); empty lines count whole, so the
  // extent ends at 48.
  const location_case cases[] = {
      {2.0f, 3, 28},  // the middle line's baseline
      {1.0f, 3, 10},  // first line
      {3.0f, 3, 46},  // last line
      {4.0f, 3, 48},  // bottom of the extent
      {5.0f, 3, 0},   // top of the extent
      {6.0f, 3, 40},  // 85% of the extent height
      {2.0f, 4, 37},  // a 12 pt text line centred on the box
  };
  for (const location_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.location << " with " << c.line_count << " lines");
    eqn_.set_spacing(121, cunit(cunit::percent, c.location));
    const owned_tree multibox(celem_multibox::create(0, 0));
    for (std::size_t i = 0; i < c.line_count; ++i) ceq_append_child(multibox.get(), celem_box::create(0, 0));
    eqn_.set_root(ceq_ptr(multibox.get()));
    eqn_.relayout(multibox.get());
    eqn_.set_root(nullptr).release();  // the test keeps the tree
    EXPECT_EQ(multibox->baseline, c.baseline);
  }
}

TEST_F(multibox_layout_test, LayoutRunTwiceGivesTheSameBoxes) {
  const owned_tree multibox(lines({"a=b", "cc=d", "e"}, 1));
  eqn_.set_root(ceq_ptr(multibox.get()));
  eqn_.relayout(multibox.get());
  std::vector<myrect> first;
  for (const ceq* line : children(multibox.get())) first.push_back(line->box);
  eqn_.relayout(multibox.get());
  std::vector<myrect> second;
  for (const ceq* line : children(multibox.get())) second.push_back(line->box);
  eqn_.set_root(nullptr).release();  // the test keeps the tree
  EXPECT_EQ(first, second);
}

}  // namespace
