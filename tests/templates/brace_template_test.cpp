#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_lookup.h"
#include "model/elements/celem_rows.h"
#include "model/tree/cinfo.h"
#include "model/settings/cunit.h"
#include "model/owntext/qjf_errors.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_brace.h"
#include "templates/layout_snapshot.h"
#include "templates/template_text_support.h"

namespace {

// Braces and wide accents on the built-in defaults (Full size 12 pt, view rate 100): the brace's
// parts stand trunc(1 pt) = 1 apart; the template's own font has ascent 10 and descent 2 on the
// fake engine; "Embellishment height" 80 % is 9.6 and "Minimum gap above" 5 % is 0.6.
class BraceTemplate : public testing::Test {
 protected:
  installed_doubles doubles;
  ceqn eqn{nullptr};
};

std::int32_t second_of(const ceq* node) { return ceq_info_as<cinfo_align>(node)->second; }

void shape(ceq* s, const myrect& box, const myrect& extent, std::int32_t baseline) {
  s->box = box;
  s->extent = extent;
  s->baseline = baseline;
  if (s->child == nullptr) ceq_set_children(s, ceq::create(kind_char, 0, 'x'));
}

TEST_F(BraceTemplate, FactoriesTakeTheirOwnBraceCodesAndTheTemplateAlignment) {
  doubles.state.settings.ralign = 1;
  struct factory_case {
    std::int32_t id;
    std::int32_t code;
  };
  for (const factory_case c : {factory_case{3, 15}, {3, 17}, {3, 19}, {4, 16}, {4, 18}, {4, 20}}) {
    const ctempl_horizontal_brace& behaviour =
        c.id == 3 ? static_cast<const ctempl_horizontal_brace&>(ctempl_upper_horizontal_behaviour)
                  : ctempl_lower_horizontal_behaviour;
    const tree node(behaviour.create(c.code));
    ASSERT_NE(node, nullptr) << c.code;
    EXPECT_EQ(node->subtype, static_cast<std::uint32_t>(c.id));
    const ceq* const main = node->child;
    const ceq* const label = main->next;
    const ceq* const brace = label->next;
    ASSERT_NE(brace, nullptr) << c.code;
    EXPECT_EQ(main->kind, kind_box);
    EXPECT_EQ(main->subtype, 0u);
    EXPECT_EQ(main->level, 0u);
    EXPECT_EQ(label->kind, kind_box);
    EXPECT_EQ(label->subtype, 1u);
    EXPECT_EQ(label->level, 1u);
    EXPECT_EQ(brace->kind, kind_stretchy);
    EXPECT_EQ(brace->subtype, static_cast<std::uint32_t>(c.code));
    EXPECT_EQ(brace->next, nullptr);
    EXPECT_EQ(second_of(node.get()), 1) << c.code;
    EXPECT_EQ(ceq_info_as<cinfo_align>(node.get())->first, 0);
    EXPECT_EQ(ceq_info_as<cinfo_align>(node.get())->third, 0);
  }
  // Each side refuses the other side's codes and everything else.
  for (const std::int32_t code : {16, 18, 20, 41, 42, 3, -1}) EXPECT_EQ(ctempl_upper_horizontal_behaviour.create(code), nullptr);
  for (const std::int32_t code : {15, 17, 19, 41, 42, 4, -1}) EXPECT_EQ(ctempl_lower_horizontal_behaviour.create(code), nullptr);

  const tree wide(ctempl_wide_behaviour.create(463));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->subtype, 53u);
  EXPECT_EQ(wide->info(), nullptr);
  EXPECT_EQ(wide->child->kind, kind_box);
  EXPECT_EQ(wide->child->next->kind, kind_widesymbol);
  EXPECT_EQ(wide->child->next->subtype, 463u);
}

TEST_F(BraceTemplate, TheTextCarriesTheAlignmentOnlyWhenNotZero) {
  struct text_case {
    const char* text;
    std::int32_t alignment;
    std::uint32_t label_subtype;
    const char* written;
  };
  const text_case cases[] = {
      {R"(\T(3){\B{\C(x)}\B{\C(n)}\V(15)})", 0, 2, nullptr},
      {R"(\T(4,2){\B{\C(x)}\M(3,0){\B{}\B{}}\V(18)})", 2, 1, nullptr},
      {R"(\T(4,0){\B{}\B{}\V(20)})", 0, 1, R"(\T(4){\B{}\B{}\V(20)})"},
      // Only an argument list of exactly two items gives the alignment.
      {R"(\T(3,1,5){\B{}\B{}\V(19)})", 0, 2, R"(\T(3){\B{}\B{}\V(19)})"},
      // A negative alignment is written as it was read, so that it reads back.
      {R"(\T(4,-1){\B{}\B{}\V(20)})", -1, 1, nullptr},
      // A brace keeps whatever code the text gives it.
      {R"(\T(3,1){\M(3,0){\B{}\B{}}\B{}\V(16)})", 1, 2, nullptr},
  };
  for (const text_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read(2);
    ASSERT_NE(node, nullptr) << c.text;
    EXPECT_EQ(second_of(node.get()), c.alignment) << c.text;
    EXPECT_EQ(node->child->level, 2u) << c.text;
    EXPECT_EQ(node->child->next->level, script_size_level(2)) << c.text;
    EXPECT_EQ(node->child->next->next->level, 2u) << c.text;
    if (node->child->next->kind == kind_box) {
      EXPECT_EQ(node->child->next->subtype, c.label_subtype) << c.text;
    }
    EXPECT_EQ(written(node.get()), c.written != nullptr ? c.written : c.text);
  }

  content_reader wide_text(R"(\T(53,7){\B{\C(abc)}\VS[3,4,1,,,,,,2,](463)})");
  const tree wide = wide_text.read(1);
  ASSERT_NE(wide, nullptr);
  const ceq* const symbol = wide->child->next;
  EXPECT_EQ(symbol->kind, kind_widesymbol);
  EXPECT_EQ(symbol->subtype, 463u);
  EXPECT_EQ(symbol->level, 1u);  // the size level in the symbol's attributes is not applied
  EXPECT_EQ(written(wide.get()), R"(\T(53){\B{\C(abc)}\VS[3,4,,,,,,,2,](463)})");
}

TEST_F(BraceTemplate, MalformedBracesAndAccentsFailWithTheSyntaxError) {
  const char* const cases[] = {
      R"(\T(3)\B{}\B{}\V(15)})",      // no "{"
      R"(\T(3){\B{}\V(15)})",         // no label slot
      R"(\T(4){\B{}\B{}})",           // no brace
      R"(\T(4){\B{}\B{}\B{}})",       // a box where the brace belongs
      R"(\T(4){\B{}\B{}\V(16)\V(16)})",  // a second brace
      R"(\T(4){\B{}\B{}\V(16))",      // no "}"
      R"(\T(4,x){\B{}\B{}\V(16)})",   // an alignment that is no number
      R"(\T(3){\X{}\B{}\V(15)})",     // another command word for the main slot
      R"(\T(53){\B{}})",              // no wide symbol
      R"(\T(53){\B{}\V(42)})",        // a stretchy symbol where the wide symbol belongs
      R"(\T(53){\B{}\VS()})",         // a wide symbol without its code
      R"(\T(53){\B{}\VS(x)})",        // a code that is no number
      R"(\T(53){\B{}\VS(463))",       // no "}"
      R"(\T(53)\B{}\VS(463)})",       // no "{"
      R"(\T(53){\VS(463)})",          // no slot
  };
  for (const char* text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
}

TEST_F(BraceTemplate, SizeLevelsGiveTheLabelTheScriptLevel) {
  content_reader brace_text(R"(\T(4){\B{\C(x)}\B{\C(n)}\V(16)})");
  const tree brace = brace_text.read();
  template_behaviour(4)->set_size_level(brace.get(), 1);
  EXPECT_EQ(brace->child->level, 1u);
  EXPECT_EQ(brace->child->child->level, 1u);
  EXPECT_EQ(brace->child->next->level, 2u);
  EXPECT_EQ(brace->child->next->child->level, 2u);
  EXPECT_EQ(brace->child->next->next->level, 1u);

  content_reader wide_text(R"(\T(53){\B{\C(x)}\VS(463)})");
  const tree wide = wide_text.read();
  template_behaviour(53)->set_size_level(wide.get(), 2);
  EXPECT_EQ(wide->child->level, 2u);
  EXPECT_EQ(wide->child->child->level, 2u);
  EXPECT_EQ(wide->child->next->level, 2u);
}

// Main slot M and label L placed by hand; h is the brace's own height, as its size routine made
// it. The narrower of M and L moves right by half the difference (10), the brace stays over or
// under M; parts stand 1 apart from the ink above them.
TEST_F(BraceTemplate, BracesStackSlotBraceAndLabelCentredOnTheWider) {
  struct brace_case {
    const char* what;
    std::int32_t id;
    std::int32_t code;
    bool label_wider;
  };
  const brace_case cases[] = {
      {"under-brace", 4, 16, false},
      {"under-bracket under a narrow slot", 4, 18, true},
      {"over-parenthesis", 3, 19, false},
      {"over-brace over a narrow slot", 3, 15, true},
  };
  for (const brace_case& c : cases) {
    const ctempl_horizontal_brace& behaviour =
        c.id == 3 ? static_cast<const ctempl_horizontal_brace&>(ctempl_upper_horizontal_behaviour)
                  : ctempl_lower_horizontal_behaviour;
    const tree node(behaviour.create(c.code));
    ceq* const main = node->child;
    ceq* const label = main->next;
    ceq* const brace = label->next;
    const std::int32_t mw = c.label_wider ? 10 : 30;
    const std::int32_t lw = c.label_wider ? 30 : 10;
    shape(main, {0, 0, mw, 12}, {0, 2, mw, 10}, 9);
    shape(label, {0, 0, lw, 8}, {0, 1, lw, 7}, 6);
    behaviour.layout(eqn, node.get());

    const std::int32_t h = brace->box.height();
    EXPECT_GT(h, 0) << c.what;
    const std::int32_t mx = c.label_wider ? 10 : 0;
    const std::int32_t lx = c.label_wider ? 0 : 10;
    if (c.id == 4) {
      // Brace 1 below M's ink (10), label 1 below the brace.
      EXPECT_EQ(main->box, myrect(mx, 0, mx + mw, 12)) << c.what;
      EXPECT_EQ(brace->box, myrect(mx, 11, mx + mw, 11 + h)) << c.what;
      EXPECT_EQ(label->box, myrect(lx, 12 + h, lx + lw, 20 + h)) << c.what;
      EXPECT_EQ(node->box, myrect(0, 0, 30, 20 + h)) << c.what;
      EXPECT_EQ(node->baseline, 9) << c.what;
    } else {
      // Brace 1 below the label's ink (7), M 1 below the brace.
      EXPECT_EQ(label->box, myrect(lx, 0, lx + lw, 8)) << c.what;
      EXPECT_EQ(brace->box, myrect(mx, 8, mx + mw, 8 + h)) << c.what;
      EXPECT_EQ(main->box, myrect(mx, 9 + h, mx + mw, 21 + h)) << c.what;
      EXPECT_EQ(node->box, myrect(0, 0, 30, 21 + h)) << c.what;
      EXPECT_EQ(node->baseline, 18 + h) << c.what;
    }
    EXPECT_EQ(node->extent.left, 0) << c.what;
    EXPECT_EQ(node->extent.right, 30) << c.what;
  }
}

// The template's baseline by its alignment: 0 on M's baseline; 1 the box's middle corrected by its
// font, half(top + bottom) - (10 + 2) / 2 + 10; 2 the lowest baseline of M's size level inside M,
// here a box at 4 in a template at 3, its baseline 9 lower: 16 below M's top.
TEST_F(BraceTemplate, TheBaselineFollowsTheTemplateAlignment) {
  for (const std::int32_t id : {3, 4}) {
    for (const std::int32_t alignment : {0, 1, 2, 5}) {
      const ctempl_horizontal_brace& behaviour =
          id == 3 ? static_cast<const ctempl_horizontal_brace&>(ctempl_upper_horizontal_behaviour)
                  : ctempl_lower_horizontal_behaviour;
      const tree node(behaviour.create(id == 3 ? 15 : 16));
      ceq_info_as<cinfo_align>(node.get())->second = alignment;
      ceq* const main = node->child;
      ceq* const inner = ceq_set_children(main, ceq::create(kind_template, 58, 0));
      ceq* const inner_slot = ceq_set_children(inner, celem_box::create(0, 0));
      inner->box.set(0, 3, 20, 25);
      inner_slot->box.set(0, 4, 20, 22);
      inner_slot->baseline = 9;
      shape(main, {0, 0, 20, 25}, {0, 3, 20, 24}, 9);
      shape(main->next, {0, 0, 6, 8}, {0, 1, 6, 7}, 6);
      behaviour.layout(eqn, node.get());
      std::int32_t expected = main->box.top + 9;
      if (alignment == 1) expected = (node->box.top + node->box.bottom) / 2 - 6 + 10;
      if (alignment == 2) expected = main->box.top + 16;
      EXPECT_EQ(node->baseline, expected) << id << " alignment " << alignment;
      EXPECT_EQ(node->text().ascent, 10);
      EXPECT_EQ(node->text().descent, 2);
    }
  }
}

// The wide symbol W keeps its own layout (its ink, baseline at the bottom); the slot S (5 x 12,
// ink 3-11, baseline 9) is centred under it and moves down by the larger of W's baseline + 9.6 -
// S's baseline and W's ink bottom + the gap - S's ink top.
TEST_F(BraceTemplate, AWideAccentStandsAboveItsSlot) {
  struct wide_case {
    const char* what;
    std::uint32_t symbol;
    float gap_percent;  // "Minimum gap above"
    myrect slot_box;
    myrect slot_extent;
    std::int32_t slot_baseline;
    std::int32_t drop;  // what the slot moves down beyond W's height
  };
  const wide_case cases[] = {
      {"baselines 9.6 apart", 463, 5.0f, {0, 0, 5, 12}, {0, 3, 5, 11}, 9, 0},            // 0.6 | -2.4
      {"a gap of 12 above the ink", 518, 100.0f, {0, 0, 5, 14}, {0, 0, 5, 13}, 12, 12},   // -2.4 | 12
      {"a negative gap counts as none", 463, -100.0f, {0, 0, 5, 14}, {0, 0, 5, 13}, 12, 0},  // -2.4 | 0
      {"a slot wider than the symbol", 463, 5.0f, {0, 0, 60, 12}, {0, 3, 60, 11}, 9, 0},
  };
  for (const wide_case& c : cases) {
    eqn.set_spacing(36, cunit(cunit::percent, c.gap_percent));
    const tree node(ctempl_wide_behaviour.create(c.symbol));
    ceq* const s = node->child;
    ceq* const w = s->next;
    shape(s, c.slot_box, c.slot_extent, c.slot_baseline);
    ctempl_wide_behaviour.layout(eqn, node.get());
    const std::int32_t ww = w->box.width();
    const std::int32_t wh = w->box.height();
    ASSERT_GT(wh, 0) << c.what;
    EXPECT_EQ(w->baseline, wh) << c.what;
    const std::int32_t sw = c.slot_box.width();
    const std::int32_t sx = sw < ww ? (ww - sw) / 2 : 0;
    const std::int32_t wx = sw < ww ? 0 : (sw - ww) / 2;
    EXPECT_EQ(w->box, myrect(wx, 0, wx + ww, wh)) << c.what;
    EXPECT_EQ(s->box, myrect(sx, wh + c.drop, sx + sw, wh + c.drop + c.slot_box.height())) << c.what;
    EXPECT_EQ(node->baseline, wh + c.drop + c.slot_baseline) << c.what;
    EXPECT_EQ(node->box, myrect(0, 0, sw < ww ? ww : sw, wh + c.drop + c.slot_box.height())) << c.what;
  }
}

std::vector<placed> laid_out(ceqn& eqn, int passes) {
  return laid_out_in_full(
      eqn,
      R"(\T(58){\B{\T(3){\B{\C(abc)}\B{\C(n)}\V(15)}\T(4,1){\B{\C(x)}\B{\C(labellabel)}\V(18)})"
      R"(\T(4,2){\M(3,0){\B{\C(p)}\B{\C(q)}}\B{}\V(15)}\T(53){\B{\C(ab)}\VS(463)}\T(53){\B{}\VS(518)}}})",
      passes);
}

TEST(BraceTemplateLayout, AFullLayoutDependsOnNothingLeftFromTheLastOne) {
  installed_doubles doubles;
  ceqn once(nullptr);
  ceqn twice(nullptr);
  const std::vector<placed> first = laid_out(once, 1);
  EXPECT_EQ(laid_out(twice, 2), first);
  EXPECT_GT(first[0].box.width(), 0);
}

TEST_F(BraceTemplate, LayoutWithAMissingChildChangesNothing) {
  for (const char* text : {R"(\T(3){\B{}\B{}\V(15)})", R"(\T(53){\B{}\VS(463)})"}) {
    content_reader input(text);
    const tree node = input.read();
    ceq_delete(ceq_last_sibling(node->child));
    node->box.set(1, 2, 3, 4);
    template_behaviour(node->subtype)->layout(eqn, node.get());
    EXPECT_EQ(node->box, myrect(1, 2, 3, 4)) << text;
  }
}

}  // namespace
