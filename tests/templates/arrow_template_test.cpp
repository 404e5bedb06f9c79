#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/myfont.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "model/tree/cinfo.h"
#include "model/settings/cunit.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_arrow.h"
#include "templates/template_layout_support.h"
#include "templates/template_text_support.h"

namespace {

using template_layout::placed;
using template_layout::set_laid_out;
using template_layout::set_laid_out_content;

struct arrow_template {
  std::uint32_t id;
  const ceqn_element& behaviour;
};

ceq_ptr create(std::uint32_t id, std::int32_t code) {
  switch (id) {
    case 40: return ctempl_arrow_under_over_box_behaviour.create(code);
    case 41: return ctempl_arrow_under_box_behaviour.create(code);
    case 42: return ctempl_arrow_over_box_behaviour.create(code);
    case 43: return ctempl_underarrow_behaviour.create(code);
    case 44: return ctempl_overarrow_behaviour.create(code);
    case 63: return ctempl_centerarrow_behaviour.create(code);
    default: return nullptr;
  }
}

const ceqn_element& behaviour(std::uint32_t id) {
  switch (id) {
    case 40: return ctempl_arrow_under_over_box_behaviour;
    case 41: return ctempl_arrow_under_box_behaviour;
    case 42: return ctempl_arrow_over_box_behaviour;
    case 43: return ctempl_underarrow_behaviour;
    case 44: return ctempl_overarrow_behaviour;
    default: return ctempl_centerarrow_behaviour;
  }
}

class ArrowTemplate : public testing::Test {
 protected:
  installed_doubles doubles;
  ceqn eqn{nullptr};  // built-in defaults: Full size 12 pt, right arrowhead g 33, y0 33, yN 47
};

TEST_F(ArrowTemplate, FactoriesMakeTheListedArrowsOnly) {
  const std::vector<std::int32_t> labelled = {29, 30, 31, 45, 46, 47, 48, 49, 50};
  const struct {
    std::uint32_t id;
    std::vector<std::int32_t> codes;
  } cases[] = {
      {40, labelled}, {41, labelled}, {42, labelled},
      {43, {29, 30, 31, 52, 54}}, {44, {29, 30, 31, 51, 53}}, {63, {29, 30, 31, 51, 53}},
  };
  for (const auto& c : cases) {
    for (std::int32_t code = 0; code <= 69; ++code) {
      const tree node(create(c.id, code));
      const bool listed = std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end();
      EXPECT_EQ(node != nullptr, listed) << c.id << " code " << code;
      if (node == nullptr) continue;
      const ceq* arrow = node->child;
      while (arrow->next != nullptr) arrow = arrow->next;
      EXPECT_EQ(arrow->kind, kind_stretchy) << c.id;
      EXPECT_EQ(arrow->subtype, static_cast<std::uint32_t>(code)) << c.id;
      EXPECT_EQ(arrow->parent, node.get()) << c.id;
    }
  }
}

TEST_F(ArrowTemplate, FactoriesGiveEachSlotItsRoleAndKeepTheAlignmentSetting) {
  const struct {
    std::uint32_t id;
    std::vector<std::uint32_t> slot_subtypes;
    std::uint32_t slot_level;
  } cases[] = {
      {40, {1, 2}, 1}, {41, {1}, 1}, {42, {2}, 1}, {43, {0}, 0}, {44, {0}, 0}, {63, {0}, 0},
  };
  for (const std::int32_t ralign : {0, 2}) {
    doubles.state.settings.ralign = ralign;
    for (const auto& c : cases) {
      const tree node(create(c.id, 30));
      ASSERT_NE(node, nullptr) << c.id;
      EXPECT_EQ(node->subtype, c.id);
      const auto* const alignment = ceq_info_as<cinfo_align>(node.get());
      ASSERT_NE(alignment, nullptr) << c.id;
      EXPECT_EQ(alignment->first, 0) << c.id;
      EXPECT_EQ(alignment->second, ralign) << c.id;
      EXPECT_EQ(alignment->third, 0) << c.id;
      const ceq* slot = node->child;
      for (const std::uint32_t subtype : c.slot_subtypes) {
        ASSERT_EQ(slot->kind, kind_box) << c.id;
        EXPECT_EQ(slot->subtype, subtype) << c.id;
        EXPECT_EQ(slot->level, c.slot_level) << c.id;
        slot = slot->next;
      }
      ASSERT_NE(slot, nullptr) << c.id;
      EXPECT_EQ(slot->kind, kind_stretchy) << c.id;
      EXPECT_EQ(slot->next, nullptr) << c.id;
    }
  }
}

TEST_F(ArrowTemplate, SizeLevelsPutLabelsAtTheScriptLevelAndTheMarkedSlotAtTheLevel) {
  const struct {
    std::uint32_t id;
    std::vector<std::uint32_t> child_levels;  // slots, then the arrow
  } cases[] = {
      {40, {2, 2, 1}}, {41, {2, 1}}, {42, {2, 1}}, {43, {1, 1}}, {44, {1, 1}}, {63, {1, 1}},
  };
  for (const auto& c : cases) {
    const tree node(create(c.id, 31));
    behaviour(c.id).set_size_level(node.get(), 1);
    const ceq* child = node->child;
    for (const std::uint32_t level : c.child_levels) {
      ASSERT_NE(child, nullptr) << c.id;
      EXPECT_EQ(child->level, level) << c.id;
      child = child->next;
    }
  }
  // A template without its arrow is left alone.
  const tree bare(create(42, 30));
  const tree arrow = ceq_detach(bare->child->next);
  behaviour(42).set_size_level(bare.get(), 3);
  EXPECT_EQ(bare->child->level, 1u);
}

// Labelled arrows at 100 %, the template at the Full size (12 pt): the template font measures
// ascent 10 and descent 2; go = round(15 % of 12) = 2; gu = round(85 % of the label's 6 pt) = 5;
// L = 10; a right arrow of wanted width W is (0, 0, W, 2) with baseline 1; k = 1/33, so
// y0 k = 1 and yN k = 1.42. Baseline = half(arrow top + bottom) - 6 + 10. The arrow's outline,
// filled with a one-pixel edge, inks one column and row past its box: its extent is (0, 0, W + 1, 3).
TEST_F(ArrowTemplate, LabelledArrowsStretchUnderAndOverTheirText) {
  const myrect plain_ink(0, 1, 20, 7);       // 20 wide, baseline 6, ink 1 below it
  const myrect descender_ink(0, 1, 20, 10);  // ink 4 below the baseline
  const struct {
    const char* name;
    std::uint32_t id;
    std::vector<placed> labels;  // under first, as the slots' own layouts left them
    std::vector<placed> expected;  // slots, then the arrow
    placed whole;
  } cases[] = {
      // Over: arrow top = trunc(6 - 1 + max(2, 1)) = 7; the text is centred on the 40 long arrow.
      {"over", 42, {{{0, 0, 20, 8}, plain_ink, 6}},
       {{{10, 0, 30, 8}, plain_ink, 6}, {{0, 7, 40, 9}, {0, 0, 41, 3}, 1}},
       {{0, 0, 40, 9}, {0, 1, 40, 10}, 12}},
      // A descender reaching below the gap pushes the arrow down: trunc(6 - 1 + 4) = 9.
      {"over a descender", 42, {{{0, 0, 20, 8}, descender_ink, 6}},
       {{{10, 0, 30, 8}, descender_ink, 6}, {{0, 9, 40, 11}, {0, 0, 41, 3}, 1}},
       {{0, 0, 40, 11}, {0, 1, 40, 12}, 14}},
      // Under: trunc(2 - 1.42 + 0) = 0, then down by 1 so the text's ink clears the arrow.
      {"under", 41, {{{0, 0, 20, 8}, plain_ink, 6}},
       {{{10, 1, 30, 9}, plain_ink, 6}, {{0, 0, 40, 2}, {0, 0, 41, 3}, 1}},
       {{0, 0, 40, 9}, {0, 0, 40, 8}, 5}},
      // A shallow label: e = 5 - 3 = 2, top = trunc(2 - 1.42 + 2) = 2.
      {"under a shallow label", 41, {{{0, 0, 20, 8}, {0, 1, 20, 7}, 3}},
       {{{10, 2, 30, 10}, {0, 1, 20, 7}, 3}, {{0, 0, 40, 2}, {0, 0, 41, 3}, 1}},
       {{0, 0, 40, 10}, {0, 0, 40, 9}, 5}},
      // Both: the wider text sets the length 30 + 20; under top = trunc(9 - 1.42) = 7, then 8.
      {"under and over", 40, {{{0, 0, 20, 8}, plain_ink, 6}, {{0, 0, 30, 8}, {0, 1, 30, 7}, 6}},
       {{{15, 8, 35, 16}, plain_ink, 6}, {{10, 0, 40, 8}, {0, 1, 30, 7}, 6}, {{0, 7, 50, 9}, {0, 0, 51, 3}, 1}},
       {{0, 0, 50, 16}, {0, 1, 50, 15}, 12}},
  };
  for (const auto& c : cases) {
    const tree node(create(c.id, 30));
    ceq* slot = node->child;
    for (const placed& label : c.labels) {
      set_laid_out_content(slot, label);
      slot = slot->next;
    }
    behaviour(c.id).layout(eqn, node.get());
    EXPECT_EQ(template_layout::children_of(node.get()), c.expected) << c.name;
    EXPECT_EQ(placed::of(node.get()), c.whole) << c.name;
  }
}

TEST_F(ArrowTemplate, AnEmptyLabelledArrowIsTwiceTheExtraLengthOrTheArrowsLeast) {
  for (const std::uint32_t id : {40u, 41u, 42u}) {
    const tree node(create(id, 31));
    behaviour(id).layout(eqn, node.get());
    const ceq* arrow = node->child->next;
    if (id == 40) arrow = arrow->next;
    EXPECT_EQ(arrow->box.width(), 20) << id;
  }
  // With no extra length the arrow keeps its least length: both heads, round(240 / 33) = 7.
  eqn.set_spacing(64, cunit(cunit::pt, 0.0f));
  const tree node(create(42, 31));
  behaviour(42).layout(eqn, node.get());
  EXPECT_EQ(node->child->next->box.width(), 7);
}

TEST_F(ArrowTemplate, TheTwoLabelTemplateKeepsAWholePointSize) {
  eqn.set_size_entry(0, cunit(cunit::pt, 12.4f));
  const tree both(create(40, 30));
  const tree over(create(42, 30));
  behaviour(40).layout(eqn, both.get());
  behaviour(42).layout(eqn, over.get());
  EXPECT_FLOAT_EQ(both->text().size(), 12.0f);
  EXPECT_FLOAT_EQ(over->text().size(), 12.4f);
}

// A zero arrowhead scale (possible through a file's "\ar" setting) would divide by zero: the head's
// points then count 0 and the text stands go above the arrow's top.
TEST_F(ArrowTemplate, AZeroArrowheadScaleDoesNotDivideByZero) {
  const std::vector<mypoint> outline(eqn.right_arrowhead.points().begin(), eqn.right_arrowhead.points().end());
  eqn.right_arrowhead = ceqn_glyph(0, 120, 80, outline);
  const tree node(create(40, 30));
  set_laid_out(node->child, {{0, 0, 20, 8}, {0, 1, 20, 7}, 6});
  set_laid_out(node->child->next, {{0, 0, 20, 8}, {0, 1, 20, 7}, 6});
  behaviour(40).layout(eqn, node.get());
  const ceq* const arrow = node->child->next->next;
  EXPECT_EQ(arrow->box.top, 8);  // 6 + max(2, 1)
  EXPECT_EQ(node->child->box.top, arrow->box.bottom);  // trunc(bottom - 0 + 0), ink clear below
  EXPECT_GT(node->box.height(), 0);
}

// Slot arrows at 400 %: the template font measures ascent 38 and descent 10; m = round(24) = 24,
// head = round(2.4) = 2, tail 0; a single arrow is 10 high with baseline 5 (double: the same);
// hO = 38.4, gA = 2.4, dU = 12, gB = 2.4, n = 12, hC = 0. The slot is 40 wide with baseline 40.
// The arrow's extent is its box and the column and row its outline's edge inks past it.
TEST_F(ArrowTemplate, SlotArrowsOverhangAtTheHeadAndStandClearOfTheInk) {
  eqn.view_rate = 400;
  const placed slot{{0, 0, 40, 50}, {0, 10, 40, 40}, 40};
  const placed shallow{{0, 0, 40, 6}, {0, 1, 40, 5}, 5};
  const struct {
    const char* name;
    std::uint32_t id;
    std::int32_t code;
    placed content;
    placed slot_after;
    placed arrow_after;
    placed whole;
  } cases[] = {
      // Over: length 42, the slot centred (1) then moved back by round(1) toward the tail;
      // dy = round(max(5 + 38.4 - 40, 5 + 2.4 - 10)) = 3.
      {"over, right", 44, 30, slot, {{0, 3, 40, 53}, slot.extent, 40}, {{0, 0, 42, 10}, {0, 0, 43, 11}, 5},
       {{0, 0, 42, 53}, {0, 0, 42, 43}, 43}},
      // Left-pointing: the slot moves right by half(2), so the head overhangs on the left.
      {"over, left", 44, 29, slot, {{2, 3, 42, 53}, slot.extent, 40}, {{0, 0, 42, 10}, {0, 0, 43, 11}, 5},
       {{0, 0, 42, 53}, {0, 0, 42, 43}, 43}},
      // Both heads overhang by head: length 44, the slot centred.
      {"over, both ways", 44, 31, slot, {{2, 3, 42, 53}, slot.extent, 40}, {{0, 0, 44, 10}, {0, 0, 45, 11}, 5},
       {{0, 0, 44, 53}, {0, 0, 44, 43}, 43}},
      // Under: dy = round(max(40 + 12 - 5, 40 + 2.4 - 5)) = 47.
      {"under, left", 43, 29, slot, {{2, 0, 42, 50}, slot.extent, 40}, {{0, 47, 42, 57}, {0, 0, 43, 11}, 5},
       {{0, 0, 42, 57}, {0, 10, 42, 58}, 40}},
      // A harpoon is 5 high with baseline 2: round(40 + 12 - 2) = 50; it points right.
      {"under, harpoon", 43, 54, slot, {{0, 0, 40, 50}, slot.extent, 40}, {{0, 50, 42, 55}, {0, 0, 43, 6}, 2},
       {{0, 0, 42, 55}, {0, 10, 42, 56}, 40}},
      // Centre: the arrow's baseline at the slot's middle, round(25 - 5) = 20.
      {"centre", 63, 30, slot, {{0, 0, 40, 50}, slot.extent, 40}, {{0, 20, 42, 30}, {0, 0, 43, 11}, 5},
       {{0, 0, 42, 50}, {0, 10, 42, 40}, 40}},
      // A slot shorter than the arrow's half height: round(3 - 5) = -1 puts the arrow above the
      // top, so both move down by 1 and the baseline stays on the slot's.
      {"centre, shallow slot", 63, 30, shallow, {{0, 1, 40, 7}, shallow.extent, 5},
       {{0, 0, 42, 10}, {0, 0, 43, 11}, 5}, {{0, 0, 42, 10}, {0, 0, 42, 11}, 6}},
  };
  for (const auto& c : cases) {
    const tree node(create(c.id, c.code));
    set_laid_out_content(node->child, c.content);
    behaviour(c.id).layout(eqn, node.get());
    EXPECT_EQ(placed::of(node->child), c.slot_after) << c.name;
    EXPECT_EQ(placed::of(node->child->next), c.arrow_after) << c.name;
    EXPECT_EQ(placed::of(node.get()), c.whole) << c.name;
  }
}

TEST_F(ArrowTemplate, TheAlignmentValueChoosesTheSlotArrowsBaseline) {
  eqn.view_rate = 400;
  const struct {
    std::int32_t align;
    std::int32_t baseline;
  } cases[] = {
      {0, 43},  // the slot's: 3 + 40
      {1, 40},  // the middle: half(53) - 24 + 38
      {2, 43},  // the lowest baseline at the slot's level
      {7, 43},
  };
  for (const auto& c : cases) {
    const tree node(create(44, 30));
    ceq_info_as<cinfo_align>(node.get())->second = c.align;
    set_laid_out(node->child, {{0, 0, 40, 50}, {0, 10, 40, 40}, 40});
    behaviour(44).layout(eqn, node.get());
    EXPECT_EQ(node->baseline, c.baseline) << c.align;
  }
}

TEST_F(ArrowTemplate, AnItalicLastLetterLengthensTheOverArrowOnTheRight) {
  eqn.view_rate = 400;
  for (const std::int32_t style : {0, myfont::style_italic}) {
    const tree node(create(44, 30));
    ceq* const letter = ceq_set_children(node->child, ceq::create(kind_char, 0, 'v'));
    letter->flags |= flag_explicit_font_style;
    {
      mychar changed = letter->text();
      changed.style = style;
      letter->set_text(changed);
    }
    set_laid_out(node->child, {{0, 0, 40, 50}, {0, 10, 40, 40}, 40});
    behaviour(44).layout(eqn, node.get());
    const ceq* const arrow = node->child->next;
    // round(10 % of 12 pt at 400 %) = 5 more on the right only; the extent keeps the column and
    // row the outline's edge inks past the box.
    EXPECT_EQ(arrow->box, myrect(0, 0, style != 0 ? 47 : 42, 10)) << style;
    EXPECT_EQ(arrow->extent, myrect(0, 0, style != 0 ? 48 : 43, 11)) << style;
  }
}

TEST_F(ArrowTemplate, ASlotNarrowerThanAPointStillGetsAnArrowOfAPoint) {
  eqn.view_rate = 400;  // a point is 4 units
  // Heads one arrowhead unit long, so that the arrows' own least length is 1, and no overhangs.
  const auto thin = [](const ceqn_glyph& shape) {
    return ceqn_glyph(shape.value(), 1, shape.height(), {shape.points().begin(), shape.points().end()});
  };
  eqn.left_arrowhead = thin(eqn.left_arrowhead);
  eqn.right_arrowhead = thin(eqn.right_arrowhead);
  eqn.set_spacing(70, cunit(cunit::percent, 0.0f));
  eqn.set_spacing(72, cunit(cunit::percent, 0.0f));
  const struct {
    std::uint32_t id;
    std::int32_t code;
  } cases[] = {{44, 30}, {43, 31}, {63, 29}};
  for (const auto& c : cases) {
    const tree node(create(c.id, c.code));
    set_laid_out(node->child, {{0, 0, 0, 50}, {0, 0, 0, 50}, 40});
    behaviour(c.id).layout(eqn, node.get());
    EXPECT_EQ(node->child->next->box.width(), 4) << c.id;
    EXPECT_EQ(node->child->box.left, 2) << c.id;  // centred on the arrow
  }
}

TEST_F(ArrowTemplate, NestedOverArrowsKeepTheNestedGapAboveTheInnerArrow) {
  eqn.view_rate = 400;
  content_reader input(R"(\T(44){\B{\T(44){\B{\C(x)}\V(30)}}\V(30)})");
  eqn.set_root(celem_box::create(0, 0));
  ceq* const root = eqn.root();
  ceq_set_children(root, input.read());
  eqn.relayout(root);
  const ceq* const outer = root->child;
  const ceq* const slot = outer->child;
  const ceq* const inner = slot->child;
  const ceq* const outer_arrow = slot->next;
  const std::int32_t inner_arrow_line = slot->box.top + inner->box.top + inner->child->next->box.top +
                                        inner->child->next->baseline;
  // n = 12: the outer arrow's baseline lies at least n above the inner arrow's.
  EXPECT_GE(inner_arrow_line - outer_arrow->baseline, 12);
  EXPECT_LE(inner_arrow_line - outer_arrow->baseline, 13);
}

TEST_F(ArrowTemplate, NullTemplateIsIgnored) {
  for (const std::uint32_t id : {40u, 41u, 42u, 43u, 44u, 63u}) {
    EXPECT_NO_FATAL_FAILURE(behaviour(id).layout(eqn, nullptr)) << id;
  }
}

#ifndef NDEBUG
// Every reader builds an arrow template with its arrow; one without is a broken tree.
TEST_F(ArrowTemplate, LayoutWithoutTheArrowIsABrokenTree) {
  for (const std::uint32_t id : {40u, 41u, 42u, 43u, 44u, 63u}) {
    const tree node(create(id, 30));
    const tree arrow = ceq_detach(ceq_last_sibling(node->child));
    EXPECT_DEATH(behaviour(id).layout(eqn, node.get()), "NEVER\\(arrow == nullptr\\)") << id;
  }
}
#endif

}  // namespace
