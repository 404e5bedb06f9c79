#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "model/elements/celem_lookup.h"
#include "model/tree/cinfo.h"
#include "model/settings/cunit.h"
#include "model/owntext/qjf_errors.h"
#include "platform/fake_font_engine.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_fraction.h"
#include "templates/hand_laid_slots.h"
#include "templates/layout_snapshot.h"
#include "templates/template_text_support.h"

namespace {

struct child_shape {
  std::int32_t kind;
  std::uint32_t subtype;
  std::uint32_t level;
};

TEST(FractionTemplate, FactoriesMakeTwoSlotsAndTheirLineAndTakeTheTemplateAlignment) {
  installed_doubles doubles;
  doubles.state.settings.ralign = 2;
  struct factory_case {
    tree node;
    std::uint32_t id;
    child_shape first;
    child_shape second;
    std::uint32_t symbol_code;
  };
  const child_shape main_slot{kind_box, 0, 0};
  factory_case cases[] = {
      {tree(ctempl_vertical_fraction_behaviour.create(23)), 6, main_slot, main_slot, 23},
      {tree(ctempl_vertical_fraction_behaviour.create(25)), 6, main_slot, main_slot, 25},
      {tree(ctempl_vertical_fraction_behaviour.create(58)), 6, main_slot, main_slot, 58},
      {tree(ctempl_vertical_fraction_behaviour.create(59)), 6, main_slot, main_slot, 59},
      {tree(ctempl_vertical_fraction_behaviour.create(21)), 6, main_slot, main_slot, 23},  // any other: one line
      {tree(ctempl_script_vertical_fraction_behaviour.create()), 7, {kind_box, 1, 1}, {kind_box, 2, 1}, 23},
      {tree(ctempl_diagonal_fraction_behaviour.create()), 8, main_slot, main_slot, 21},
      {tree(ctempl_script_diagonal_fraction_behaviour.create()), 9, {kind_box, 2, 1}, {kind_box, 1, 1}, 21},
      {tree(ctempl_slash_fraction_behaviour.create()), 10, main_slot, main_slot, 21},
  };
  for (const factory_case& c : cases) {
    ASSERT_NE(c.node, nullptr) << c.id;
    EXPECT_EQ(c.node->kind, kind_template) << c.id;
    EXPECT_EQ(c.node->subtype, c.id);
    const auto* const align = ceq_info_as<cinfo_align>(c.node.get());
    ASSERT_NE(align, nullptr) << c.id;
    EXPECT_EQ(align->second, 2) << c.id;
    const ceq* const first = c.node->child;
    ASSERT_NE(first, nullptr) << c.id;
    const ceq* const second = first->next;
    ASSERT_NE(second, nullptr) << c.id;
    const ceq* const symbol = second->next;
    ASSERT_NE(symbol, nullptr) << c.id;
    EXPECT_EQ(symbol->next, nullptr) << c.id;
    for (const auto& [node, shape] : {std::pair{first, c.first}, std::pair{second, c.second}}) {
      EXPECT_EQ(node->kind, shape.kind) << c.id;
      EXPECT_EQ(node->subtype, shape.subtype) << c.id;
      EXPECT_EQ(node->level, shape.level) << c.id;
      EXPECT_EQ(node->child, nullptr) << c.id;
      EXPECT_EQ(node->parent, c.node.get()) << c.id;
    }
    EXPECT_EQ(symbol->kind, kind_stretchy) << c.id;
    EXPECT_EQ(symbol->subtype, c.symbol_code) << c.id;
    EXPECT_EQ(symbol->parent, c.node.get()) << c.id;
  }
}

TEST(FractionTemplate, TheStackedAccessorAnswersTheNumeratorFromTheSecondSlot) {
  const tree node(ctempl_vertical_fraction_behaviour.create(23));
  ceq* numerator = nullptr;
  ceq* denominator = nullptr;
  ceq* bar = nullptr;
  ASSERT_TRUE(ctempl_vertical_fraction::get_children(node.get(), numerator, denominator, bar));
  EXPECT_EQ(denominator, node->child);
  EXPECT_EQ(numerator, node->child->next);
  EXPECT_EQ(bar, node->child->next->next);
  EXPECT_FALSE(ctempl_vertical_fraction::get_children(nullptr, numerator, denominator, bar));
}

// Worked at view rate 400 on the fake font engine, Full size 12 pt, template at level 0: the
// template's font measures A = 38, D = 10 (800 and 200 thousandths of a 48-pixel em). Spacings in
// view units against 12 pt: numerator height 15 % = 7.2, denominator depth 75 % = 36, overhang
// 15 % = 7.2, slash gap 10 % = 4.8, minimum gap 10 % = 4.8, bar 0.35 pt = 1.4 (rule 1), sub-bar
// 0.28 pt = 1.12 (rule 1); nominal ascent a = 48 x 0.85 = 40.8, descent d = 7.2. Script slots
// (level 1, 6 pt) take numerator height 3.6 and denominator depth 18.
struct golden_case {
  const char* text;
  slot_geometry first;
  slot_geometry second;
  std::vector<myrect> children;
  myrect box;
  std::int32_t baseline;
  myrect extent;
};

TEST(FractionLayout, GoldenBoxesOfEveryFraction) {
  const slot_geometry wide_denominator{{0, 0, 100, 50}, 38, {0, 30, 100, 49}};
  const slot_geometry narrow_numerator{{0, 0, 40, 50}, 38, {0, 2, 40, 30}};
  const golden_case cases[] = {
      // Bar 100 + 2 x 7 long; numerator moved (114 - 40) / 2 = 37, denominator 7. Bar down by
      // max(38 + 7, 30 + 4) = 45; denominator down by 46 + max(36 - 40, 4 - 30) = 42. Baseline:
      // bar middle 45 + trunc(40.8 - 24) = 61.
      {R"(\T(6){\B{}\B{}\V(23)})", wide_denominator, narrow_numerator,
       {{7, 42, 107, 92}, {37, 0, 77, 50}, {0, 45, 114, 46}}, {0, 0, 114, 92}, 61, {0, 2, 114, 91}},
      // Center: 92 / 2 + 38 - 48 / 2.
      {R"(\T(6,1){\B{}\B{}\V(23)})", wide_denominator, narrow_numerator,
       {{7, 42, 107, 92}, {37, 0, 77, 50}, {0, 45, 114, 46}}, {0, 0, 114, 92}, 60, {0, 2, 114, 91}},
      // Bottom: the denominator's baseline 42 + 38.
      {R"(\T(6,2){\B{}\B{}\V(23)})", wide_denominator, narrow_numerator,
       {{7, 42, 107, 92}, {37, 0, 77, 50}, {0, 45, 114, 46}}, {0, 0, 114, 92}, 80, {0, 2, 114, 91}},
      // Script slots: bar down by max(38 + 3, 34) = 41; denominator by 42 + max(18 - 40, -26) = 20.
      {R"(\T(7){\B{}\B{}\V(23)})", wide_denominator, narrow_numerator,
       {{7, 20, 107, 70}, {37, 0, 77, 50}, {0, 41, 114, 42}}, {0, 0, 114, 70}, 57, {0, 2, 114, 69}},
      // Denominator to (40 + 2 x 4 + 1, 48 + 1); k = 48 / 38; x0 = 45, h1 = 49: stroke from
      // trunc(45 - 45 / k) = 9 to trunc(45 + 49 / k + 1) = 84, down to 49 + 45. Baseline
      // 49 + 38 - 24.
      {R"(\T(8){\B{}\B{}\V(21)})", {{0, 0, 40, 50}, 38, {0, 2, 40, 48}}, {{0, 0, 30, 50}, 38, {0, 5, 30, 45}},
       {{0, 0, 40, 50}, {49, 49, 79, 99}, {9, 0, 84, 94}}, {0, 0, 84, 99}, 63, {0, 0, 84, 95}},
      // A deep denominator puts the stroke's foot at trunc(15 - 78 / k) = -46: everything moves
      // right by 46. Center: 99 / 2 + 38 - 24.
      {R"(\T(9,1){\B{}\B{}\V(21)})", {{0, 0, 10, 20}, 15, {0, 2, 10, 18}}, {{0, 0, 30, 80}, 60, {0, 0, 30, 78}},
       {{46, 0, 56, 20}, {65, 19, 95, 99}, {0, 0, 77, 97}}, {0, 0, 95, 99}, 63, {0, 0, 95, 98}},
      // The right operand stands higher: the left moves down 7. m = 96 / 38; x0 = 24,
      // y0 = 38 + max(8, 10) + 4 = 52, H = 60: stroke 20 to 45; left operand right by
      // trunc(-5 / m) = -1, right operand by trunc(24 + 52 / m + 1 + 4) = 49; then all right by 1.
      {R"(\T(10){\B{}\B{}\V(21)})", {{0, 0, 20, 50}, 38, {0, 5, 20, 46}}, {{0, 0, 30, 60}, 45, {0, 3, 30, 58}},
       {{0, 7, 20, 57}, {50, 0, 80, 60}, {21, 0, 46, 60}}, {0, 0, 80, 60}, 45, {0, 0, 80, 61}},
  };
  ceqn eqn(nullptr);
  eqn.view_rate = 400;
  for (const golden_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.text;
    lay_out_by_hand(node->child, c.first);
    lay_out_by_hand(node->child->next, c.second);
    behaviour_of(node.get())->layout(eqn, node.get());
    EXPECT_EQ(child_boxes(node.get()), c.children) << c.text;
    EXPECT_EQ(node->box, c.box) << c.text;
    EXPECT_EQ(node->baseline, c.baseline) << c.text;
    EXPECT_EQ(node->extent, c.extent) << c.text;
    const ceq* const symbol = node->child->next->next;
    EXPECT_EQ(symbol->code, 1u) << c.text;
    // A bar fills its box; a slanted stroke's band has a one-pixel edge, which inks the column
    // and row through the box's right and bottom edges (and the template's extent one row
    // deeper where the stroke reaches its bottom).
    const int edge = symbol->subtype == 21 ? 1 : 0;
    EXPECT_EQ(symbol->extent, myrect(0, 0, symbol->box.width() + edge, symbol->box.height() + edge)) << c.text;
    EXPECT_EQ(node->text().ascent, 38) << c.text;
  }
}

TEST(FractionLayout, TheBarStandsBelowTheLastLineOfALinedNumerator) {
  ceqn eqn(nullptr);
  eqn.view_rate = 400;
  content_reader input(R"(\T(6){\B{}\M(1,0){\B{}\B{}}\V(23)})");
  const tree node = input.read();
  ASSERT_NE(node, nullptr);
  lay_out_by_hand(node->child, {{0, 0, 40, 50}, 38, {0, 5, 40, 48}});
  ceq* const lines = node->child->next;
  lines->box.set(0, 0, 40, 110);
  lines->extent.set(0, 2, 40, 100);
  lines->baseline = 38;
  lines->child->box.set(0, 0, 40, 50);
  lines->child->baseline = 38;
  lines->child->next->box.set(0, 60, 40, 110);
  lines->child->next->baseline = 38;
  ctempl_vertical_fraction_behaviour.layout(eqn, node.get());
  // Below the last baseline 60 + 38 by the numerator height 7; the ink (to 100 + 4) lies higher.
  EXPECT_EQ(node->child->next->next->box.top, 105);
}

// A font engine whose fonts have no ascent, as no font of ours has, and the given descent.
class ascentless_font_engine final : public platform::font_engine {
 public:
  explicit ascentless_font_engine(int descent) : descent_(descent) {}
  std::optional<platform::font_metrics> text_metrics(const platform::font_description& font) override {
    std::optional<platform::font_metrics> metrics = fake_.text_metrics(font);
    metrics->ascent = 0;
    metrics->descent = descent_;
    return metrics;
  }
  std::optional<platform::glyph_metrics> glyph(const platform::font_description& font, char32_t code) override {
    return fake_.glyph(font, code);
  }
  std::vector<std::string> installed_font_families() override { return fake_.installed_font_families(); }

 private:
  platform::fake_font_engine fake_;
  int descent_;
};

TEST(FractionLayout, AFontWithoutAscentStandsTheStrokeUpright) {
  for (const int descent : {10, 0}) {
    installed_doubles doubles;
    ascentless_font_engine fonts(descent);
    const platform::services_override installed{
        platform::services{doubles.profile, doubles.prompt, doubles.clock, doubles.folders, doubles.state, fonts}};
    ceqn eqn(nullptr);
    eqn.view_rate = 400;
    for (const char* text : {R"(\T(8){\B{}\B{}\V(21)})", R"(\T(9){\B{}\B{}\V(21)})", R"(\T(10){\B{}\B{}\V(21)})"}) {
      content_reader input(text);
      const tree node = input.read();
      ASSERT_NE(node, nullptr) << text << " descent " << descent;
      lay_out_by_hand(node->child, {{0, 0, 40, 50}, 38, {0, 2, 40, 48}});
      lay_out_by_hand(node->child->next, {{0, 0, 30, 50}, 38, {0, 5, 30, 45}});
      behaviour_of(node.get())->layout(eqn, node.get());
      EXPECT_EQ(node->text().ascent, 0) << text << " descent " << descent;
      const ceq* const stroke = node->child->next->next;
      // The stroke is its rule's width wide and starts the slot gap right of the numerator.
      EXPECT_EQ(stroke->box.width(), 1) << text << " descent " << descent;
      const std::int32_t gap = node->subtype == 10 ? 4 : 4 + 1;
      EXPECT_EQ(stroke->box.left, node->child->box.right + gap) << text << " descent " << descent;
      EXPECT_GT(stroke->box.height(), 0) << text << " descent " << descent;
    }
  }
}

TEST(FractionLayout, RuleThicknessFollowsTheNestingRoundingAndBoldness) {
  struct rule_case {
    const char* text;
    std::uint32_t box_level;  // level of the box the template stands in
    bool inner;               // the template in the outer one's numerator is measured
    float bar;                // spacing 7, pt
    float sub_bar;            // spacing 8, pt
    float bold_increase;      // spacing 99, percent
    std::uint32_t expected;
  };
  const rule_case cases[] = {
      {R"(\T(6){\B{}\B{}\V(23)})", 0, false, 0.4f, 3.0f, 20.0f, 1},            // below 1 becomes 1
      {R"(\T(6){\B{}\B{}\V(23)})", 0, false, 2.6f, 3.0f, 20.0f, 3},            // rounded
      {R"(\T(6){\B{}\B{}\V[,,,,,,,2,,](23)})", 0, false, 2.0f, 3.0f, 50.0f, 3},  // bold: 2 x 1.5
      {R"(\T(6){\B{}\B{}\V(23)})", 1, false, 1.0f, 3.0f, 20.0f, 3},            // in a subscript box
      {R"(\T(7){\B{}\B{}\V(23)})", 0, false, 1.0f, 2.6f, 20.0f, 3},            // script twin
      {R"(\T(10){\B{}\B{}\V[,,,,,,,2,,](21)})", 0, false, 2.0f, 3.0f, 50.0f, 3},
      {R"(\T(9){\B{}\B{}\V[,,,,,,,2,,](21)})", 0, false, 1.0f, 2.6f, 50.0f, 2},  // truncated, never bold
      // A diagonal fraction in a fraction's slot takes the sub-bar from its parent box.
      {R"(\T(6){\B{}\B{\T(8){\B{}\B{}\V(21)}}\V(23)})", 0, true, 1.0f, 3.0f, 20.0f, 3},
      {R"(\T(8){\B{}\B{}\V(21)})", 0, false, 1.0f, 3.0f, 20.0f, 1},
  };
  for (const rule_case& c : cases) {
    ceqn eqn(nullptr);
    ASSERT_TRUE(eqn.set_spacing(7, cunit(cunit::pt, c.bar)));
    ASSERT_TRUE(eqn.set_spacing(8, cunit(cunit::pt, c.sub_bar)));
    ASSERT_TRUE(eqn.set_spacing(99, cunit(cunit::percent, c.bold_increase)));
    content_reader input(c.text);
    const tree row(celem_box::create(0, c.box_level));
    ceq_set_children(row.get(), input.read(c.box_level));
    ceq* const node = c.inner ? row->child->child->next->child : row->child;
    ASSERT_NE(node, nullptr) << c.text;
    behaviour_of(node)->layout(eqn, node);
    EXPECT_EQ(node->child->next->next->code, c.expected) << c.text;
  }
}

TEST(FractionLevels, SlotsTakeTheLevelOrItsScriptLevelAndTheSymbolTheLevel) {
  struct level_case {
    const char* text;
    std::uint32_t box_level;
    std::uint32_t slot_level;
  };
  const level_case cases[] = {
      {R"(\T(6){\B{}\B{}\V(23)})", 1, 1},
      {R"(\T(8){\B{}\B{}\V(21)})", 1, 1},
      {R"(\T(10){\B{}\B{}\V(21)})", 2, 2},
      {R"(\T(7){\B{}\B{}\V(23)})", 0, 1},
      {R"(\T(7){\B{}\B{}\V(23)})", 1, 2},
      {R"(\T(9){\B{}\B{}\V(21)})", 1, 2},
  };
  for (const level_case& c : cases) {
    content_reader input(c.text);
    const tree row(celem_box::create(0, 0));
    ceq_set_children(row.get(), input.read());
    celem_box_behaviour.set_size_level(row.get(), c.box_level);
    const ceq* const node = row->child;
    EXPECT_EQ(node->level, c.box_level) << c.text;
    EXPECT_EQ(node->child->level, c.slot_level) << c.text;
    EXPECT_EQ(node->child->next->level, c.slot_level) << c.text;
    EXPECT_EQ(node->child->next->next->level, c.box_level) << c.text;
  }
}

TEST(FractionText, TheAlignmentComesFromExactlyTwoArgumentsAndIsWrittenUnlessZero) {
  struct alignment_case {
    const char* text;
    std::int32_t alignment;
    const char* written;
  };
  const alignment_case cases[] = {
      {R"(\T(6,1){\B{}\B{}\V(23)})", 1, R"(\T(6,1){\B{}\B{}\V(23)})"},
      {R"(\T(6){\B{}\B{}\V(23)})", 0, R"(\T(6){\B{}\B{}\V(23)})"},
      {R"(\T(6,1,2){\B{}\B{}\V(23)})", 0, R"(\T(6){\B{}\B{}\V(23)})"},
      {R"(\T(10,0){\B{}\B{}\V(21)})", 0, R"(\T(10){\B{}\B{}\V(21)})"},
      // Kept as read, so that it reads back.
      {R"(\T(8,-1){\B{}\B{}\V(21)})", -1, R"(\T(8,-1){\B{}\B{}\V(21)})"},
  };
  for (const alignment_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.text;
    const auto* const align = ceq_info_as<cinfo_align>(node.get());
    ASSERT_NE(align, nullptr) << c.text;
    EXPECT_EQ(align->second, c.alignment) << c.text;
    EXPECT_EQ(written(node.get()), c.written) << c.text;
  }
}

TEST(FractionText, ScriptFractionsReadTheirSlotsAndSymbolOneScriptLevelDown) {
  content_reader input(R"(\T(9){\B{}\M(1,0){\B{}\B{}}\V(21)})");
  const tree node = input.read(1);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->level, 1u);
  EXPECT_EQ(node->child->subtype, 2u);
  EXPECT_EQ(node->child->level, 2u);
  EXPECT_EQ(node->child->next->kind, kind_multibox);
  EXPECT_EQ(node->child->next->level, 2u);
  EXPECT_EQ(node->child->next->next->level, 2u);
}

TEST(FractionText, MalformedBodiesFailWithTheSyntaxError) {
  const char* const cases[] = {
      R"(\T(6)\B{}\B{}\V(23)})",      // no "{"
      R"(\T(6){\B{}\X{}\V(23)})",     // another command word for a slot
      R"(\T(7){\B{}\B{}})",           // no symbol
      R"(\T(8){\B{}\B{}\B{}})",       // a slot where the symbol belongs
      R"(\T(10){\B{}\V(21)})",        // the symbol where a slot belongs
      R"(\T(9){\B{}\B{}\V(21)\V(21)})",  // no "}" after the symbol
      R"(\T(6){\B{}\B{}\V(23))",      // the data ends before "}"
      R"(\T(6,x){\B{}\B{}\V(23)})",   // an alignment that is no number
      R"(\T(6){\B{\C(a)}\B{\T(8){\B{}\B{}}}\V(23)})",  // a failure deep inside
  };
  for (const char* text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
}

TEST(FractionLayout, AFullLayoutDependsOnNothingLeftFromTheLastOne) {
  const std::filesystem::path path = std::filesystem::path(VELMORANT_TEST_DATA) / "qjf" / "templates_fractions.qjc";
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
