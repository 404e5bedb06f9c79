#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "model/tree/cinfo.h"
#include "model/owntext/qjf_errors.h"
#include "model/tree/template_ids.h"
#include "platform/platform_doubles.h"
#include "templates/ctempl_root.h"
#include "templates/layout_snapshot.h"
#include "templates/template_text_support.h"

namespace {

const ctempl_root& root_behaviour(std::uint32_t id) {
  switch (id) {
    case 11: return ctempl_sqrt_behaviour;
    case 12: return ctempl_root_of_behaviour;
    case 61: return ctempl_rsqrt_behaviour;
    default: return ctempl_rroot_of_behaviour;
  }
}

std::int32_t alignment(const ceq* node) {
  const auto* const align = ceq_info_as<cinfo_align>(node);
  return align != nullptr ? align->second : -1;
}

TEST(RootTemplate, FactoriesMakeRadicandIndexAndSignWithTheGlobalAlignment) {
  struct factory_case {
    std::uint32_t id;
    bool with_index;
    std::uint32_t sign_code;
  };
  const factory_case cases[] = {{11, false, 0}, {12, true, 0}, {61, false, 62}, {62, true, 62}};
  for (const int ralign : {0, 2}) {
    installed_doubles doubles;
    doubles.state.settings.ralign = ralign;
    for (const factory_case& c : cases) {
      const tree node(root_behaviour(c.id).create());
      ASSERT_NE(node, nullptr) << c.id;
      EXPECT_EQ(node->subtype, c.id);
      EXPECT_EQ(alignment(node.get()), ralign) << c.id;
      const ceq* const radicand = node->child;
      ASSERT_NE(radicand, nullptr);
      EXPECT_EQ(radicand->kind, kind_box) << c.id;
      EXPECT_EQ(radicand->subtype, 0u) << c.id;
      EXPECT_EQ(radicand->level, 0u) << c.id;
      const ceq* sign = radicand->next;
      if (c.with_index) {
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->kind, kind_box) << c.id;
        EXPECT_EQ(sign->subtype, 1u) << c.id;
        EXPECT_EQ(sign->level, 1u) << c.id;
        sign = sign->next;
      }
      ASSERT_NE(sign, nullptr) << c.id;
      EXPECT_EQ(sign->kind, kind_stretchy) << c.id;
      EXPECT_EQ(sign->subtype, c.sign_code) << c.id;
      EXPECT_EQ(sign->next, nullptr) << c.id;
      EXPECT_EQ(sign->parent, node.get()) << c.id;
    }
  }
}

// A slot as its own layout left it, at the template's origin as the layout pass leaves it.
void set_slot(ceq* slot, myrect box, myrect extent, std::int32_t baseline) {
  slot->box = box;
  slot->extent = extent;
  slot->baseline = baseline;
}

// The slots of the layout cases, measured on the defaults at 12 pt and 100 %.
struct slot_shape {
  myrect box;
  myrect extent;
  std::int32_t baseline;
  bool filled;
};
// An empty Full-size slot: 5 x 12, baseline 10 (ascent 85 % of 12 = 10.2).
constexpr slot_shape empty_full{{0, 0, 5, 12}, {1, 0, 5, 11}, 10, false};
constexpr slot_shape content_16{{0, 0, 20, 16}, {0, 2, 20, 15}, 12, true};
constexpr slot_shape content_20{{0, 0, 20, 20}, {0, 2, 20, 19}, 14, true};
// Indexes: an empty Subscript-size slot, a wide one and a tall one.
constexpr slot_shape empty_index{{0, 0, 2, 6}, {1, 0, 2, 5}, 5, false};
constexpr slot_shape wide_index{{0, 0, 10, 6}, {0, 0, 10, 5}, 5, true};
constexpr slot_shape tall_index{{0, 0, 10, 20}, {0, 0, 10, 18}, 15, true};

void shape_slot(ceq* slot, const slot_shape& shape) {
  set_slot(slot, shape.box, shape.extent, shape.baseline);
  if (shape.filled && slot->child == nullptr) ceq_set_children(slot, ceq::create(kind_char, 0, 'x'));
}

// Sign geometry by the radical's size routine on the defaults at 12 pt (sign gap 1, overhang 1,
// least height 11 and depth 2, minimum field 6, slope 0.53 of 12 plus 0.265 per unit of radicand
// height over 12):
//   empty radicand: widened to 6, sign 14 x 14 with baseline 12, radicand at (7, 2);
//   16 high: sign 29 x 15, baseline 12, radicand at (8, 0); 20 high: sign 30 x 19, radicand at (9, 0).
// For the index: gv = 15 % of 12 = 1.8 -> 2, gh = 0; tail part a = 0.16 of 12, widening by
// 0.08 per unit of sign height over 12, so X = 2.08 for a sign 14 high and 2.48 for 19; the notch
// lies 0.35 of the sign's height above its bottom (9.1 below the top of a sign 14 high, 12.35
// of one 19 high).
struct layout_case {
  const char* what;
  std::uint32_t id;
  slot_shape radicand;
  slot_shape index;
  myrect want_radicand;
  myrect want_index;
  myrect want_sign;
  myrect want_box;
  std::int32_t want_baseline;
};

const layout_case layout_cases[] = {
    {"square root, empty radicand", 11, empty_full, {}, {7, 2, 13, 14}, {}, {0, 0, 14, 14}, {0, 0, 14, 14}, 12},
    {"square root with content", 11, content_16, {}, {8, 0, 28, 16}, {}, {0, 0, 29, 15}, {0, 0, 29, 16}, 12},
    // The mirrored sign keeps the radicand one overhang from its left edge.
    {"right square root, empty", 61, empty_full, {}, {1, 2, 7, 14}, {}, {0, 0, 14, 14}, {0, 0, 14, 14}, 12},
    {"right square root with content", 61, content_16, {}, {1, 0, 21, 16}, {}, {0, 0, 29, 15}, {0, 0, 29, 16}, 12},
    // trunc(2 + 0 - 2.08) = 0: nothing moves sideways; ink bottom 5 + 2 - 9.1 -> the index
    // moves down 2.
    {"root, empty index", 12, empty_full, empty_index, {7, 2, 13, 14}, {0, 2, 2, 8}, {0, 0, 14, 14},
     {0, 0, 14, 14}, 12},
    // trunc(10 - 2.08) = 7: sign and radicand move right instead of the index hanging out left.
    {"root, index wider than the tail", 12, empty_full, wide_index, {14, 2, 20, 14}, {0, 2, 10, 8},
     {7, 0, 21, 14}, {0, 0, 21, 14}, 12},
    // 18 + 2 - 9.1 -> sign and radicand move down 10 below the index's ink.
    {"root, tall index", 12, empty_full, tall_index, {14, 12, 20, 24}, {0, 0, 10, 20}, {7, 10, 21, 24},
     {0, 0, 21, 24}, 22},
    // 20 > 1.3 * 12 raises the gap: trunc(2 + (20 / 12 - 1) * 2 * 2) = 4; trunc(10 - 2.48) = 7;
    // 5 + 4 - 12.35 -> the index moves down 3 (5 without the raise).
    {"root over a tall radicand", 12, content_20, wide_index, {16, 0, 36, 20}, {0, 3, 10, 9}, {7, 0, 37, 19},
     {0, 0, 37, 20}, 14},
    // The index starts trunc(14 + 0 - 2.08) = 11 right, past the mirrored sign's notch.
    {"right root", 62, empty_full, wide_index, {1, 2, 7, 14}, {11, 2, 21, 8}, {0, 0, 14, 14}, {0, 0, 21, 14}, 12},
};

class RootLayout : public testing::Test {
 protected:
  ceqn eqn{nullptr};
};

bool has_index(std::uint32_t id) { return id == 12 || id == 62; }

tree shaped_root(const layout_case& c) {
  tree node(root_behaviour(c.id).create());
  shape_slot(node->child, c.radicand);
  if (has_index(c.id)) shape_slot(node->child->next, c.index);
  return node;
}

ceq* sign_of(ceq* node) {
  ceq* last = node->child;
  while (last->next != nullptr) last = last->next;
  return last;
}

TEST_F(RootLayout, PlacesRadicandIndexAndSign) {
  for (const layout_case& c : layout_cases) {
    const tree node = shaped_root(c);
    root_behaviour(c.id).layout(eqn, node.get());
    EXPECT_EQ(node->child->box, c.want_radicand) << c.what;
    if (has_index(c.id)) {
      EXPECT_EQ(node->child->next->box, c.want_index) << c.what;
    }
    EXPECT_EQ(sign_of(node.get())->box, c.want_sign) << c.what;
    EXPECT_EQ(node->box, c.want_box) << c.what;
    EXPECT_EQ(node->baseline, c.want_baseline) << c.what;
  }
}

// The index is placed from the sign just sized, never from the template's box as an earlier
// layout left it.
TEST_F(RootLayout, ASecondLayoutGivesTheSameBoxes) {
  for (const layout_case& c : layout_cases) {
    const tree node = shaped_root(c);
    root_behaviour(c.id).layout(eqn, node.get());
    // As the layout pass does: every child back at the origin, the template's box as it was.
    for (ceq* child = node->child; child != nullptr; child = child->next) {
      child->box.offset(-child->box.left, -child->box.top);
    }
    root_behaviour(c.id).layout(eqn, node.get());
    EXPECT_EQ(node->box, c.want_box) << c.what;
    EXPECT_EQ(node->child->box, c.want_radicand) << c.what;
    if (has_index(c.id)) {
      EXPECT_EQ(node->child->next->box, c.want_index) << c.what;
    }
    EXPECT_EQ(sign_of(node.get())->box, c.want_sign) << c.what;
  }
}

TEST_F(RootLayout, AlignmentPicksTheBaseline) {
  // The square root with content: sign (0, 0, 29, 15), radicand at top 0 with baseline 12.
  // Centre: the sign's middle (the root's own font is never measured). Bottom: the lowest
  // baseline at the radicand's level inside it, here a Full-size box with its baseline at 14.
  struct align_case {
    std::int32_t align;
    std::int32_t want;
  };
  for (const align_case c : {align_case{0, 12}, align_case{1, 7}, align_case{2, 14}, align_case{7, 12}}) {
    const tree node(ctempl_sqrt_behaviour.create());
    ceq_info_as<cinfo_align>(node.get())->second = c.align;
    ceq* const inner = ceq_set_children(node->child, celem_box::create(0, 0));
    set_slot(inner, {0, 0, 20, 16}, {0, 2, 20, 15}, 14);
    set_slot(node->child, content_16.box, content_16.extent, content_16.baseline);
    ctempl_sqrt_behaviour.layout(eqn, node.get());
    EXPECT_EQ(node->baseline, c.want) << c.align;
  }
}

TEST_F(RootLayout, NullTemplateIsIgnored) { EXPECT_NO_FATAL_FAILURE(ctempl_root_of_behaviour.layout(eqn, nullptr)); }

#ifndef NDEBUG
// Every reader builds a root with its sign; a root without one is a broken tree, not input.
TEST_F(RootLayout, MissingSignIsABrokenTree) {
  const tree bare(ceq::create(kind_template, template_root_of, 0));
  ceq_set_children(bare.get(), celem_box::create(0, 0));
  ceq_append_siblings(bare->child, celem_box::create(1, 1));
  EXPECT_DEATH(ctempl_root_of_behaviour.layout(eqn, bare.get()), "NEVER\\(sign == nullptr\\)");
  const tree empty(ceq::create(kind_template, template_sqrt, 0));
  EXPECT_DEATH(ctempl_sqrt_behaviour.layout(eqn, empty.get()), "NEVER\\(radicand == nullptr\\)");
}
#endif

// Every root, nested, laid out in full by the equation.
std::vector<placed> laid_out(ceqn& eqn, int passes) {
  content_reader input(
      R"(\T(12,0){\B{\T(11,1){\B{\C(x)}\V(0)}}\B{\C(3)}\V(0)}\T(62,2){\B{\T(61,0){\B{}\V(62)}}\B{\C(n)}\V(62)})");
  eqn.set_root(celem_box::create(0, 0));
  ceq* const root = eqn.root();
  ceq_set_children(root, input.read());
  ceq_append_siblings(root->child, input.read());
  for (int i = 0; i < passes; ++i) eqn.relayout(root);
  std::vector<placed> boxes;
  collect_placed(root, boxes);
  return boxes;
}

TEST(RootFullLayout, DependsOnNothingLeftFromTheLastOne) {
  ceqn once(nullptr);
  ceqn twice(nullptr);
  const std::vector<placed> first = laid_out(once, 1);
  EXPECT_EQ(laid_out(twice, 2), first);
  ASSERT_FALSE(first.empty());
  EXPECT_GT(first[0].box.width(), 0);
}

TEST(RootText, ReadsSlotsSignAndAlignmentAndWritesThemBack) {
  content_reader input(R"(\T(12,2){\B{\C(x)}\B{\C(3)}\V(0)})");
  const tree node = input.read(0);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(alignment(node.get()), 2);
  ASSERT_NE(node->child->next, nullptr);
  const ceq* const index = node->child->next;
  EXPECT_EQ(index->level, 1u);  // the script level of the root's
  EXPECT_EQ(index->subtype, 2u);  // the role stored files give an index
  ASSERT_NE(index->next, nullptr);
  EXPECT_EQ(index->next->kind, kind_stretchy);
  EXPECT_EQ(written(node.get()), R"(\T(12,2){\B{\C(x)}\B{\C(3)}\V(0)})");

  // A new root always writes its alignment.
  const tree made(ctempl_rsqrt_behaviour.create());
  EXPECT_EQ(written(made.get()), R"(\T(61,0){\B{}\V(62)})");
}

TEST(RootText, MalformedRootsFailWithTheSyntaxError) {
  const char* const cases[] = {
      R"(\T(11){\B{}\V(0)})",          // one argument item
      R"(\T(11,x){\B{}\V(0)})",        // an alignment that is no number
      R"(\T(11,0){\B{}})",             // no sign
      R"(\T(11,0){\B{}\B{}})",         // a slot where the sign belongs
      R"(\T(11,0){\B{}\V(69)})",       // a sign of no known class
      R"(\T(12,0){\B{}\V(0)})",        // no index
      R"(\T(11,0)\B{}\V(0)})",         // no "{"
      R"(\T(11,0){\B{}\V(0))",         // no "}"
      R"(\T(62,0){\B{}\B{}\V(62)\B{}})",  // something more before "}"
      R"(\T(61,0){\X{}\V(62)})",       // another command word for the radicand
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
