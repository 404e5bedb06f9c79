/*
 * Checks the geometry helpers on plain numbers and small hand-built trees: scaling to the view
 * rate, absolute and bounding rectangles, bars and fences in a row, polygon and ellipse shapes,
 * and widths of spaces. No layout pass runs; the tests set box, extent and baseline themselves,
 * mostly through placed. A box is given in its parent's coordinates and an extent relative to the
 * node's own box, which the expected sums rely on. Trees are built from the inside out by moving
 * owners into box_of, so raw child pointers are good only while the outermost owner lives.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "model/tree/ceq.h"
#include "model/ceq_tree_fixture.h"
#include "model/elements/geometry_rects.h"
#include "model/elements/geometry_rows.h"
#include "model/elements/geometry_shapes.h"
#include "model/tree/nudge_list.h"
#include "model/elements/space_width.h"
#include "model/settings/view_scale.h"

namespace {

using ceq_test::owned_tree;
using ceq_test::box_of;
using ceq_test::make;
using ceq_test::make_box;
using ceq_test::make_char;
using ceq_test::template_of;

// Takes the tree over and hands it back, so that calls can nest inside box_of.
owned_tree placed(owned_tree node, myrect box, myrect extent = {}) {
  node->box = box;
  node->extent = extent;
  return node;
}

TEST(ViewScale, NudgesScaleFromRate3200RoundingHalfUp) {
  struct nudge_case {
    std::int32_t stored;
    std::uint32_t rate;
    int units;
  };
  // The result is stored * rate / 3200 with halves going up, towards plus infinity: 48 at 100 is
  // 1.5 and gives 2, -48 is -1.5 and gives -1, and 100 at 200 is 6.25 and gives 6.
  const nudge_case cases[] = {
      {32, 100, 1},  {32, 3200, 32}, {16, 100, 1},  // 0.5 rounds up
      {15, 100, 0},  {48, 100, 2},   {-32, 100, -1}, {-16, 100, 0},  // -0.5 rounds up to 0
      {-17, 100, -1}, {-48, 100, -1}, {-64, 3200, -64}, {100, 200, 6}, {0, 400, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scale_nudge(c.stored, c.rate), c.units) << c.stored << " at " << c.rate;
  }
}

TEST(ViewScale, LengthsToPointsAndViewUnits) {
  EXPECT_FLOAT_EQ(to_points(cunit(cunit::percent, 50.0f), 12.0f), 6.0f);
  EXPECT_FLOAT_EQ(to_points(cunit(cunit::in, 1.0f), 12.0f), 72.0f);
  EXPECT_FLOAT_EQ(scale_to_view(12.0f, 150), 18.0f);
  // One pica is 12 points, doubled at rate 200; the base size of 0 plays no part, since only a
  // percentage needs one.
  EXPECT_FLOAT_EQ(cunit_to_view(cunit(cunit::pc, 1.0f), 0.0f, 200), 24.0f);
  EXPECT_FLOAT_EQ(scale_by_full_size(6.0f, 24.0f, 12.0f), 12.0f);
}

TEST(GeometryRects, AbsoluteBoxAddsEveryAncestorOrigin) {
  owned_tree slot = placed(box_of(placed(make_char('x'), {2, 3, 10, 20}, {0, -1, 8, 18})), {5, 7, 30, 40});
  ceq* const chr = slot->child;
  const owned_tree row = placed(box_of(std::move(slot)), {100, 200, 300, 400});
  myrect box;
  myrect extent;
  absolute_rects(chr, box, extent);
  // The origins add up to 2 + 5 + 100 = 107 and 3 + 7 + 200 = 210, and the char keeps its size of
  // 8 by 17. The extent comes back unshifted, still relative to the box.
  EXPECT_EQ(box, myrect(107, 210, 115, 227));
  EXPECT_EQ(extent, myrect(0, -1, 8, 18));

  myrect untouched(1, 1, 1, 1);
  // A null node leaves the outputs as they were, whereas bounding_rects and sibling_run_rects
  // reset them to empty.
  absolute_rects(nullptr, untouched, untouched);
  EXPECT_EQ(untouched, myrect(1, 1, 1, 1));
}

TEST(GeometryRects, NudgesOfTheNodeAndItsAncestorsFollowTheViewRate) {
  owned_tree chr_owner = placed(make_char('x'), {0, 0, 10, 10});
  ceq* const chr = chr_owner.get();
  chr->set_nudge(mypoint(32, 0));
  owned_tree slot = placed(box_of(std::move(chr_owner)), {0, 0, 10, 10});
  slot->set_nudge(mypoint(0, -64));
  const owned_tree row = box_of(std::move(slot));
  struct rate_case {
    std::uint32_t rate;
    myrect box;
  };
  // The char's nudge moves x and its parent's moves y. At rate 50 they are 32 * 50 / 3200 = 0.5,
  // which rounds up to 1, and -64 * 50 / 3200 = -1.
  const rate_case cases[] = {{100, {1, -2, 11, 8}}, {3200, {32, -64, 42, -54}}, {50, {1, -1, 11, 9}}};
  for (const auto& c : cases) {
    myrect box;
    myrect extent;
    absolute_rects_nudged(chr, c.rate, box, extent);
    EXPECT_EQ(box, c.box) << c.rate;
  }
}

TEST(GeometryRects, BoundingRectsGrowWithNudgedNodes) {
  const owned_tree root =
      placed(box_of(placed(make_char('x'), {10, 0, 20, 10}, {0, -2, 10, 12})), {0, 0, 30, 10}, {0, -2, 30, 12});
  ceq* const chr = root->child;
  ceqn_nudge_list nudges;
  myrect box;
  myrect extent;
  bounding_rects(root.get(), nudges, 100, box, extent);
  EXPECT_EQ(box, myrect(0, 0, 30, 10));
  EXPECT_EQ(extent, myrect(0, -2, 30, 12));

  chr->set_nudge(mypoint(32 * 15, 32 * 4));  // 15 right and 4 down at rate 100
  nudges.add(chr);
  bounding_rects(root.get(), nudges, 100, box, extent);
  // The nudged char covers 25 to 35 across and 4 to 14 down, which widens the root's box of 30 by
  // 10 to 35 by 14. Its extent then runs from 4 - 2 = 2 to 4 + 12 = 16, so only the bottom and
  // right of the root's extent grow.
  EXPECT_EQ(box, myrect(0, 0, 35, 14));
  EXPECT_EQ(extent, myrect(0, -2, 35, 16));

  bounding_rects(nullptr, nudges, 100, box, extent);
  EXPECT_EQ(box, myrect());
  EXPECT_EQ(extent, myrect());
  nudges.remove(chr);
}

TEST(GeometryRects, SiblingRunCoversTheNodesBetweenInEitherOrder) {
  const owned_tree row = placed(box_of(placed(make_char('a'), {0, 5, 10, 15}, {0, 0, 10, 10}),
                                       placed(make_char('b'), {10, 0, 20, 20}, {0, -3, 10, 20}),
                                       placed(make_char('c'), {20, 5, 30, 15}, {0, 0, 10, 10}),
                                       placed(make_char('d'), {30, 5, 40, 15}, {0, 0, 10, 10})),
                                {100, 0, 140, 20});
  ceq* const a = row->child;
  ceq* const c = a->next->next;
  // The node between the ends counts: b starts at 0 and its extent reaches -3, while a and c both
  // start at 5. The node d stays out, so the right edge is 100 + 30 and not 140.
  for (const auto& [from, to] : {std::pair{a, c}, std::pair{c, a}}) {
    myrect box;
    myrect extent;
    sibling_run_rects(from, to, 100, box, extent);
    EXPECT_EQ(box, myrect(100, 0, 130, 20));
    EXPECT_EQ(extent, myrect(100, -3, 130, 20));
  }

  const owned_tree other = box_of(make_char('z'));
  myrect box(1, 1, 1, 1);
  myrect extent(1, 1, 1, 1);
  // Nodes of two different rows form no run, and the rectangles set to ones must come back empty.
  sibling_run_rects(a, other->child, 100, box, extent);
  EXPECT_EQ(box, myrect());
  EXPECT_EQ(extent, myrect());
  box.set(1, 1, 1, 1);
  sibling_run_rects(nullptr, a, 100, box, extent);
  EXPECT_EQ(box, myrect());
}

// An over- or under-bar template whose second child has its baseline at the given offset.
owned_tree bar_template(std::uint32_t id, std::int32_t top, std::int32_t second_top, std::int32_t baseline,
                        myrect extent) {
  // The bar lies at top + second_top + baseline in the row's coordinates, so bar_template(43, 0,
  // 22, 6, ...) has it at 28. The first child is an empty box that only fills its place.
  owned_tree second = make_box();
  second->box.set(0, second_top, 10, second_top + 10);
  second->baseline = baseline;
  owned_tree templ = template_of(id, make_box(), std::move(second));
  templ->box.set(0, top, 10, top + 30);
  templ->extent = extent;
  return templ;
}

TEST(GeometryRows, OverBarsLineUpAtTheHighestBar) {
  // Two overbars with bars at 2 + 5 and 0 + 4; a char reaching to 5.
  const owned_tree row = box_of(bar_template(46, 2, 5, 0, {0, -1, 10, 30}), bar_template(44, 0, 4, 0, {0, 0, 10, 30}),
                                placed(make_char('x'), {0, 5, 5, 15}, {0, 0, 5, 10}));
  std::int32_t value = 0;
  ASSERT_TRUE(row_over_template_top(row.get(), value));
  EXPECT_EQ(value, 4);
}

TEST(GeometryRows, OverBarBesideATallerNodeDoesNotLineUp) {
  const owned_tree row = box_of(bar_template(46, 10, 5, 0, {0, 0, 10, 30}),
                                placed(template_of(6, make_box(), make_box()), {0, 0, 10, 50}, {0, 0, 10, 50}));
  std::int32_t value = -7;
  // The bar would be at 10 + 5 = 15, but the neighbour reaches up to 0. On refusal the value is
  // left alone, which the -7 shows.
  EXPECT_FALSE(row_over_template_top(row.get(), value));
  EXPECT_EQ(value, -7);

  const owned_tree plain = box_of(make_char('x'));
  EXPECT_FALSE(row_over_template_top(plain.get(), value));
  const owned_tree empty = make_box();
  EXPECT_FALSE(row_over_template_top(empty.get(), value));
  EXPECT_FALSE(row_over_template_top(nullptr, value));
}

TEST(GeometryRows, UnderBarsLineUpAtTheLowestBar) {
  const owned_tree row = box_of(bar_template(45, 0, 20, 5, {0, 0, 10, 30}), bar_template(43, 0, 22, 6, {0, 0, 10, 31}),
                                placed(make_char('x'), {0, 5, 5, 15}, {0, 0, 5, 10}));
  ceq* const chr = row->child->next->next;
  std::int32_t value = 0;
  ASSERT_TRUE(row_under_template_bottom(row.get(), value));
  EXPECT_EQ(value, 28);

  chr->extent.bottom = 40;  // now the char reaches lower than the templates
  // The char starts at 5, so its extent now ends at 45, past the 30 and 31 of the templates.
  EXPECT_FALSE(row_under_template_bottom(row.get(), value));
}

TEST(GeometryRows, VerticalCentre) {
  const owned_tree chr = make_char('x');
  chr->baseline = 20;
  {
    mychar changed = chr->text();
    changed.ascent = 15;
    changed.descent = 5;
    chr->set_text(changed);
  }
  EXPECT_EQ(node_vertical_center(chr.get()), 15);  // 20 - 15 + 20 / 2

  const owned_tree box = placed(make_box(), {0, 6, 10, 40}, {0, -4, 10, 30});
  // 23 is halfway between the box edges 6 and 40; halfway through the extent, from 2 to 36, would
  // be 19.
  EXPECT_EQ(node_vertical_center(box.get()), 23);
  EXPECT_EQ(node_vertical_center(nullptr), 0);
}

TEST(GeometryRows, FenceHeightIsTakenAtFullSize) {
  const std::array<std::pair<std::uint32_t, bool>, 5> cases{
      {{0, true}, {1, true}, {2, true}, {5, true}, {3, false}}};
  for (const auto& [id, is_fence] : cases) {
    // Template 5 has its delimiter second, the others first.
    owned_tree content = placed(make_box(), {0, 0, 10, 10}, {0, -10, 10, 30});
    const owned_tree templ = id == 5 ? template_of(id, make_box(), make(kind_stretchy, 22), std::move(content))
                                     : template_of(id, make(kind_stretchy, 3), std::move(content));
    // The content's extent is 40 high at rate 200, which makes 20 at rate 100. Template 3 is built
    // like a fence but must answer 0.
    EXPECT_FLOAT_EQ(fence_height_percent(templ.get(), 200), is_fence ? 20.0f : 0.0f) << id;
  }
  const owned_tree bare = template_of(0, make(kind_stretchy, 3));
  EXPECT_EQ(fence_height_percent(bare.get(), 100), 0.0f);
  EXPECT_EQ(fence_height_percent(nullptr, 100), 0.0f);
}

TEST(GeometryShapes, PolygonPointsStartOneStepAfterTheAngle) {
  std::array<polygon_point, 4> points{};
  polygon_points(10.0f, 20.0f, 5.0f, 0.0, points);
  // Point i lies at the angle plus (i + 1) quarter turns, with y growing downwards. The first is
  // therefore (10, 20 + 5), and the point at the angle itself, (15, 20), comes last.
  const std::array<polygon_point, 4> expected{{{10.0f, 25.0f}, {5.0f, 20.0f}, {10.0f, 15.0f}, {15.0f, 20.0f}}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].x, expected[i].x, 1e-4) << i;
    EXPECT_NEAR(points[i].y, expected[i].y, 1e-4) << i;
  }
}

TEST(GeometryShapes, ContourEllipseUsesAtLeastHalfTheGlyph) {
  // The percentage is raised to at least 50 and the product truncated: 21 * 0.8 = 16.8 gives 16
  // and 21 * 1.5 = 31.5 gives 31.
  EXPECT_EQ(contour_ellipse_size(21, 40.0f), 10);  // below 50 %: half the width, truncated
  EXPECT_EQ(contour_ellipse_size(21, 50.0f), 10);
  EXPECT_EQ(contour_ellipse_size(21, 80.0f), 16);
  EXPECT_EQ(contour_ellipse_size(21, 150.0f), 31);
}

// Fixed glyph measures: "M" 12 wide, a space advancing 4, "n" 7 wide.
class fixed_space_font : public space_font_measures {
 public:
  // The size is ignored in all three measures, so a width that varies with the size gets that from
  // space_width itself.
  int em_width(float) override { return 12; }
  int space_advance(float) override { return 4; }
  int n_width(float) override { return 7; }
};

TEST(SpaceWidth, EveryTypeAtItsRate) {
  struct width_case {
    int type;
    float size;
    std::uint32_t rate;
    float width;
  };
  // Type 1 is 3 at rate 300 but 1, not 0.5, at rate 50, and type 23 is 2 at rate 400 but 1 at rate
  // 100, so neither shrinks in proportion down to half a unit. Some types have negative widths,
  // and -1 answers 0.
  const width_case cases[] = {
      {0, 12, 100, 0.0f},      {1, 12, 50, 1.0f},     {1, 12, 300, 3.0f},    {2, 12, 100, 2.0f},
      {3, 12, 100, 4.0f},      {4, 12, 100, 6.0f},    {5, 12, 100, 4.0f},    {6, 12, 100, 12.0f},
      {7, 12, 100, 1.5f},      {8, 12, 100, 3.0f},    {9, 13, 100, 2.0f},    {10, 13, 100, 3.0f},
      {11, 13, 100, 4.0f},     {12, 13, 100, 5.0f},   {13, 13, 100, 7.0f},   {14, 13, 100, 13.0f},
      {15, 12, 50, 2.0f},      {16, 12, 200, 6.0f},   {17, 12, 100, 4.0f},   {18, 12, 200, 1.417322f},
      {22, 12, 100, 3.543305f}, {23, 12, 100, 1.0f},  {23, 12, 400, 2.0f},   {24, 12, 100, 0.3543305f},
      {25, 12, 100, 0.75f},    {26, 33, 100, 3.0f},   {27, 12, 100, 0.0f},   {28, 12, 100, 7.0f},
      {29, 12, 100, 3.5f},     {30, 12, 100, -0.5f},  {35, 12, 200, -8.0f},  {36, 12, 100, -0.3543305f},
      {39, 12, 200, -2.834644f}, {40, 12, 100, 0.0f}, {-1, 12, 100, 0.0f},
  };
  fixed_space_font font;
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(space_width(c.type, c.size, c.rate, font), c.width) << "type " << c.type;
  }
}

}  // namespace
