#include <cstdint>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/ceq_tree_fixture.h"

namespace {

using ceq_test::owned_tree;
using ceq_test::box_of;
using ceq_test::make_box;
using ceq_test::make_char;

owned_tree placed_char(myrect box, myrect extent) {
  owned_tree chr = make_char('x');
  chr->box = box;
  chr->extent = extent;
  return chr;
}

TEST(CeqExtent, SizeToChildrenTakesLargestRightAndBottom) {
  const owned_tree box(box_of(placed_char({0, 0, 10, 4}, {}), placed_char({10, 2, 15, 12}, {})));
  box->box.set(7, 7, 1, 1);
  ceq_size_to_children(box.get());
  EXPECT_EQ(box->box, myrect(0, 0, 15, 12));
}

TEST(CeqExtent, SizeToChildrenComparesSigned) {
  // A child lying left of and above the origin must not be taken as the largest edge, as an
  // unsigned comparison would.
  const owned_tree box(box_of(placed_char({-20, -8, -3, -1}, {}), placed_char({0, 0, 6, 9}, {})));
  ceq_size_to_children(box.get());
  EXPECT_EQ(box->box, myrect(0, 0, 6, 9));
}

TEST(CeqExtent, ChildlessNodesAreLeftAlone) {
  const owned_tree box(make_box());
  box->box.set(1, 2, 3, 4);
  box->extent.set(5, 6, 7, 8);
  ceq_size_to_children(box.get());
  ceq_compute_extent(box.get());
  EXPECT_EQ(box->box, myrect(1, 2, 3, 4));
  EXPECT_EQ(box->extent, myrect(5, 6, 7, 8));
  ceq_size_to_children(nullptr);
  ceq_compute_extent(nullptr);
}

TEST(CeqExtent, ComputeExtentUnitesSpansAndMovedExtents) {
  // A char whose ink reaches 3 above its box, a char below it, and an empty slot box that
  // counts with its whole box.
  owned_tree high = placed_char({0, 10, 8, 30}, {-2, -3, 9, 20});
  owned_tree low = placed_char({8, 12, 16, 40}, {0, 0, 8, 35});
  owned_tree slot = make_box();
  slot->box.set(-4, 5, 2, 20);
  const owned_tree box = box_of(std::move(high), std::move(low), std::move(slot));
  ceq_compute_extent(box.get());
  EXPECT_EQ(box->extent, myrect(-4, 5, 16, 47));
}

TEST(CeqExtent, ComputeExtentHoldsSumsAtTheIntLimits) {
  // Children placed near the int limits by hostile lengths: the moved extents saturate instead
  // of wrapping round to the other end.
  constexpr std::int32_t high = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t low = std::numeric_limits<std::int32_t>::min();
  const owned_tree down(box_of(placed_char({0, high - 5, 4, high}, {0, -2, 4, 40})));
  ceq_compute_extent(down.get());
  EXPECT_EQ(down->extent, myrect(0, high - 7, 4, high));
  const owned_tree up(box_of(placed_char({0, low + 5, 4, low + 9}, {0, -40, 4, 2})));
  ceq_compute_extent(up.get());
  EXPECT_EQ(up->extent, myrect(0, low, 4, low + 7));
}

}  // namespace
