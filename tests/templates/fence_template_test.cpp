#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_lookup.h"
#include "model/elements/celem_rows.h"
#include "model/tree/cinfo.h"
#include "model/settings/cunit.h"
#include "model/owntext/qjf_errors.h"
#include "platform/app_settings.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_fence.h"
#include "templates/template_text_support.h"

namespace {

// Fences on the built-in defaults (Full size 12 pt, view rate 100): "Horizontal gap" 10 % gives
// g = round(1.2) = 1, "Line horizontal gap" 25 % gives gb = 3, "Line thinkness" 5.8 % gives a
// stroke of round(0.696) = 1, "Minimum field width" 50 % gives m = 6, one height step is 3.0 and
// the em of 12 splits at "Baseline displacement" 15 % into 10.2 above and 1.8 below, its middle
// 4.2 above the baseline.
class FenceTemplate : public testing::Test {
 protected:
  void set_valign(int mode) { doubles.profile.write_int(platform::settings_section, "valign", mode); }

  installed_doubles doubles;
  ceqn eqn{nullptr};
};

const cinfo_align& align_of(const ceq* node) { return *ceq_info_as<cinfo_align>(node); }

std::vector<std::uint32_t> child_codes(const ceq* node) {
  std::vector<std::uint32_t> codes;
  for (const ceq* c = node->child; c != nullptr; c = c->next) {
    codes.push_back(c->kind == kind_stretchy ? c->subtype : 1000 + static_cast<std::uint32_t>(c->kind));
  }
  return codes;
}

constexpr std::uint32_t slot = 1000 + kind_box;
constexpr std::uint32_t placeholder = 0xFFFFFFFFu;

TEST_F(FenceTemplate, FactoriesPutTheDelimitersAfterTheSlotAndTakeTheModeFromTheProfile) {
  set_valign(4);
  struct factory_case {
    const char* what;
    tree node;
    std::uint32_t id;
    std::vector<std::uint32_t> children;
  };
  factory_case cases[] = {
      {"pair", tree(ctempl_left_right_behaviour.create(3, 4)), 0, {slot, 3, 4}},
      {"pair of unlike sides", tree(ctempl_left_right_behaviour.create(63, 22)), 0, {slot, 63, 22}},
      {"a right angle on the left", tree(ctempl_left_behaviour.create(10)), 1, {slot, 10}},
      {"lone right", tree(ctempl_right_behaviour.create(57)), 2, {slot, 57}},
      {"a code no fence lists", tree(ctempl_left_right_behaviour.create(23, 4)), 0, {slot, placeholder, 4}},
      {"middle bar", tree(ctempl_mid_behaviour.create(24)), 5, {slot, slot, 24}},
  };
  for (const factory_case& c : cases) {
    ASSERT_NE(c.node, nullptr) << c.what;
    EXPECT_EQ(c.node->kind, kind_template) << c.what;
    EXPECT_EQ(c.node->subtype, c.id) << c.what;
    EXPECT_EQ(child_codes(c.node.get()), c.children) << c.what;
    for (const ceq* child = c.node->child; child != nullptr; child = child->next) {
      EXPECT_EQ(child->parent, c.node.get()) << c.what;
      EXPECT_EQ(child->level, 0u) << c.what;
    }
    EXPECT_EQ(align_of(c.node.get()).first, 4) << c.what;
    EXPECT_EQ(align_of(c.node.get()).second, 0) << c.what;
    EXPECT_EQ(align_of(c.node.get()).third, 0) << c.what;
  }
  // The parenthesis sides own a stretch record.
  const tree pair(ctempl_left_right_behaviour.create(3, 4));
  EXPECT_NE(ceq_info_as<cinfo_stretch>(pair->child->next), nullptr);
}

TEST_F(FenceTemplate, WithoutAProfileValueTheModeIsCentredAndTheMiddleBarRefusesOtherCodes) {
  const tree pair(ctempl_left_right_behaviour.create(5, 6));
  EXPECT_EQ(align_of(pair.get()).first, 2);
  for (const std::int32_t code : {3, 23, 25, -1}) EXPECT_EQ(ctempl_mid_behaviour.create(code), nullptr) << code;
}

TEST_F(FenceTemplate, SizeLevelsReachEverySlotAndDelimiter) {
  content_reader pair_text(R"(\T(0,2){\B{\C(a)}\V(3)\V(4)})");
  const tree pair = pair_text.read();
  content_reader lone_text(R"(\T(2,2){\M(3,0){\B{}\B{}}\V(8)})");
  const tree lone = lone_text.read();
  content_reader mid_text(R"(\T(5,2){\B{}\B{\C(b)}\V(22)})");
  const tree mid = mid_text.read();
  for (ceq* node : {pair.get(), lone.get(), mid.get()}) {
    template_behaviour(node->subtype)->set_size_level(node, 2);
    for (const ceq* child = node->child; child != nullptr; child = child->next) {
      EXPECT_EQ(child->level, 2u) << node->subtype << " child kind " << int{child->kind};
    }
  }
  EXPECT_EQ(pair->child->child->level, 2u);       // the slot's content
  EXPECT_EQ(lone->child->child->level, 2u);       // each line of a multi-line slot
  EXPECT_EQ(mid->child->next->child->level, 2u);  // the second slot's content
}

TEST_F(FenceTemplate, TheTextCarriesTheModeAndAHeightLevelOnlyWhenNotZero) {
  struct text_case {
    const char* text;
    std::int32_t mode;
    std::int32_t level;
    const char* written;
  };
  const text_case cases[] = {
      {R"(\T(0,2){\B{}\V(3)\V(4)})", 2, 0, nullptr},
      {R"(\T(0,2,-3){\B{}\V(3)\V(4)})", 2, -3, nullptr},
      {R"(\T(0,1,0){\B{}\V(3)\V(4)})", 1, 0, R"(\T(0,1){\B{}\V(3)\V(4)})"},
      {R"(\T(1,5,10){\B{\C(x)}\V(9)})", 5, 10, nullptr},
      {R"(\T(2,0){\M(3,0){\B{}\B{}}\V(22)})", 0, 0, nullptr},
      {R"(\T(5){\B{}\B{}\V(22)})", 0, 0, R"(\T(5,0){\B{}\B{}\V(22)})"},
      {R"(\T(5,3){\B{}\B{}\V(57)})", 3, 0, nullptr},
      {R"(\T(5,4,-1){\B{}\M(3,0){\B{}\B{}}\V(24)})", 4, -1, nullptr},
      // A delimiter keeps whatever code the text gives it.
      {R"(\T(0,2){\B{}\V(23)\V(1,1)})", 2, 0, nullptr},
      // A negative mode is written as it was read, so that it reads back.
      {R"(\T(0,-1){\B{}\V(3)\V(4)})", -1, 0, nullptr},
  };
  for (const text_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read(1);
    ASSERT_NE(node, nullptr) << c.text;
    EXPECT_EQ(node->level, 1u) << c.text;
    EXPECT_EQ(align_of(node.get()).first, c.mode) << c.text;
    EXPECT_EQ(align_of(node.get()).second, 0) << c.text;
    EXPECT_EQ(align_of(node.get()).third, c.level) << c.text;
    for (const ceq* child = node->child; child != nullptr; child = child->next) EXPECT_EQ(child->level, 1u) << c.text;
    EXPECT_EQ(written(node.get()), c.written != nullptr ? c.written : c.text);
  }
}

TEST_F(FenceTemplate, MalformedFencesFailWithTheSyntaxError) {
  const char* const cases[] = {
      R"(\T(0){\B{}\V(3)\V(4)})",          // a pair without its mode
      R"(\T(1){\B{}\V(3)})",               // a lone fence without its mode
      R"(\T(0,x){\B{}\V(3)\V(4)})",        // a mode that is no number
      R"(\T(0,2,y){\B{}\V(3)\V(4)})",      // a level that is no number
      R"(\T(0,2)\B{}\V(3)\V(4)})",         // no "{"
      R"(\T(0,2){\B{}\V(3)})",             // a pair with one delimiter
      R"(\T(1,2){\B{}})",                  // a lone fence without its delimiter
      R"(\T(2,2){\B{}\B{}})",              // a box where the delimiter belongs
      R"(\T(0,2){\V(3)\V(4)})",            // no slot
      R"(\T(0,2){\X{}\V(3)\V(4)})",        // another command word for the slot
      R"(\T(0,2){\B{}\V(3)\V(4)\V(4)})",   // a third delimiter
      R"(\T(0,2){\B{}\V(3)\V(4))",         // no "}"
      R"(\T(0,2){\B{}\V(3)\V(99)})",       // a symbol of no known class
      R"(\T(5,2){\B{}\V(22)})",            // a middle bar with one slot
      R"(\T(5,2){\B{}\B{}})",              // a middle bar without its bar
      R"(\T(5,2)\B{}\B{}\V(22)})",         // a middle bar without "{"
      R"(\T(5,2){\B{}\B{}\V(22))",         // a middle bar without "}"
      R"(\T(5,z){\B{}\B{}\V(22)})",        // a middle bar's mode that is no number
      R"(\T(0,2){\B{\T(1){\B{}\V(3)}}\V(3)\V(4)})",  // a failure inside the slot
  };
  for (const char* text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
}

// A slot as its own layout left it: a 4 x 12 box (baseline 9, ink 1-4 x 0-11); with a child it
// holds content, without one it is empty.
void shape_slot(ceq* s, const myrect& box, const myrect& extent, std::int32_t baseline, bool with_content) {
  s->box = box;
  s->extent = extent;
  s->baseline = baseline;
  if (with_content && s->child == nullptr) ceq_set_children(s, ceq::create(kind_char, 0, 'x'));
}

struct placed {
  myrect box;
  std::int32_t baseline;
};

// The pair, the lone left and the lone right fence with vertical bars (code 22) placed by hand.
// In mode 1 a bar is as tall as the slot's ink bottom (11), 1 wide (the truncated thickness, at
// least 1), and has the slot's baseline; in mode 5 it is the em (12) tall with its baseline at
// trunc(10.2) = 10.
TEST_F(FenceTemplate, SidesStandAGapFromAFieldAtLeastMWideOnTheCommonBaseline) {
  struct layout_case {
    const char* what;
    std::int32_t id;
    int mode;
    float field_percent;  // "Minimum field width"
    myrect slot_box;
    myrect slot_extent;
    std::int32_t slot_baseline;
    bool with_content;
    placed slot;
    placed first;   // the left delimiter, or the right one of a lone right fence
    placed second;  // the right delimiter of a pair
    placed node;
    myrect extent;
  };
  const myrect narrow(0, 0, 4, 12);
  const myrect narrow_ink(1, 0, 4, 11);
  const layout_case cases[] = {
      // m = 6: the content moves right by half(6 - 4) = 1 and the left bar's gap 3 to 4; the right
      // bar stands m after the left gap: 1 + 3 + 6 + 3 = 13.
      {"narrow content in a pair", 0, 1, 50.0f, narrow, narrow_ink, 9, true,
       {{5, 0, 9, 12}, 9}, {{0, 0, 1, 11}, 9}, {{13, 0, 14, 11}, 9}, {{0, 0, 14, 12}, 9}, {0, 0, 14, 11}},
      // The empty slot itself widens to m, box and ink: 4 + 6 = 10, and the right bar at 13.
      {"empty pair", 0, 1, 50.0f, narrow, narrow_ink, 9, false,
       {{4, 0, 10, 12}, 9}, {{0, 0, 1, 11}, 9}, {{13, 0, 14, 11}, 9}, {{0, 0, 14, 12}, 9}, {0, 0, 14, 12}},
      // A lone left fence centres the content the same way and ends right after it.
      {"narrow content after a left bar", 1, 1, 50.0f, narrow, narrow_ink, 9, true,
       {{5, 0, 9, 12}, 9}, {{0, 0, 1, 11}, 9}, {}, {{0, 0, 9, 12}, 9}, {0, 0, 9, 11}},
      // m = trunc(7.5) = 7 for the pair: the content moves half(3) = 1, the right bar to 1+3+7+3.
      {"a field of 7.5 truncated", 0, 1, 62.5f, narrow, narrow_ink, 9, true,
       {{5, 0, 9, 12}, 9}, {{0, 0, 1, 11}, 9}, {{14, 0, 15, 11}, 9}, {{0, 0, 15, 12}, 9}, {0, 0, 15, 11}},
      // m = round(7.5) = 8 for the lone right fence: the content moves half(4) = 2.
      {"a field of 7.5 rounded", 2, 1, 62.5f, narrow, narrow_ink, 9, true,
       {{2, 0, 6, 12}, 9}, {{9, 0, 10, 11}, 9}, {}, {{0, 0, 10, 12}, 9}, {2, 0, 10, 11}},
      // The bar's baseline (10) lies 1 below the slot's (9): the slot moves down 1.
      {"a wide slot moves down to the bars' baseline", 0, 5, 50.0f, {0, 0, 8, 12}, {0, 2, 8, 11}, 9, true,
       {{4, 1, 12, 13}, 9}, {{0, 0, 1, 12}, 10}, {{15, 0, 16, 12}, 10}, {{0, 0, 16, 13}, 10}, {0, 0, 16, 12}},
      // The slot's baseline (15) lies 5 below the bars' (10): the bars move down and take it.
      {"bars move down to a low slot baseline", 0, 5, 50.0f, {0, 0, 8, 20}, {0, 2, 8, 19}, 15, true,
       {{4, 0, 12, 20}, 15}, {{0, 5, 1, 17}, 15}, {{15, 5, 16, 17}, 15}, {{0, 0, 16, 20}, 15}, {0, 2, 16, 19}},
      {"a lone right bar moves down to a low slot baseline", 2, 5, 50.0f, {0, 0, 8, 20}, {0, 2, 8, 19}, 15, true,
       {{0, 0, 8, 20}, 15}, {{11, 5, 12, 17}, 15}, {}, {{0, 0, 12, 20}, 15}, {0, 2, 12, 19}},
  };
  for (const layout_case& c : cases) {
    set_valign(c.mode);
    eqn.set_spacing(83, cunit(cunit::percent, c.field_percent));
    const tree node(c.id == 0   ? ctempl_left_right_behaviour.create(22, 22)
                    : c.id == 1 ? ctempl_left_behaviour.create(22)
                                : ctempl_right_behaviour.create(22));
    ASSERT_NE(node, nullptr) << c.what;
    ceq* const s = node->child;
    shape_slot(s, c.slot_box, c.slot_extent, c.slot_baseline, c.with_content);
    template_behaviour(node->subtype)->layout(eqn, node.get());

    EXPECT_EQ(s->box, c.slot.box) << c.what;
    EXPECT_EQ(s->baseline, c.slot.baseline) << c.what;
    const ceq* const first = s->next;
    EXPECT_EQ(first->box, c.first.box) << c.what;
    EXPECT_EQ(first->baseline, c.first.baseline) << c.what;
    EXPECT_EQ(first->code, 1u) << c.what;
    if (c.id == 0) {
      EXPECT_EQ(first->next->box, c.second.box) << c.what;
      EXPECT_EQ(first->next->baseline, c.second.baseline) << c.what;
    }
    EXPECT_EQ(node->box, c.node.box) << c.what;
    EXPECT_EQ(node->baseline, c.node.baseline) << c.what;
    EXPECT_EQ(node->extent, c.extent) << c.what;
    EXPECT_GT(node->text().ascent, 0) << c.what;  // the template's own font, measured
  }
}

// Every delimiter the fences accept stands g = 1 from the slot, the vertical bars gb = 3.
TEST_F(FenceTemplate, VerticalBarsTakeTheLineGapAndEveryOtherDelimiterTheHorizontalGap) {
  for (const std::int32_t code : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 22, 24, 33, 34, 39, 40, 57, 63, 64, 65,
                                  66, 67, 68}) {
    const tree node(ctempl_left_right_behaviour.create(code, code));
    ceq* const s = node->child;
    shape_slot(s, {0, 0, 20, 12}, {0, 2, 20, 11}, 9, true);
    ctempl_left_right_behaviour.layout(eqn, node.get());
    const ceq* const left = s->next;
    const ceq* const right = left->next;
    const std::int32_t gap = code == 22 || code == 24 || code == 57 ? 3 : 1;
    EXPECT_GT(left->box.width(), 0) << code;
    EXPECT_GT(left->box.height(), 0) << code;
    EXPECT_EQ(left->box.left, 0) << code;
    EXPECT_EQ(s->box.left, left->box.right + gap) << code;
    EXPECT_EQ(s->box.width(), 20) << code;
    EXPECT_EQ(right->box.left, s->box.right + gap) << code;
    EXPECT_EQ(node->box.right, right->box.right) << code;
    EXPECT_EQ(node->baseline, s->box.top + s->baseline) << code;
  }
}

// Stroke widths: the thickness (here in points, no percentage) times 1 + 30 % when bold, rounded,
// and 1 when that is below 2. The middle bar rounds the thickness before the bold factor.
TEST_F(FenceTemplate, StrokeWidthsFollowTheThicknessAndTheBoldAdjustment) {
  struct stroke_case {
    float points;
    bool bold;
    std::uint32_t fence;
    std::uint32_t mid;
  };
  const stroke_case cases[] = {
      {1.4f, false, 1, 1},   // 1.4 -> 1
      {2.6f, false, 3, 3},   // 2.6 -> 3
      {1.6f, false, 2, 2},   // 1.6 -> 2
      {0.2f, false, 1, 1},   // 0 -> at least 1
      {2.0f, true, 3, 3},    // 2.6 -> 3
      {1.1f, true, 1, 1},    // 1.43 -> 1; the bar: 1 * 1.3 -> 1
      {2.4f, true, 3, 3},    // 3.12 -> 3; the bar: 2 * 1.3 = 2.6 -> 3
      {1.7f, true, 2, 3},    // 2.21 -> 2; the bar: 2 * 1.3 = 2.6 -> 3
  };
  eqn.set_spacing(99, cunit(cunit::percent, 30.0f));
  for (const stroke_case& c : cases) {
    eqn.set_spacing(3, cunit(cunit::pt, c.points));
    const tree pair(ctempl_left_right_behaviour.create(5, 22));
    const tree mid(ctempl_mid_behaviour.create(22));
    for (ceq* symbol : {pair->child->next, pair->child->next->next, mid->child->next->next}) {
      {
        mychar changed = symbol->text();
        changed.style = c.bold ? 1 : 0;
        symbol->set_text(changed);
      }
    }
    shape_slot(pair->child, {0, 0, 8, 12}, {0, 2, 8, 11}, 9, true);
    ctempl_left_right_behaviour.layout(eqn, pair.get());
    ctempl_mid_behaviour.layout(eqn, mid.get());
    EXPECT_EQ(pair->child->next->code, c.fence) << c.points << (c.bold ? " bold" : "");
    EXPECT_EQ(pair->child->next->next->code, c.fence) << c.points << (c.bold ? " bold" : "");
    EXPECT_EQ(mid->child->next->next->code, c.mid) << c.points << (c.bold ? " bold" : "");
  }
}

// The middle bar between A (5 x 12, ink 3-11, baseline 9) and B (6 x 30, ink 1-28, baseline 20):
// the bar stands gb = 3 right of A, B 3 right of the bar. The modes give, before the common
// baseline (the larger of the baselines, 20, unless the bar's is lower):
//   0: the taller box, 30, baseline 20;
//   1: the lower ink bottom, 28, baseline trunc(half(28) + 4.2) = 18;
//   2: r = max(c(A) 4, c(B) 13, 11 - 4, 28 - 13) = 15, 2r = 30, baseline trunc(15 + 4.2) = 19;
//   3: q = round((27 - 12) / 3) = 5, s = 15, 12 + 15 = 27, baseline trunc(13 + 4.2) = 17;
//   4: as 3, and B (reaching lower) takes trunc(half(30) + 4.2) = 19 as its baseline;
//   5: the em, 12, baseline trunc(10.2) = 10; two height steps add 6, 5.1 of them above;
//   an unknown mode: no height, baseline 0.
TEST_F(FenceTemplate, MiddleBarLengthAndBaselineFollowTheMode) {
  struct mid_case {
    const char* what;
    std::int32_t mode;
    std::int32_t level;
    std::int32_t code;
    float line_height_percent;  // "Line height adjustment"
    myrect bar;
    myrect a;
    myrect b;
    std::int32_t baseline;
  };
  const mid_case cases[] = {
      {"mode 0", 0, 0, 22, 0.0f, {8, 0, 9, 30}, {0, 11, 5, 23}, {12, 0, 18, 30}, 20},
      {"mode 1", 1, 0, 22, 0.0f, {8, 2, 9, 30}, {0, 11, 5, 23}, {12, 0, 18, 30}, 20},
      {"mode 2", 2, 0, 22, 0.0f, {8, 1, 9, 31}, {0, 11, 5, 23}, {12, 0, 18, 30}, 20},
      {"mode 3", 3, 0, 22, 0.0f, {8, 3, 9, 30}, {0, 11, 5, 23}, {12, 0, 18, 30}, 20},
      {"mode 4", 4, 0, 22, 0.0f, {8, 2, 9, 29}, {0, 10, 5, 22}, {12, 0, 18, 30}, 19},
      {"mode 5", 5, 0, 22, 0.0f, {8, 10, 9, 22}, {0, 11, 5, 23}, {12, 0, 18, 30}, 20},
      {"mode 5, two steps longer", 5, 2, 22, 0.0f, {8, 5, 9, 23}, {0, 11, 5, 23}, {12, 0, 18, 30}, 20},
      {"unknown mode", 7, 0, 22, 0.0f, {8, 20, 9, 20}, {0, 11, 5, 23}, {12, 0, 18, 30}, 20},
      // Two strokes and a point between them: 1 + 1 + 1.
      {"double bar", 0, 0, 24, 0.0f, {8, 0, 11, 30}, {0, 11, 5, 23}, {14, 0, 20, 30}, 20},
      {"triple bar", 0, 0, 57, 0.0f, {8, 0, 13, 30}, {0, 11, 5, 23}, {16, 0, 22, 30}, 20},
      // e = trunc(-6) shortens each end; 27 - 12 stays above two points.
      {"shortened ends", 0, 0, 22, -50.0f, {8, 6, 9, 24}, {0, 11, 5, 23}, {12, 0, 18, 30}, 20},
      // e = 3 lengthens each end: 36 long, its baseline 23, the slots move down 3.
      {"lengthened ends", 0, 0, 22, 25.0f, {8, 0, 9, 36}, {0, 14, 5, 26}, {12, 3, 18, 33}, 23},
  };
  for (const mid_case& c : cases) {
    eqn.set_spacing(61, cunit(cunit::percent, c.line_height_percent));
    const tree node(ctempl_mid_behaviour.create(c.code));
    ASSERT_NE(node, nullptr) << c.what;
    auto& align = *ceq_info_as<cinfo_align>(node.get());
    align.first = c.mode;
    align.third = c.level;
    ceq* const a = node->child;
    ceq* const b = a->next;
    shape_slot(a, {0, 0, 5, 12}, {0, 3, 5, 11}, 9, true);
    shape_slot(b, {0, 0, 6, 30}, {0, 1, 6, 28}, 20, true);
    ctempl_mid_behaviour.layout(eqn, node.get());
    const ceq* const bar = b->next;
    EXPECT_EQ(bar->box, c.bar) << c.what;
    EXPECT_EQ(bar->extent, myrect(0, 0, c.bar.width(), c.bar.height())) << c.what;
    EXPECT_EQ(bar->baseline, c.baseline) << c.what;
    EXPECT_EQ(bar->code, 1u) << c.what;
    EXPECT_EQ(a->box, c.a) << c.what;
    EXPECT_EQ(b->box, c.b) << c.what;
    EXPECT_EQ(node->baseline, c.baseline) << c.what;
    EXPECT_EQ(node->box, myrect(0, 0, c.b.right, std::max({c.a.bottom, c.b.bottom, c.bar.bottom}))) << c.what;
  }
}

// Between two tiny slots no mode makes the bar shorter than two points.
TEST_F(FenceTemplate, MiddleBarIsNeverShorterThanTwoPoints) {
  for (const std::int32_t mode : {0, 1, 2, 3, 4}) {
    const tree node(ctempl_mid_behaviour.create(22));
    ceq_info_as<cinfo_align>(node.get())->first = mode;
    ceq_info_as<cinfo_align>(node.get())->third = -10;
    for (ceq* s : {node->child, node->child->next}) shape_slot(s, {0, 0, 1, 1}, {0, 0, 1, 1}, 1, true);
    ctempl_mid_behaviour.layout(eqn, node.get());
    EXPECT_EQ(node->child->next->next->box.height(), 2) << mode;
  }
}

TEST_F(FenceTemplate, LayoutWithAMissingChildChangesNothing) {
  for (const char* text : {R"(\T(0,2){\B{}\V(3)\V(4)})", R"(\T(1,2){\B{}\V(3)})", R"(\T(5,2){\B{}\B{}\V(22)})"}) {
    content_reader input(text);
    const tree node = input.read();
    ceq_delete(node->child->next->next != nullptr ? node->child->next->next : node->child->next);
    node->box.set(1, 2, 3, 4);
    template_behaviour(node->subtype)->layout(eqn, node.get());
    EXPECT_EQ(node->box, myrect(1, 2, 3, 4)) << text;
    template_behaviour(node->subtype)->layout(eqn, nullptr);
  }
}

struct laid_out_node {
  myrect box;
  myrect extent;
  std::int32_t baseline;
  bool operator==(const laid_out_node&) const = default;
};

void collect(const ceq* node, std::vector<laid_out_node>& out) {
  for (; node != nullptr; node = node->next) {
    out.push_back({node->box, node->extent, node->baseline});
    collect(node->child, out);
  }
}

// Fences of every kind, among them delimiters of codes no fence lists, laid out in full.
std::vector<laid_out_node> laid_out(ceqn& eqn, int passes) {
  content_reader input(
      R"(\T(58){\B{\T(0,2){\B{\C(x)}\V(23)\V(4)}\T(2,0){\B{\C(ab)}\V(25)}\T(1,1,2){\B{}\V(23)})"
      R"(\T(5,4){\M(3,0){\B{\C(a)}\B{\C(b)}}\B{\C(c)}\V(22)}\T(5,9){\B{\C(a)}\B{}\V(23)})"
      R"(\T(0,3,-2){\M(3,0){\B{\C(p)}\B{\C(q)}\B{\C(r)}}\V(7)\V(10)}\T(2,4){\B{\C(y)}\V(64)}}})");
  eqn.set_root(celem_box::create(0, 0));
  ceq* const root = eqn.root();
  ceq_set_children(root, input.read());
  for (int i = 0; i < passes; ++i) eqn.relayout(root);
  std::vector<laid_out_node> boxes;
  collect(root, boxes);
  return boxes;
}

TEST(FenceTemplateLayout, AFullLayoutDependsOnNothingLeftFromTheLastOne) {
  installed_doubles doubles;
  ceqn once(nullptr);
  ceqn twice(nullptr);
  const std::vector<laid_out_node> first = laid_out(once, 1);
  EXPECT_EQ(laid_out(twice, 2), first);
  EXPECT_GT(first[0].box.width(), 0);
}

}  // namespace
