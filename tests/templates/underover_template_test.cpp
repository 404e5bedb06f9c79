#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "model/tree/cinfo.h"
#include "model/settings/cunit.h"
#include "model/owntext/qjf_errors.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_underover.h"
#include "templates/layout_snapshot.h"
#include "templates/template_text_support.h"

namespace {

std::int32_t alignment(const ceq* node) {
  const auto* const align = ceq_info_as<cinfo_align>(node);
  return align != nullptr ? align->second : -1;
}

struct child_shape {
  std::int32_t kind;
  std::uint32_t subtype;
  std::uint32_t level;
};

TEST(UnderOverTemplate, FactoriesMakeTheirChildrenAndAlignment) {
  struct factory_case {
    const char* what;
    tree node;
    std::uint32_t id;
    std::vector<child_shape> children;
    bool has_alignment;
  };
  installed_doubles doubles;
  doubles.state.settings.ralign = 1;
  factory_case cases[] = {
      {"under and over", tree(ctempl_under_over_script_behaviour.create()), 21,
       {{kind_box, 0, 0}, {kind_box, 1, 1}, {kind_box, 2, 1}}, false},
      {"under", tree(ctempl_under_script_behaviour.create()), 22, {{kind_box, 0, 0}, {kind_box, 1, 1}}, true},
      {"over", tree(ctempl_over_script_behaviour.create()), 23, {{kind_box, 0, 0}, {kind_box, 2, 1}}, false},
      {"under-brace", tree(ctempl_under_behaviour.create(16)), 45, {{kind_box, 0, 0}, {kind_stretchy, 16, 0}}, true},
      {"under-bracket", tree(ctempl_under_behaviour.create(18)), 45, {{kind_box, 0, 0}, {kind_stretchy, 18, 0}}, true},
      {"under-paren", tree(ctempl_under_behaviour.create(20)), 45, {{kind_box, 0, 0}, {kind_stretchy, 20, 0}}, true},
      {"under-line", tree(ctempl_under_behaviour.create(23)), 45, {{kind_box, 0, 0}, {kind_stretchy, 23, 0}}, true},
      {"double under-line", tree(ctempl_under_behaviour.create(25)), 45, {{kind_box, 0, 0}, {kind_stretchy, 25, 0}},
       true},
  };
  for (const factory_case& c : cases) {
    ASSERT_NE(c.node, nullptr) << c.what;
    EXPECT_EQ(c.node->subtype, c.id) << c.what;
    if (c.has_alignment) {
      EXPECT_EQ(alignment(c.node.get()), 1) << c.what;
    } else {
      EXPECT_EQ(c.node->info(), nullptr) << c.what;
    }
    const ceq* child = c.node->child;
    for (const child_shape& want : c.children) {
      ASSERT_NE(child, nullptr) << c.what;
      EXPECT_EQ(child->kind, want.kind) << c.what;
      EXPECT_EQ(child->subtype, want.subtype) << c.what;
      EXPECT_EQ(child->level, want.level) << c.what;
      EXPECT_EQ(child->parent, c.node.get()) << c.what;
      child = child->next;
    }
    EXPECT_EQ(child, nullptr) << c.what;
  }
  // Only the five bar and brace codes make a bar under a slot.
  for (const std::int32_t code : {0, 15, 17, 19, 21, 22, 24, 26, -1}) {
    EXPECT_EQ(ctempl_under_behaviour.create(code), nullptr) << code;
  }
}

// A slot as its own layout left it, at the template's origin as the layout pass leaves it.
struct slot_shape {
  myrect box;
  myrect extent;
  std::int32_t baseline;
};

void shape(ceq* slot, const slot_shape& s) {
  slot->box = s.box;
  slot->extent = s.extent;
  slot->baseline = s.baseline;
  if (slot->child == nullptr) ceq_set_children(slot, ceq::create(kind_char, 0, 'x'));
}

// On the defaults at 12 pt and 100 %: limit height h = 50 % of 12 = 6, limit depth d = 0,
// minimum gap g = 1 pt = 1, one point = 1.
constexpr slot_shape main_20{{0, 0, 20, 16}, {0, 2, 20, 15}, 12};
constexpr slot_shape limit_8{{0, 0, 8, 6}, {0, 1, 8, 5}, 5};
constexpr slot_shape limit_30{{0, 0, 30, 6}, {0, 1, 30, 5}, 5};

struct stacked_case {
  const char* what;
  std::uint32_t id;
  // main, then the limits in child order
  std::vector<slot_shape> slots;
  std::vector<myrect> want;
  myrect want_box;
  std::int32_t want_baseline;
};

const ceqn_element& stacked_behaviour(std::uint32_t id) {
  switch (id) {
    case 21: return ctempl_under_over_script_behaviour;
    case 22: return ctempl_under_script_behaviour;
    default: return ctempl_over_script_behaviour;
  }
}

tree stacked(std::uint32_t id) {
  switch (id) {
    case 21: return tree(ctempl_under_over_script_behaviour.create());
    case 22: return tree(ctempl_under_script_behaviour.create());
    default: return tree(ctempl_over_script_behaviour.create());
  }
}

const stacked_case stacked_cases[] = {
    // Under: box top max(12 - 5 + 0, 15 + 1) = 16 below; centred (20 - 8) / 2 = 6.
    {"under a wide main slot", 22, {main_20, limit_8}, {{0, 0, 20, 16}, {6, 16, 14, 22}}, {0, 0, 20, 22}, 12},
    {"wide under limit", 22, {main_20, limit_30}, {{5, 0, 25, 16}, {0, 16, 30, 22}}, {0, 0, 30, 22}, 12},
    // Over: the main slot moves down max(5 - 12 + 6, 1 + 5) = 6.
    {"over a wide main slot", 23, {main_20, limit_8}, {{0, 6, 20, 22}, {6, 0, 14, 6}}, {0, 0, 20, 22}, 18},
    {"wide over limit", 23, {main_20, limit_30}, {{5, 6, 25, 22}, {0, 0, 30, 6}}, {0, 0, 30, 22}, 18},
    // Both: main down max(-1, 5 + 1) = 6; under down 6 + max(7, 15 + 1) = 22.
    {"main widest", 21, {main_20, limit_8, limit_8}, {{0, 6, 20, 22}, {6, 22, 14, 28}, {6, 0, 14, 6}},
     {0, 0, 20, 28}, 18},
    {"under widest", 21, {main_20, limit_30, limit_8}, {{5, 6, 25, 22}, {0, 22, 30, 28}, {11, 0, 19, 6}},
     {0, 0, 30, 28}, 18},
    {"over widest", 21, {main_20, limit_8, limit_30}, {{5, 6, 25, 22}, {11, 22, 19, 28}, {0, 0, 30, 6}},
     {0, 0, 30, 28}, 18},
    {"under and over equal", 21, {main_20, limit_30, limit_30}, {{5, 6, 25, 22}, {0, 22, 30, 28}, {0, 0, 30, 6}},
     {0, 0, 30, 28}, 18},
};

class UnderOverLayout : public testing::Test {
 protected:
  ceqn eqn{nullptr};
};

TEST_F(UnderOverLayout, StacksLimitsCentredOnTheWidest) {
  for (const stacked_case& c : stacked_cases) {
    for (int pass = 0; pass < 2; ++pass) {
      const tree node = stacked(c.id);
      ceq* slot = node->child;
      for (const slot_shape& s : c.slots) {
        shape(slot, s);
        slot = slot->next;
      }
      stacked_behaviour(c.id).layout(eqn, node.get());
      if (pass == 1) {
        // Laid out again from the origin, as the layout pass would, it lands in the same place.
        for (ceq* child = node->child; child != nullptr; child = child->next) {
          child->box.offset(-child->box.left, -child->box.top);
        }
        stacked_behaviour(c.id).layout(eqn, node.get());
      }
      slot = node->child;
      for (const myrect& want : c.want) {
        EXPECT_EQ(slot->box, want) << c.what << " pass " << pass;
        slot = slot->next;
      }
      EXPECT_EQ(node->box, c.want_box) << c.what;
      EXPECT_EQ(node->baseline, c.want_baseline) << c.what;
      EXPECT_FLOAT_EQ(node->text().size(), 12.0f) << c.what;
    }
  }
}

TEST_F(UnderOverLayout, AnUnderLimitWithLinesStandsOnItsFirstLine) {
  const tree node(ctempl_under_script_behaviour.create());
  shape(node->child, main_20);
  ceq_delete(node->child->next);
  ceq* const lines = ceq_append_siblings(node->child, celem_multibox::create(1, 0));
  ceq* const first = ceq_set_children(lines, celem_box::create(1, 1));
  first->box.set(0, 0, 8, 10);
  first->baseline = 3;
  lines->box.set(0, 0, 8, 22);
  lines->extent.set(0, 0, 8, 22);
  lines->baseline = 15;
  // Limit depth 30 % of 12 = 3.6 -> 3: the box top one point below the main slot's ink,
  // max(12 - 3 + 3, 15 + 1) = 16.
  eqn.set_spacing(11, cunit(cunit::percent, 30.0f));
  ctempl_under_script_behaviour.layout(eqn, node.get());
  EXPECT_EQ(lines->box.top, 16);
  // Limit depth 36: the first line's baseline 36 below the main slot's, max(12 - 3 + 36, 16) =
  // 45 (33 by the multi-line box's own baseline).
  eqn.set_spacing(11, cunit(cunit::percent, 300.0f));
  lines->box.offset(0, -lines->box.top);
  ctempl_under_script_behaviour.layout(eqn, node.get());
  EXPECT_EQ(lines->box.top, 45);
}

// Bars under a slot at 12 pt and 100 %: depth 25 % of 12 = 3, line thickness 0.35 pt -> 1 at
// least, minimum width 50 % of 12 = 6, overhangs 3 % of 12 = 0.36 -> 0, nested gap 3.
struct bar_case {
  const char* what;
  std::int32_t code;
  slot_shape main;
  myrect want_main;
  myrect want_symbol;
  myrect want_box;
  std::int32_t want_baseline;
};

const bar_case bar_cases[] = {
    // Line 20 x 1 with baseline 1: top max(12 + 3 - 1, 15 + 1) = 16.
    {"line", 23, main_20, {0, 0, 20, 16}, {0, 16, 20, 17}, {0, 0, 20, 17}, 12},
    // Double line: height 1 + 2 * 1, baseline 1 + 1 + 1; top max(12 + 3 - 3, 16) = 16.
    {"double line", 25, main_20, {0, 0, 20, 16}, {0, 16, 20, 19}, {0, 0, 20, 19}, 12},
    // An empty slot 5 wide: the line is widened to the least width 6 (overhangs grow by 1 / 2 =
    // 0); its top at max(10 + 3 - 1, 11 + 1) = 12.
    {"line under an empty slot", 23, {{0, 0, 5, 12}, {1, 0, 5, 11}, 10}, {0, 0, 5, 12}, {0, 12, 6, 13},
     {0, 0, 6, 13}, 10},
    // A deep slot: top max(20 + 3 - 1, 28 + 1) = 29.
    {"line under a deep slot", 23, {{0, 0, 20, 30}, {0, 2, 20, 28}, 20}, {0, 0, 20, 30}, {0, 29, 20, 30},
     {0, 0, 20, 30}, 20},
};

ceq* symbol_of(const tree& node) { return node->child->next; }

TEST_F(UnderOverLayout, BarsStandBelowTheSlotsInk) {
  for (const bar_case& c : bar_cases) {
    const tree node(ctempl_under_behaviour.create(c.code));
    shape(node->child, c.main);
    ctempl_under_behaviour.layout(eqn, node.get());
    EXPECT_EQ(node->child->box, c.want_main) << c.what;
    EXPECT_EQ(symbol_of(node)->box, c.want_symbol) << c.what;
    EXPECT_EQ(node->box, c.want_box) << c.what;
    EXPECT_EQ(node->baseline, c.want_baseline) << c.what;
  }
}

TEST_F(UnderOverLayout, BracesAreSizedToTheSlotAndStandBelowItsInk) {
  for (const std::int32_t code : {16, 18, 20}) {
    const tree node(ctempl_under_behaviour.create(code));
    shape(node->child, main_20);
    ctempl_under_behaviour.layout(eqn, node.get());
    const ceq* const symbol = symbol_of(node);
    // As wide as the slot (no overhangs at 12 pt), its top below the slot's ink bottom or its
    // baseline 3 below the slot's, whichever is lower.
    EXPECT_EQ(symbol->box.left, 0) << code;
    EXPECT_EQ(symbol->box.width(), 20) << code;
    EXPECT_GT(symbol->box.height(), 0) << code;
    EXPECT_EQ(symbol->box.top, std::max(12 + 3 - symbol->baseline, 16)) << code;
    EXPECT_EQ(node->box.bottom, symbol->box.bottom) << code;
  }
}

TEST_F(UnderOverLayout, NarrowSymbolsGrowEquallyAndOverhangsStayInside) {
  // Least width 200 % of 12 = 24 under a slot 20 wide: each overhang grows by 2; the line
  // would start 2 left of the slot, so both move right by 2.
  eqn.set_spacing(71, cunit(cunit::percent, 200.0f));
  const tree node(ctempl_under_behaviour.create(23));
  shape(node->child, main_20);
  ctempl_under_behaviour.layout(eqn, node.get());
  EXPECT_EQ(node->child->box, myrect(2, 0, 22, 16));
  EXPECT_EQ(symbol_of(node)->box, myrect(0, 16, 24, 17));

  // Overhangs 1 pt left and 3 pt right: the line is 24 wide and reaches 1 left of the slot,
  // moved right of its centred place by (3 - 1) / 2.
  eqn.set_spacing(71, cunit(cunit::percent, 50.0f));
  eqn.set_spacing(73, cunit(cunit::pt, 1.0f));
  eqn.set_spacing(105, cunit(cunit::pt, 3.0f));
  const tree skewed(ctempl_under_behaviour.create(23));
  shape(skewed->child, main_20);
  ctempl_under_behaviour.layout(eqn, skewed.get());
  EXPECT_EQ(skewed->child->box, myrect(1, 0, 21, 16));
  EXPECT_EQ(symbol_of(skewed)->box, myrect(0, 16, 24, 17));
}

TEST_F(UnderOverLayout, BoldLinesAreThickerByTheAdjustment) {
  eqn.set_spacing(35, cunit(cunit::pt, 5.0f));
  for (const bool bold : {false, true}) {
    const tree node(ctempl_under_behaviour.create(23));
    shape(node->child, main_20);
    if (bold) {
      mychar changed = symbol_of(node)->text();
      changed.style = myfont::style_bold;
      symbol_of(node)->set_text(changed);
    }
    ctempl_under_behaviour.layout(eqn, node.get());
    // 5, or 5 * 1.2 = 6 when bold.
    EXPECT_EQ(symbol_of(node)->box.height(), bold ? 6 : 5) << bold;
  }
}

TEST_F(UnderOverLayout, NestedBarsKeepTheirBaselinesApart) {
  // The slot holds a bar template whose line's baseline lies at 0 + 16 + 1 = 17: the outer
  // line's baseline goes 25 % of 12 = 3 below it, top 20 - 1 = 19 (18 below the ink alone).
  const tree node(ctempl_under_behaviour.create(23));
  ceq* const inner = ceq_set_children(node->child, ctempl_under_behaviour.create(23));
  inner->box.set(0, 0, 20, 17);
  inner->extent.set(0, 2, 20, 17);
  inner->child->box.set(0, 0, 20, 16);
  inner->child->next->box.set(0, 16, 20, 17);
  inner->child->next->baseline = 1;
  node->child->box.set(0, 0, 20, 17);
  node->child->extent.set(0, 2, 20, 17);
  node->child->baseline = 12;
  ctempl_under_behaviour.layout(eqn, node.get());
  EXPECT_EQ(symbol_of(node)->box, myrect(0, 19, 20, 20));

  eqn.set_spacing(125, cunit(cunit::percent, 0.0f));
  node->child->next->box.offset(0, -node->child->next->box.top);
  ctempl_under_behaviour.layout(eqn, node.get());
  EXPECT_EQ(symbol_of(node)->box, myrect(0, 18, 20, 19));
}

TEST_F(UnderOverLayout, BarAlignmentPicksTheBaseline) {
  // Under the deep slot the template is 20 x 30. Centre: 30 / 2 - (10 + 2) / 2 + 10 = 19 with
  // the template's own font (ascent 10, descent 2 at 12 pt). Bottom: the lowest Full-size
  // baseline inside the slot, 25.
  struct align_case {
    std::int32_t align;
    std::int32_t want;
  };
  for (const align_case c : {align_case{0, 20}, align_case{1, 19}, align_case{2, 25}}) {
    const tree node(ctempl_under_behaviour.create(23));
    ceq_info_as<cinfo_align>(node.get())->second = c.align;
    ceq* const inner = ceq_set_children(node->child, celem_box::create(0, 0));
    inner->box.set(0, 0, 10, 26);
    inner->baseline = 25;
    node->child->box.set(0, 0, 20, 30);
    node->child->extent.set(0, 2, 20, 28);
    node->child->baseline = 20;
    ctempl_under_behaviour.layout(eqn, node.get());
    EXPECT_EQ(node->baseline, c.want) << c.align;
  }
}

TEST_F(UnderOverLayout, MissingChildrenChangeNothing) {
  for (const std::uint32_t id : {21u, 22u, 23u, 45u}) {
    const tree bare(ceq::create(kind_template, id, 0));
    bare->box.set(1, 2, 3, 4);
    ceq_set_children(bare.get(), celem_box::create(0, 0));
    if (id == 21) ceq_append_siblings(bare->child, celem_box::create(1, 1));
    switch (id) {
      case 21: ctempl_under_over_script_behaviour.layout(eqn, bare.get()); break;
      case 22: ctempl_under_script_behaviour.layout(eqn, bare.get()); break;
      case 23: ctempl_over_script_behaviour.layout(eqn, bare.get()); break;
      default: ctempl_under_behaviour.layout(eqn, bare.get()); break;
    }
    EXPECT_EQ(bare->box, myrect(1, 2, 3, 4)) << id;
  }
}

std::vector<placed> laid_out(ceqn& eqn, int passes) {
  content_reader input(
      R"(\B{\T(21){\B{\C(x)}\B{\C(a)}\B{\C(b)}}\T(22,1){\B{\T(45){\B{\C(y)}\V(16)}}\B{}})"
      R"(\T(23){\B{}\B{\C(n)}}\T(45,2){\B{\T(45){\B{\C(z)}\V(23)}}\V(25)}})");
  eqn.set_root(input.read());
  for (int i = 0; i < passes; ++i) eqn.relayout(eqn.root());
  std::vector<placed> boxes;
  collect_placed(eqn.root(), boxes);
  return boxes;
}

TEST(UnderOverFullLayout, DependsOnNothingLeftFromTheLastOne) {
  ceqn once(nullptr);
  ceqn twice(nullptr);
  const std::vector<placed> first = laid_out(once, 1);
  EXPECT_EQ(laid_out(twice, 2), first);
  ASSERT_FALSE(first.empty());
  EXPECT_GT(first[0].box.width(), 0);
}

TEST(UnderOverText, AlignmentArgumentIsReadFromExactlyTwoItems) {
  struct text_case {
    const char* text;
    std::int32_t alignment;
    const char* written;
  };
  const text_case cases[] = {
      {R"(\T(22,2){\B{}\B{}})", 2, R"(\T(22,2){\B{}\B{}})"},
      {R"(\T(22){\B{}\B{}})", 0, R"(\T(22){\B{}\B{}})"},
      {R"(\T(22,1,5){\B{}\B{}})", 0, R"(\T(22){\B{}\B{}})"},
      {R"(\T(45,0){\B{}\V(23)})", 0, R"(\T(45){\B{}\V(23)})"},
      {R"(\T(45){\B{}\V(16)})", 0, R"(\T(45){\B{}\V(16)})"},
      // An over script read from text owns an alignment record, written when not 0.
      {R"(\T(23){\B{}\B{}})", 0, R"(\T(23){\B{}\B{}})"},
      {R"(\T(23,1){\B{}\B{}})", 1, R"(\T(23,1){\B{}\B{}})"},
      {R"(\T(21){\B{}\B{}\B{}})", -1, R"(\T(21){\B{}\B{}\B{}})"},
  };
  for (const text_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read();
    ASSERT_NE(node, nullptr) << c.text;
    EXPECT_EQ(alignment(node.get()), c.alignment) << c.text;
    EXPECT_EQ(written(node.get()), c.written) << c.text;
  }
}

TEST(UnderOverText, SlotsAreReadAtTheirLevelsAndRoles) {
  content_reader input(R"(\T(21){\B{}\B{}\B{}})");
  const tree both = input.read(1);
  ASSERT_NE(both, nullptr);
  const std::uint32_t roles[] = {0, 1, 2};
  const std::uint32_t levels[] = {1, 2, 2};
  const ceq* slot = both->child;
  for (int i = 0; i < 3; ++i, slot = slot->next) {
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->subtype, roles[i]) << i;
    EXPECT_EQ(slot->level, levels[i]) << i;
  }
  // Stored files give an over limit the under limit's role.
  content_reader over(R"(\T(23){\B{}\B{}})");
  const tree node = over.read();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->child->next->subtype, 1u);
  EXPECT_EQ(node->child->next->level, 1u);
}

TEST(UnderOverText, MalformedBodiesFailWithTheSyntaxError) {
  const char* const cases[] = {
      R"(\T(45){\B{}})",             // no symbol
      R"(\T(45){\B{}\V(69)})",       // a symbol of no known class
      R"(\T(45){\B{}\B{}})",         // a slot where the symbol belongs
      R"(\T(45,x){\B{}\V(23)})",     // an alignment that is no number
      R"(\T(21){\B{}\B{}})",         // no over limit
      R"(\T(22){\B{}\V(23)})",       // a symbol where the limit belongs
      R"(\T(23){\X{}\B{}})",         // another command word
      R"(\T(22)\B{}\B{}})",          // no "{"
      R"(\T(21){\B{}\B{}\B{})",      // no "}"
      R"(\T(23){\B{}\B{}\B{}})",     // a slot too many
  };
  for (const char* text : cases) {
    content_reader input(text);
    unsigned long code = 0;
    try {
      input.read();
    } catch (unsigned long thrown) {
      code = thrown;
    }
    EXPECT_EQ(code, qjf_error_syntax) << text;
  }
}

}  // namespace
