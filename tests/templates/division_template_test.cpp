#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_lookup.h"
#include "model/elements/celem_rows.h"
#include "model/tree/cinfo.h"
#include "model/settings/cunit.h"
#include "model/owntext/qjf_errors.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_division.h"
#include "templates/hand_laid_slots.h"
#include "templates/layout_snapshot.h"
#include "templates/template_text_support.h"

namespace {

TEST(DivisionTemplate, FactoriesMakeTheirSlotsAndSignAndTakeTheTemplateAlignment) {
  installed_doubles doubles;
  doubles.state.settings.ralign = 1;
  struct factory_case {
    tree node;
    std::uint32_t id;
    int slots;
    std::uint32_t sign_code;
  };
  factory_case cases[] = {
      {tree(ctempl_division_behaviour.create()), 13, 1, 32},
      {tree(ctempl_division_quotient_behaviour.create()), 14, 2, 32},
      {tree(ctempl_rdivision_behaviour.create()), 54, 1, 35},
      {tree(ctempl_rdivision_quotient_behaviour.create()), 55, 2, 35},
      {tree(ctempl_angle_division_behaviour.create(55)), 60, 1, 55},
      {tree(ctempl_angle_division_behaviour.create(56)), 60, 1, 56},
  };
  for (const factory_case& c : cases) {
    ASSERT_NE(c.node, nullptr) << c.id;
    EXPECT_EQ(c.node->subtype, c.id);
    const auto* const align = ceq_info_as<cinfo_align>(c.node.get());
    ASSERT_NE(align, nullptr) << c.id;
    EXPECT_EQ(align->second, 1) << c.id;
    const ceq* child = c.node->child;
    for (int i = 0; i < c.slots; ++i, child = child->next) {
      ASSERT_NE(child, nullptr) << c.id;
      EXPECT_EQ(child->kind, kind_box) << c.id;
      EXPECT_EQ(child->subtype, 0u) << c.id;
      EXPECT_EQ(child->level, 0u) << c.id;
    }
    ASSERT_NE(child, nullptr) << c.id;
    EXPECT_EQ(child->kind, kind_stretchy) << c.id;
    EXPECT_EQ(child->subtype, c.sign_code) << c.id;
    EXPECT_EQ(child->next, nullptr) << c.id;
  }
  // Only the two angles can be laid out.
  for (const std::int32_t code : {0, 32, 54, 57}) EXPECT_EQ(ctempl_angle_division_behaviour.create(code), nullptr);
}

TEST(DivisionTemplate, TheTwoChildAccessorAnswersTheFirstTwoChildren) {
  const tree node(ctempl_angle_division_behaviour.create(55));
  ceq* first = nullptr;
  ceq* second = nullptr;
  ASSERT_TRUE(ctempl_division::get_children(node.get(), first, second));
  EXPECT_EQ(first, node->child);
  EXPECT_EQ(second, node->child->next);
  EXPECT_FALSE(ctempl_division::get_children(nullptr, first, second));
}

// Worked at view rate 400 on the fake font engine, Full size 12 pt, template at level 0. The hook
// glyph measures 19 wide (400 thousandths of a 48-pixel em), ascent 38, descent 10. Against 12 pt:
// numerator height 7.2, denominator depth 36, overhang 7.2, bar 1.4 (rule 1), one point 4, angle
// width 24 and height 38.4 (rounded 38); nominal ascent a = 40.8. The long-division sign reaches
// 7 + 19 + 4 left of the dividend and 7 right of it; its bottom lies 1 + 4 + height + 4 below its
// top, the bottom-bar sign's 4 + height + 1 below the dividend's top.
struct golden_case {
  const char* text;
  std::vector<slot_geometry> slots;
  std::vector<myrect> children;
  myrect box;
  std::int32_t baseline;
  myrect extent;
};

TEST(DivisionLayout, GoldenBoxesOfEveryDivision) {
  const slot_geometry wide{{0, 0, 60, 50}, 38, {0, 5, 60, 48}};
  const slot_geometry narrow{{0, 0, 40, 50}, 38, {0, 5, 40, 48}};
  const slot_geometry tall{{0, 0, 60, 100}, 80, {0, 2, 60, 98}};
  // A sign's outlines ink the row through its box's bottom: where the sign ends the template,
  // the extent reaches one row below the box.
  const golden_case cases[] = {
      // The dividend down by max(36 - 40, 4) + 1; the sign from -30; all right by 30.
      {R"(\T(13){\B{}\V(32)})", {wide}, {{30, 5, 90, 55}, {0, 0, 97, 59}}, {0, 0, 97, 59}, 43, {0, 0, 97, 60}},
      // The quotient is wider: the dividend right by 20. Bar top max(38 + 7, 48 + 4) = 52; the
      // dividend down by 52 + 4 + 1; the sign from -10, widened by 20; all right by 30.
      {R"(\T(14){\B{}\B{}\V(32)})", {narrow, wide}, {{50, 57, 90, 107}, {30, 0, 90, 50}, {0, 52, 97, 111}},
       {0, 0, 97, 111}, 95, {0, 5, 97, 112}},
      {R"(\T(54){\B{}\V(35)})", {wide}, {{30, 0, 90, 50}, {0, 0, 97, 55}}, {0, 0, 97, 55}, 38, {0, 0, 97, 56}},
      // Center: 55 / 2 + 38 - 48 / 2.
      {R"(\T(54,1){\B{}\V(35)})", {wide}, {{30, 0, 90, 50}, {0, 0, 97, 55}}, {0, 0, 97, 55}, 41, {0, 0, 97, 56}},
      // The quotient is wider: the dividend right by 20, the sign widened by 20. The dividend's ink
      // 7 above the sign's bottom: down by 55 - (7 + 48 + 1); the quotient down by 55 + 4.
      {R"(\T(55){\B{}\B{}\V(35)})", {wide, narrow}, {{30, 59, 90, 109}, {50, -1, 90, 49}, {0, 0, 97, 55}},
       {0, 0, 97, 109}, 37, {0, 0, 97, 107}},
      // Bottom: the quotient's baseline 59 + 38.
      {R"(\T(55,2){\B{}\B{}\V(35)})", {wide, narrow}, {{30, 59, 90, 109}, {50, -1, 90, 49}, {0, 0, 97, 55}},
       {0, 0, 97, 109}, 97, {0, 0, 97, 107}},
      // The angle 60 + 24 + 14 wide, 38 + 7 + 1 high; the content right by 98 - 7 - 60. The foot
      // one point and the rule below the ink: down by 38 - 46 + 1 + max(7, 4 + 48 - 38).
      {R"(\T(60){\B{}\V(55)})", {wide}, {{31, 0, 91, 50}, {0, 7, 98, 53}}, {0, 0, 98, 53}, 38, {0, 5, 98, 54}},
      // A tall content: the fixed angle keeps its height and moves down by 80 - 46 + 1 + 22.
      {R"(\T(60){\B{}\V(55)})", {tall}, {{31, 0, 91, 100}, {0, 57, 98, 103}}, {0, 0, 98, 103}, 80, {0, 2, 98, 104}},
      // The growing angle takes the ink's height 96: 104 high, moved by 80 - 104 + 1 + 22.
      {R"(\T(60){\B{}\V(56)})", {tall}, {{31, 0, 91, 100}, {0, -1, 98, 103}}, {0, 0, 98, 103}, 80, {0, -1, 98, 104}},
  };
  ceqn eqn(nullptr);
  eqn.view_rate = 400;
  for (const golden_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.text;
    ceq* slot = node->child;
    for (const slot_geometry& g : c.slots) {
      lay_out_by_hand(slot, g);
      slot = slot->next;
    }
    behaviour_of(node.get())->layout(eqn, node.get());
    EXPECT_EQ(child_boxes(node.get()), c.children) << c.text;
    EXPECT_EQ(node->box, c.box) << c.text;
    EXPECT_EQ(node->baseline, c.baseline) << c.text;
    EXPECT_EQ(node->extent, c.extent) << c.text;
    EXPECT_EQ(slot->code, 1u) << c.text;
    EXPECT_EQ(node->text().glyph_box().width(), 19) << c.text;
  }
}

// A dividend of two lines, 0-50 and 60-110 with baselines 38, in a box 60 wide.
void lay_out_two_lines(ceq* lines) {
  lines->box.set(0, 0, 60, 110);
  lines->extent.set(0, 5, 60, 108);
  lines->baseline = 38;
  lines->child->box.set(0, 0, 60, 50);
  lines->child->baseline = 38;
  lines->child->next->box.set(0, 60, 60, 110);
  lines->child->next->baseline = 38;
}

TEST(DivisionLayout, LinedDividendsKeepTheSignAndBaselineOnOneLine) {
  struct lines_case {
    const char* text;
    myrect sign;
    std::int32_t baseline;
  };
  const lines_case cases[] = {
      // The long division encloses the first line only and stands on it: 5 + 38.
      {R"(\T(13){\M(1,0){\B{}\B{}}\V(32)})", {0, 0, 97, 59}, 43},
      // The bottom-bar sign spans the last line, its bar 4 + 1 below it; baseline 60 + 38.
      {R"(\T(54){\M(1,0){\B{}\B{}}\V(35)})", {0, 60, 97, 115}, 98},
  };
  ceqn eqn(nullptr);
  eqn.view_rate = 400;
  for (const lines_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.text;
    ASSERT_EQ(node->child->kind, kind_multibox) << c.text;
    lay_out_two_lines(node->child);
    behaviour_of(node.get())->layout(eqn, node.get());
    EXPECT_EQ(node->child->next->box, c.sign) << c.text;
    EXPECT_EQ(node->baseline, c.baseline) << c.text;
  }
}

TEST(DivisionLayout, TheAngleRuleFollowsTheNestingAndBoldness) {
  struct rule_case {
    const char* text;
    std::uint32_t box_level;
    float bar;            // spacing 7, pt
    float sub_bar;        // spacing 8, pt
    float bold_increase;  // spacing 99, percent
    std::uint32_t expected;
  };
  const rule_case cases[] = {
      {R"(\T(60){\B{}\V(55)})", 0, 0.4f, 3.0f, 20.0f, 1},
      {R"(\T(60){\B{}\V(55)})", 0, 2.6f, 3.0f, 20.0f, 3},
      {R"(\T(60){\B{}\V[,,,,,,,2,,](56)})", 0, 2.0f, 3.0f, 50.0f, 3},
      {R"(\T(60){\B{}\V(55)})", 1, 1.0f, 3.0f, 20.0f, 3},  // in a subscript box: the sub-bar
  };
  for (const rule_case& c : cases) {
    ceqn eqn(nullptr);
    ASSERT_TRUE(eqn.set_spacing(7, cunit(cunit::pt, c.bar)));
    ASSERT_TRUE(eqn.set_spacing(8, cunit(cunit::pt, c.sub_bar)));
    ASSERT_TRUE(eqn.set_spacing(99, cunit(cunit::percent, c.bold_increase)));
    content_reader input(c.text);
    const tree row(celem_box::create(0, c.box_level));
    ceq_set_children(row.get(), input.read(c.box_level));
    ceq* const node = row->child;
    ASSERT_NE(node, nullptr) << c.text;
    node->child->next->level = 3;
    ctempl_angle_division_behaviour.layout(eqn, node);
    EXPECT_EQ(node->child->next->code, c.expected) << c.text;
    // The angle takes its content's level.
    EXPECT_EQ(node->child->next->level, c.box_level) << c.text;
  }
}

TEST(DivisionLayout, ABoldLongDivisionLowersItsDividendByTheThickerRule) {
  // At view rate 100: one point is 1 and the gap max(9 - 10, 1) = 1; the rule 2 pt, bold 3 pt.
  for (const bool bold : {false, true}) {
    ceqn eqn(nullptr);
    ASSERT_TRUE(eqn.set_spacing(7, cunit(cunit::pt, 2.0f)));
    ASSERT_TRUE(eqn.set_spacing(99, cunit(cunit::percent, 50.0f)));
    content_reader input(bold ? R"(\T(13){\B{}\V[,,,,,,,2,,](32)})" : R"(\T(13){\B{}\V(32)})");
    const tree node = input.read();
    ASSERT_NE(node, nullptr);
    ctempl_division_behaviour.layout(eqn, node.get());
    EXPECT_EQ(node->child->box.top, bold ? 4 : 3) << bold;
  }
}

TEST(DivisionLevels, SlotsTakeTheLevelAndTheSignIsResetToIt) {
  for (const char* text : {R"(\T(13){\B{}\V(32)})", R"(\T(14){\B{}\B{}\V(32)})", R"(\T(54){\B{}\V(35)})",
                           R"(\T(55){\B{}\M(1,0){\B{}\B{}}\V(35)})", R"(\T(60){\B{}\V(56)})"}) {
    content_reader input(text);
    const tree row(celem_box::create(0, 0));
    ceq_set_children(row.get(), input.read());
    celem_box_behaviour.set_size_level(row.get(), 2);
    for (const ceq* child = row->child->child; child != nullptr; child = child->next) {
      EXPECT_EQ(child->level, 2u) << text << " child kind " << int{child->kind};
      if (child->kind == kind_multibox) {
        EXPECT_EQ(child->child->next->level, 2u) << text;
      }
    }
  }
}

TEST(DivisionText, TheAlignmentComesFromExactlyTwoArgumentsAndIsWrittenUnlessZero) {
  struct alignment_case {
    const char* text;
    std::int32_t alignment;
    const char* written;
  };
  const alignment_case cases[] = {
      {R"(\T(13,2){\B{}\V(32)})", 2, R"(\T(13,2){\B{}\V(32)})"},
      {R"(\T(55,0){\B{}\B{}\V(35)})", 0, R"(\T(55){\B{}\B{}\V(35)})"},
      {R"(\T(60,1,1){\B{}\V(55)})", 0, R"(\T(60){\B{}\V(55)})"},
      // Any stretchy symbol is taken as the sign.
      {R"(\T(14,1){\B{}\B{}\V(23)})", 1, R"(\T(14,1){\B{}\B{}\V(23)})"},
  };
  for (const alignment_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read(1);
    ASSERT_NE(node, nullptr) << c.text;
    EXPECT_EQ(node->level, 1u) << c.text;
    EXPECT_EQ(node->child->level, 1u) << c.text;
    const auto* const align = ceq_info_as<cinfo_align>(node.get());
    ASSERT_NE(align, nullptr) << c.text;
    EXPECT_EQ(align->second, c.alignment) << c.text;
    EXPECT_EQ(written(node.get()), c.written) << c.text;
  }
}

TEST(DivisionText, MalformedBodiesFailWithTheSyntaxError) {
  const char* const cases[] = {
      R"(\T(13)\B{}\V(32)})",         // no "{"
      R"(\T(13){\B{}})",              // no sign
      R"(\T(60){\B{}\C(a)})",         // another command word where the sign belongs
      R"(\T(14){\B{}\V(32)})",        // the sign where the second slot belongs
      R"(\T(55){\X{}\B{}\V(35)})",    // another command word for a slot
      R"(\T(54){\B{}\V(35)\B{}})",    // no "}" after the sign
      R"(\T(54){\B{}\V(35))",         // the data ends before "}"
      R"(\T(13,?){\B{}\V(32)})",      // an alignment that is no number
      R"(\T(14){\B{\T(13){\B{}}}\B{}\V(32)})",  // a failure deep inside
  };
  for (const char* text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
}

TEST(DivisionLayout, AFullLayoutDependsOnNothingLeftFromTheLastOne) {
  const std::filesystem::path path = std::filesystem::path(VELMORANT_TEST_DATA) / "qjf" / "templates_divisions.qjc";
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(text.empty());
  for (const std::uint32_t rate : {100u, 400u}) {
    const std::vector<placed> once = laid_out_content(text, rate, 1);
    EXPECT_EQ(laid_out_content(text, rate, 2), once) << rate;
    EXPECT_GT(once.front().box.width(), 0) << rate;
  }
}

}  // namespace
