#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_lookup.h"
#include "model/settings/cunit.h"
#include "templates/ctempl_script.h"
#include "templates/template_text_support.h"

// Script placement on the fake font engine at a view rate of 400 (Full size 12 pt, so P = 12 and
// Pv = 48, one point = 4 units). What the placements read, as the other layouts leave it:
//   base "x" (char):                baseline 40, ink 18..40, centre 25
//   base \T(58){\B{\C(by)}}:        baseline 40, ink 7..50, centre 43 / 2 = 21
//   script slot "i" or "2":         baseline 20, height 25, ink 3..20 (first element the same)
//   empty script slot:              baseline 20, height 24, ink 0..23
//   template's own font:            A = 38, D = 10
// Lengths: d_sup = L(13) = trunc(0.43 * 48) = 20, d_sub = L(14) = trunc(0.075 * 48) = 3,
// L(87) = trunc(-0.35 * 48) = -16, L(88) = L(91) = 0. Forced template gaps: on the right without
// the view rate, 87 -> round(-4.2) = -3, 88 -> 0; on the left at the view rate, 87 -> round(-16.8)
// = -16. Setting 98 is 15 %, so a template without base stands at trunc(48 * 0.85) = 40.
namespace {

constexpr const char* char_base = R"(\C(x))";
constexpr const char* template_base = R"(\T(58){\B{\C(by)}})";

std::string right_of(const char* base, const std::string& script) {
  return std::string(R"(\B{)") + base + script + "}";
}

std::string left_of(const std::string& script, const char* base) {
  return std::string(R"(\B{)") + script + base + "}";
}

std::string row_of(const std::string& script) { return R"(\B{)" + script + "}"; }

// An equation at the view rate with one setting changed (index 0: none).
struct equation {
  equation(std::int32_t setting, float percent) {
    eqn.view_rate = 400;
    if (setting != 0) eqn.set_spacing(setting, cunit(cunit::percent, percent));
  }

  // Reads the row as the root, lays it all out and answers its first script template.
  ceq* lay_out(const std::string& row) {
    content_reader input(row);
    eqn.set_root(input.read());
    ceq* const root = eqn.root();
    eqn.relayout(root);
    for (ceq* c = root != nullptr ? root->child : nullptr; c != nullptr; c = c->next) {
      if (c->kind == kind_template && c->subtype >= 15 && c->subtype <= 20) return c;
    }
    return nullptr;
  }

  ceqn eqn{nullptr};
};

struct single_case {
  const char* what;
  std::string row;
  std::int32_t top;       // of the slot
  std::int32_t baseline;  // of the template
  std::int32_t setting = 0;
  float percent = 0.0f;
};

TEST(ScriptLayout, SingleScriptsInEveryMode) {
  const single_case cases[] = {
      // Subscript after "x": the character placement moves the slot by 40 - 20 + 3 = 23.
      {"sub x auto", right_of(char_base, R"(\T(16){\B{\C(i)}})"), 23, 40},
      {"sub x char", right_of(char_base, R"(\T(16,1){\B{\C(i)}})"), 0, 40 - 23},
      // Template placement: ink bottom 40 - 20 + gap 0.
      {"sub x template", right_of(char_base, R"(\T(16,2){\B{\C(i)}})"), 0, 40 - 20},
      // Ink edges: 40 - 20 + (20 - 20); ink centre: 40 - 20 + 17 / 2 - 0.
      {"sub x edge", right_of(char_base, R"(\T(16,3){\B{\C(i)}})"), 0, 40 - 20},
      {"sub x centre", right_of(char_base, R"(\T(16,4){\B{\C(i)}})"), 0, 40 - 28},
      // Shifted: -trunc((20 - 40) - 48 * -20 / 100) = -trunc(-10.4) = 10.
      {"sub x shifted", right_of(char_base, R"(\T(16,5,-20){\B{\C(i)}})"), 0, 40 - 10},
      // After a template: a = 50 - 20 + 0 = 30 against b = 23; without tolerance a wins.
      {"sub T auto", right_of(template_base, R"(\T(16){\B{\C(i)}})"), 30, 40},
      // A tolerance of 20 % (trunc(9.6) = 9) takes b when |30 - 23| < 9.
      {"sub T auto tolerant", right_of(template_base, R"(\T(16){\B{\C(i)}})"), 23, 40, 91, 20.0f},
      {"sub T char", right_of(template_base, R"(\T(16,1){\B{\C(i)}})"), 0, 40 - 23},
      {"sub T template", right_of(template_base, R"(\T(16,2){\B{\C(i)}})"), 0, 40 - 30},
      {"sub T edge", right_of(template_base, R"(\T(16,3){\B{\C(i)}})"), 0, 40 - 30},
      {"sub T centre", right_of(template_base, R"(\T(16,4){\B{\C(i)}})"), 0, 40 - 38},
      // -trunc((20 - 50) + 9.6) = 20.
      {"sub T shifted", right_of(template_base, R"(\T(16,5,-20){\B{\C(i)}})"), 0, 40 - 20},
      // No base: 38 - 20 + 3 = 21 below the top; bottom 46; baseline 46 / 2 - 48 / 2 + 38.
      {"sub alone", row_of(R"(\T(16){\B{\C(i)}})"), 21, 37},
      // Superscript after "x": 40 - 20 - 20 = 0.
      {"sup x auto", right_of(char_base, R"(\T(17){\B{\C(2)}})"), 0, 40},
      {"sup x char", right_of(char_base, R"(\T(17,1){\B{\C(2)}})"), 0, 40},
      // Template placement: 18 - 20 + 3 = 1, normalised.
      {"sup x template", right_of(char_base, R"(\T(17,2){\B{\C(2)}})"), 0, 40 - 1},
      // Ink edges: 18 - 20 + (20 - 3); ink centre: 18 - 20 + 17 / 2 - 0.
      {"sup x edge", right_of(char_base, R"(\T(17,3){\B{\C(2)}})"), 0, 40 - 15},
      {"sup x centre", right_of(char_base, R"(\T(17,4){\B{\C(2)}})"), 0, 40 - 6},
      // -trunc((20 - 18) + 48 * 25 / 100) = -14.
      {"sup x shifted", right_of(char_base, R"(\T(17,5,25){\B{\C(2)}})"), 0, 40 + 14},
      // After a template: a = 7 - 20 + 16 = 3 against b = 0.
      {"sup T auto", right_of(template_base, R"(\T(17){\B{\C(2)}})"), 0, 40 - 3},
      {"sup T auto tolerant", right_of(template_base, R"(\T(17){\B{\C(2)}})"), 0, 40, 91, 20.0f},
      // With setting 87 at -100 % a = 7 - 20 + 48 = 35 lies below the centre 21: raised to it.
      {"sup T auto raised", right_of(template_base, R"(\T(17){\B{\C(2)}})"), 0, 40 - 21, 87, -100.0f},
      {"sup T char", right_of(template_base, R"(\T(17,1){\B{\C(2)}})"), 0, 40},
      {"sup T template", right_of(template_base, R"(\T(17,2){\B{\C(2)}})"), 0, 40 + 10},
      {"sup T edge", right_of(template_base, R"(\T(17,3){\B{\C(2)}})"), 0, 40 - 4},
      {"sup T centre", right_of(template_base, R"(\T(17,4){\B{\C(2)}})"), 0, 40 + 5},
      // -trunc((20 - 7) + 12) = -25.
      {"sup T shifted", right_of(template_base, R"(\T(17,5,25){\B{\C(2)}})"), 0, 40 + 25},
      {"sup alone", row_of(R"(\T(17){\B{\C(2)}})"), 0, 40},
      // Left subscript: the same moves, never normalised, the base's baseline.
      {"lsub x auto", left_of(R"(\T(19){\B{\C(i)}})", char_base), 23, 40},
      {"lsub x char", left_of(R"(\T(19,1){\B{\C(i)}})", char_base), 23, 40},
      // Mode 2: 20, then centre 25 - 17 / 2 - 20 < 0 leaves it.
      {"lsub x template", left_of(R"(\T(19,2){\B{\C(i)}})", char_base), 20, 40},
      {"lsub x edge", left_of(R"(\T(19,3){\B{\C(i)}})", char_base), 20, 40},
      {"lsub x centre", left_of(R"(\T(19,4){\B{\C(i)}})", char_base), 28, 40},
      {"lsub x shifted", left_of(R"(\T(19,5,-20){\B{\C(i)}})", char_base), 10, 40},
      {"lsub x mode 6", left_of(R"(\T(19,6){\B{\C(i)}})", char_base), 0, 40},
      {"lsub T auto", left_of(R"(\T(19){\B{\C(i)}})", template_base), 30, 40},
      // Setting 88 at -100 %: a = 50 - 20 - 48 = -18; m = 21 - 8 + 18 = 31 moves it down.
      {"lsub T auto centred", left_of(R"(\T(19){\B{\C(i)}})", template_base), 13, 40, 88, -100.0f},
      {"lsub alone", row_of(R"(\T(19){\B{\C(i)}})"), 21, 37},
      // Left superscript: as on the right, but the forced template gap at the view rate:
      // 18 - 20 + 16 = 14.
      {"lsup x auto", left_of(R"(\T(20){\B{\C(2)}})", char_base), 0, 40},
      {"lsup x template", left_of(R"(\T(20,2){\B{\C(2)}})", char_base), 0, 40 - 14},
      {"lsup x edge", left_of(R"(\T(20,3){\B{\C(2)}})", char_base), 0, 40 - 15},
      {"lsup x shifted", left_of(R"(\T(20,5,25){\B{\C(2)}})", char_base), 0, 40 + 14},
      // a = 3; m = 3 + 8 - 21 < 0.
      {"lsup T auto", left_of(R"(\T(20){\B{\C(2)}})", template_base), 0, 40 - 3},
      // Setting 87 at -100 %: a = 35, m = 35 + 8 - 21 = 22 moves it up to 13.
      {"lsup T auto centred", left_of(R"(\T(20){\B{\C(2)}})", template_base), 0, 40 - 13, 87, -100.0f},
      {"lsup alone", row_of(R"(\T(20){\B{\C(2)}})"), 0, 40},
  };
  for (const single_case& c : cases) {
    SCOPED_TRACE(c.what);
    equation e(c.setting, c.percent);
    const ceq* const script = e.lay_out(c.row);
    ASSERT_NE(script, nullptr);
    const ceq* const slot = script->child;
    EXPECT_EQ(slot->box.top, c.top);
    EXPECT_EQ(slot->box.left, 0);
    EXPECT_EQ(script->baseline, c.baseline);
    // Sized to its slot from its own top (the row has since moved the template to its place).
    EXPECT_EQ(script->box.width(), slot->box.right);
    EXPECT_EQ(script->box.height(), slot->box.bottom);
  }
}

struct pair_case {
  const char* what;
  std::string row;
  myrect sub;
  myrect sup;
  std::int32_t baseline;
};

TEST(ScriptLayout, CombinedScripts) {
  const pair_case cases[] = {
      // "x" is italic: the subscript weight 0.5 at 48 / 12 moves the subscript 2 left, the
      // superscript weight 0 keeps the superscript; then both move right by 2.
      {"x auto", right_of(char_base, R"(\T(15){\B{\C(i)}\B{\C(2)}})"), {0, 23, 11, 48}, {2, 0, 13, 25}, 40},
      // Italic "f": subscript weight 1.5 -> 6.
      {"f char", right_of(R"(\C(f))", R"(\T(15,1){\B{\C(i)}\B{\C(2)}})"), {0, 23, 11, 48}, {6, 0, 17, 25}, 40},
      // Ink edges: Sb at 20, Sp at 15; the inks overlap by 12: Sp moves -8, Sb +8, then by -7.
      {"x edge", right_of(char_base, R"(\T(15,3){\B{\C(i)}\B{\C(2)}})"), {0, 21, 11, 46}, {0, 0, 11, 25}, 33},
      // After a template: Sb at 30, Sp at 3; normalised by -3.
      {"T auto", right_of(template_base, R"(\T(15){\B{\C(i)}\B{\C(2)}})"), {0, 27, 11, 52}, {0, 0, 11, 25}, 37},
      // No base: Sb one point below Sp's ink bottom, 0 + 20 + 4.
      {"alone", row_of(R"(\T(15){\B{\C(i)}\B{\C(2)}})"), {0, 24, 11, 49}, {0, 0, 11, 25}, 40},
      // Left of "x": right-aligned (Sb 12 right), then the left weights: superscript 0.5 -> 2
      // right, subscript 0; both back by 2.
      {"left x auto", left_of(R"(\T(18){\B{\C(i)}\B{\C(22)}})", char_base), {10, 23, 21, 48}, {0, 0, 23, 25}, 40},
      // Left of a template: left edges stay aligned.
      {"left T auto", left_of(R"(\T(18){\B{\C(i)}\B{\C(22)}})", template_base), {0, 27, 11, 52}, {0, 0, 23, 25}, 37},
      {"left alone", row_of(R"(\T(18){\B{\C(i)}\B{\C(22)}})"), {0, 24, 11, 49}, {0, 0, 23, 25}, 40},
  };
  for (const pair_case& c : cases) {
    SCOPED_TRACE(c.what);
    equation e(0, 0.0f);
    const ceq* const script = e.lay_out(c.row);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->child->box, c.sub);
    EXPECT_EQ(script->child->next->box, c.sup);
    EXPECT_EQ(script->baseline, c.baseline);
  }
}

struct placed {
  std::int32_t kind;
  myrect box;
  myrect extent;
  std::int32_t baseline;
  bool operator==(const placed&) const = default;
};

void collect(const ceq* node, std::vector<placed>& out) {
  for (; node != nullptr; node = node->next) {
    out.push_back({node->kind, node->box, node->extent, node->baseline});
    collect(node->child, out);
  }
}

// Every script kind in every situation: before and after char and template bases, with skipped
// neighbours between, at the start and the end of rows, in nested slots.
constexpr const char* every_script_row =
    R"(\B{\T(20){\B{\C(2)}}\T(58){\B{\C(by)}}\T(15,2){\B{\C(i)}\B{\C(2)}}\SP(5)\T(17,4){\B{}})"
    R"(\C(x)\T(16,5,-20){\B{}}\T(18,1){\B{\C(i)}\B{\C(22)}}\C(f)\T(19,3){\B{\C(i)}}\T(18){\B{}\B{}})"
    R"(\T(58){\B{\T(16){\B{\C(i)}}\T(20,2){\B{}}\T(58){\B{\T(15){\B{}\B{}}\C(y)}}}}\T(19,2){\B{}})"
    R"(\T(18,4){\B{\C(j)}\B{\C(k)}}\T(58){\B{\C(g)}}\T(16,1){\B{}}\T(17,3){\B{}}\T(18,5,30){\B{}\B{}}})";

std::vector<placed> laid_out_boxes(equation& e) {
  std::vector<placed> boxes;
  collect(e.eqn.root(), boxes);
  return boxes;
}

TEST(ScriptLayout, AFullLayoutDependsOnNothingLeftFromTheLastOne) {
  equation once(0, 0.0f);
  once.lay_out(every_script_row);
  const std::vector<placed> fresh = laid_out_boxes(once);
  ASSERT_GT(fresh.size(), 40u);

  equation twice(0, 0.0f);
  twice.lay_out(every_script_row);
  twice.eqn.relayout(twice.eqn.root());
  EXPECT_EQ(laid_out_boxes(twice), fresh);

  // Laid out at another size first, then again at the first one.
  equation resized(0, 0.0f);
  resized.eqn.set_size_entry(0, cunit(cunit::pt, 19.0f));
  resized.lay_out(every_script_row);
  resized.eqn.set_size_entry(0, cunit(cunit::pt, 12.0f));
  resized.eqn.relayout(resized.eqn.root());
  EXPECT_EQ(laid_out_boxes(resized), fresh);

  // And at another view rate first.
  equation zoomed(0, 0.0f);
  zoomed.eqn.view_rate = 150;
  zoomed.lay_out(every_script_row);
  zoomed.eqn.view_rate = 400;
  zoomed.eqn.update_layout(zoomed.eqn.root());
  EXPECT_EQ(laid_out_boxes(zoomed), fresh);
}

// Lays the script out again by itself, as a pass does that finds only the script changed: its
// base keeps the place the row gave it.
std::vector<placed> script_alone_again(equation& e, ceq* script) {
  template_behaviour(script->subtype)->layout(e.eqn, script);
  std::vector<placed> boxes{{script->kind, script->box, script->extent, script->baseline}};
  collect(script->child, boxes);
  return boxes;
}

TEST(ScriptLayout, PlacementIgnoresWhereTheRowPutTheBase) {
  const std::string rows[] = {
      right_of(template_base, R"(\T(16){\B{\C(i)}})"),
      right_of(template_base, R"(\T(16,2){\B{\C(i)}})"),
      right_of(template_base, R"(\T(17){\B{\C(2)}})"),
      right_of(template_base, R"(\T(15){\B{\C(i)}\B{\C(2)}})"),
      right_of(template_base, R"(\T(15,2){\B{\C(i)}\B{\C(2)}})"),
      right_of(char_base, R"(\T(16){\B{\C(i)}})"),
      left_of(R"(\T(19){\B{\C(i)}})", template_base),
      left_of(R"(\T(19,2){\B{\C(i)}})", template_base),
      left_of(R"(\T(20){\B{\C(2)}})", template_base),
      left_of(R"(\T(18,2){\B{\C(i)}\B{\C(2)}})", template_base),
  };
  for (const std::string& row : rows) {
    SCOPED_TRACE(row);
    equation e(0, 0.0f);
    ceq* const script = e.lay_out(row);
    ASSERT_NE(script, nullptr);
    script->box.offset(-script->box.left, -script->box.top);
    const std::vector<placed> first = script_alone_again(e, script);
    ceq* const base = script->subtype <= 17 ? script->prev : script->next;
    base->box.offset(5, 17);
    EXPECT_EQ(script_alone_again(e, script), first);
  }
}

TEST(ScriptLayout, AScriptWithoutBaseStandsOnItsOwnFont) {
  for (const char* script_text : {R"(\T(16){\B{\C(i)}})", R"(\T(19){\B{\C(i)}})"}) {
    SCOPED_TRACE(script_text);
    equation e(0, 0.0f);
    ceq* const script = e.lay_out(row_of(script_text));
    ASSERT_NE(script, nullptr);
    script->box.offset(-script->box.left, -script->box.top);
    const std::vector<placed> first = script_alone_again(e, script);
    e.eqn.root()->baseline += 30;
    EXPECT_EQ(script_alone_again(e, script), first);
  }
}

TEST(ScriptLayout, ATemplateWithoutItsSlotsIsLeftAlone) {
  equation e(0, 0.0f);
  for (std::uint32_t id = 15; id <= 20; ++id) {
    ceq node(kind_template, id, 0);
    node.box.set(1, 2, 3, 4);
    node.baseline = 7;
    template_behaviour(id)->layout(e.eqn, &node);
    template_behaviour(id)->layout(e.eqn, nullptr);
    EXPECT_EQ(node.box, myrect(1, 2, 3, 4)) << id;
    EXPECT_EQ(node.baseline, 7) << id;
  }
  // A combined template with one slot only.
  ceq node(kind_template, 15, 0);
  node.box.set(1, 2, 3, 4);
  ceq* const slot = ceq::create(kind_box, 1, 1).release();
  node.child = slot;
  slot->parent = &node;
  ctempl_subscript_superscript_behaviour.layout(e.eqn, &node);
  EXPECT_EQ(node.box, myrect(1, 2, 3, 4));
  node.child = nullptr;
  ceq_free(slot);
}

}  // namespace
