#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "model/tree/cinfo.h"
#include "model/settings/cunit.h"
#include "templates/template_spacing.h"

namespace {

// A row at the Full size (12 pt) of a view at 400 percent, so that one point is 4 units and the
// default percentages of the template gaps come out as whole numbers of units: 5% -> 2, 10% -> 5,
// -5% -> -1.
class TemplateSpacing : public testing::Test {
 protected:
  void SetUp() override { eqn.view_rate = 400; }

  ceq* append(ceq_ptr node) { return ceq_append_child(row.get(), std::move(node)); }

  // A plain or italic text char 20 wide whose ink starts 2 in.
  ceq_ptr text_char(char code, std::int32_t font_style = 0) {
    ceq_ptr c = ceq::create(kind_char, char_text, static_cast<std::uint32_t>(code));
    c->flags |= flag_explicit_font_style;
    {
      mychar changed = c->text();
      changed.style = font_style;
      changed.advance = 20;
      changed.bearing = 2;
      c->set_text(changed);
    }
    c->box.set(0, 0, 20, 40);
    c->extent = c->box;
    return c;
  }

  ceq* with_class(ceq* node, std::int32_t space_class) {
    node->flags |= flag_explicit_class;
    node->set_value(space_class);
    return node;
  }

  // A template 30 wide with empty slots, and optionally a stretchy symbol of a code.
  ceq_ptr template_node(std::uint32_t id, int slots = 1, int symbol_code = -1) {
    ceq_ptr t = ceq::create(kind_template, id, 0);
    for (int i = 0; i < slots; ++i) {
      ceq* const slot = ceq_append_child(t.get(), celem_box::create(0, 0));
      slot->box.set(0, 0, 30, 40);
    }
    if (symbol_code >= 0) {
      ceq_append_child(t.get(), ceq::create(kind_stretchy, static_cast<std::uint32_t>(symbol_code), 0));
    }
    t->box.set(0, 0, 30, 40);
    t->extent = t->box;
    return t;
  }

  ceqn eqn{nullptr};
  ceq_ptr row = celem_box::create(0, 0);
};

TEST_F(TemplateSpacing, ScriptsAfterACharTakeTheirGapLessTheCharsScriptWeight) {
  struct char_case {
    char code;
    std::int32_t font_style;
    std::uint32_t id;
    std::int32_t expected;
  };
  // Ink 18 of the char, then the gap: 5% (2) less the weight of "L" at 12 pt scaled by 4
  // (plain 1.5 -> 6, italic 1 -> 4); "x" has no weight after it; left scripts take no shift.
  const char_case cases[] = {
      {'L', 0, 17, 18 + 2 - 6},
      {'L', 2, 17, 18 + 2 - 4},
      {'x', 0, 17, 18 + 2},
      {'x', 0, 16, 18 + 2},
      {'L', 0, 20, 18 + 2},
      {'L', 0, 19, 18 + 2},
  };
  for (const char_case& c : cases) {
    ceq* const left = append(text_char(c.code, c.font_style));
    ceq* const right = append(template_node(c.id));
    EXPECT_EQ(advance_text_template(eqn, left, right), c.expected) << c.code << " before " << c.id;
    ceq_delete(left);
    ceq_delete(right);
  }
}

TEST_F(TemplateSpacing, ANonOrdinaryCharBeforeAScriptTakesTheClassSpace) {
  // A sign (class 2) before a superscript (left class 0): cell [2][0] is 1 pt, 4 units.
  ceq* const sign = with_class(append(text_char('-')), 2);
  ceq* const script = append(template_node(17));
  EXPECT_EQ(advance_text_template(eqn, sign, script), 18 + 4);
}

TEST_F(TemplateSpacing, TemplatesBeforeACharTakeTheirAfterGapOrTheClassSpace) {
  struct after_case {
    std::uint32_t id;
    char code;
    std::int32_t font_style;
    std::int32_t right_class;  // -1: the char's own
    std::int32_t expected;
  };
  // Width 30 of the template plus the char's bearing 2, then the gap.
  const after_case cases[] = {
      {17, 'x', 0, -1, 32 + 5},      // after a superscript: 10%
      {16, 'x', 0, -1, 32 + 5},      // after a subscript: 10%
      {20, 'x', 0, -1, 32 + 2},      // after a left superscript: 5%, "x" has no weight before it
      {20, 'f', 2, -1, 32 + 2 - 6},  // italic "f" pulls a left superscript by 1.5 pt
      {6, 'x', 0, 2, 32 + 4},        // a fraction (right class 8) before a sign: cell [8][2] = 1 pt
      {17, 'x', 0, 2, 32 + 4},       // a superscript before a sign: class space, not the script gap
  };
  for (const after_case& c : cases) {
    ceq* const left = append(template_node(c.id));
    ceq* const right = append(text_char(c.code, c.font_style));
    if (c.right_class >= 0) with_class(right, c.right_class);
    EXPECT_EQ(advance_template_text(eqn, left, right), c.expected) << c.id << " before " << c.code;
    ceq_delete(left);
    ceq_delete(right);
  }
}

TEST_F(TemplateSpacing, TemplatePairs) {
  struct pair_case {
    std::uint32_t left_id;
    int left_symbol;  // the right delimiter of a fence
    std::uint32_t right_id;
    std::int32_t left_width;
    std::int32_t expected;
  };
  const pair_case cases[] = {
      {16, -1, 17, 30, 30 - 1},  // subscript then superscript: -5%
      {16, -1, 17, 0, 0},        // never less than 0
      {6, -1, 17, 30, 30 + 2},   // superscript after a template: 5%
      {6, -1, 16, 30, 30 + 2},   // subscript after a template: 5%
      {2, 4, 16, 30, 30},        // after a round closing fence: 0%
      {2, 1, 16, 30, 30 + 2},    // after a square one: the template gap
      {0, 8, 17, 30, 30},        // after a pair whose right side is a brace
  };
  for (const pair_case& c : cases) {
    // A pair of fences gets a square left delimiter before its right one.
    ceq* const left = append(template_node(c.left_id, 1, c.left_id == 0 ? 1 : c.left_symbol));
    if (c.left_id == 0) {
      ceq_append_siblings(left->child, ceq::create(kind_stretchy, static_cast<std::uint32_t>(c.left_symbol), 0));
    }
    left->box.set(0, 0, c.left_width, 40);
    ceq* const right = append(template_node(c.right_id));
    EXPECT_EQ(advance_template_template(eqn, left, right), c.expected) << c.left_id << " then " << c.right_id;
    ceq_delete(left);
    ceq_delete(right);
  }
}

TEST_F(TemplateSpacing, FramedBoxesTouchOnlyWithLowFrameStyles) {
  ceq* const left = append(template_node(57, 1, 0));
  ceq* const right = append(template_node(57, 1, 0));
  left->child->next->set_info(std::make_unique<cinfo_boxstyle>(3));
  right->child->next->set_info(std::make_unique<cinfo_boxstyle>(3));
  EXPECT_EQ(advance_template_template(eqn, left, right), 30);
  right->child->next->set_info(std::make_unique<cinfo_boxstyle>(7));
  EXPECT_GT(advance_template_template(eqn, left, right), 30);
}

TEST_F(TemplateSpacing, TransparentTemplatesSpaceByTheCharInsideThem) {
  ceq* const a = append(text_char('a'));
  ceq* const accent = append(template_node(49, 1, 0));
  ceq* const inner = ceq_set_children(accent->child, text_char('x'));
  EXPECT_EQ(advance_text_template(eqn, a, accent), celem_box::pair_advance(eqn, a, inner));

  // A big operator with boxed limits on the left: never less than its own width.
  ceq* const op = ceq_insert_before(a, template_node(35, 2));
  ceq_set_children(op->child, text_char('y'));
  EXPECT_EQ(advance_template_text(eqn, op, a), 30);
  // The same operator on the right of a char is not transparent: the class space applies.
  EXPECT_FALSE(is_spacing_transparent_template(eqn, op));
}

TEST_F(TemplateSpacing, TransparencyAndCurvedFences) {
  ceq node(kind_template, 0, 0);
  struct transparency_case {
    std::uint32_t id;
    bool right_side;
    bool left_side;
  };
  const transparency_case cases[] = {
      {21, true, true}, {23, true, true}, {48, true, true}, {50, true, true}, {43, true, true},
      {63, true, true}, {35, false, true}, {30, false, true}, {39, false, true}, {17, false, false},
      {57, false, false}, {40, false, false},
  };
  for (const transparency_case& c : cases) {
    node.subtype = c.id;
    EXPECT_EQ(is_spacing_transparent_template(eqn, &node), c.right_side) << c.id;
    EXPECT_EQ(is_spacing_transparent_template_left(eqn, &node), c.left_side) << c.id;
  }
  // Switch 143 off: bars and arrows are opaque.
  eqn.set_spacing(143, cunit(0, 0.0f));
  for (const std::uint32_t id : {43u, 44u, 45u, 46u, 63u}) {
    node.subtype = id;
    EXPECT_FALSE(is_spacing_transparent_template(eqn, &node)) << id;
  }

  struct fence_case {
    std::uint32_t id;
    int code;
    bool curved;
  };
  const fence_case fences[] = {{2, 4, true}, {2, 8, true}, {2, 10, true}, {2, 1, false}, {1, 4, false}};
  for (const fence_case& f : fences) {
    const ceq_ptr fence = template_node(f.id, 1, f.code);
    EXPECT_EQ(ends_with_curved_fence(fence.get()), f.curved) << f.id << " " << f.code;
  }
  EXPECT_FALSE(ends_with_curved_fence(nullptr));
}

TEST_F(TemplateSpacing, NullOrLooseNodesGiveNoAdvance) {
  ceq loose(kind_template, 17, 0);
  ceq chr(kind_char, char_text, 'x');
  EXPECT_EQ(advance_template_text(eqn, &loose, &chr), 0);
  EXPECT_EQ(advance_text_template(eqn, nullptr, &loose), 0);
  EXPECT_EQ(advance_template_template(eqn, &loose, nullptr), 0);
}

}  // namespace
