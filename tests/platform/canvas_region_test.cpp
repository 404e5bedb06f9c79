/*
 * Checks the set arithmetic of pixel regions built by uniting and subtracting rectangles. Results
 * are read through area, bounds and point membership, so the tests do not depend on how a region
 * is split into rectangles internally.
 */
#include "platform/canvas_region.h"

#include <gtest/gtest.h>

namespace {

using platform::canvas_region;
using platform::rect;

TEST(CanvasRegion, UnionCountsOverlapsOnce) {
  canvas_region region(rect{0, 0, 10, 10});
  region.unite(rect{5, 5, 15, 15});
  EXPECT_EQ(region.area(), 100 + 100 - 25);
  EXPECT_TRUE(region.contains({12, 12}));
  EXPECT_TRUE(region.contains({0, 9}));
  EXPECT_FALSE(region.contains({12, 2}));
  EXPECT_FALSE(region.contains({15, 15})) << "right and bottom edges are outside";

  region.unite(rect{2, 2, 4, 4});
  EXPECT_EQ(region.area(), 175) << "a rectangle already inside adds nothing";
}

TEST(CanvasRegion, BoundsHoldEveryPart) {
  EXPECT_EQ(canvas_region().bounds(), rect{});
  canvas_region region(rect{2, 8, 5, 9});
  region.unite(rect{10, 1, 12, 3});
  region.subtract(rect{3, 8, 4, 9});
  // The cut removes the middle of the first rectangle and leaves a piece on each side, so the
  // bounds still start at x = 2.
  EXPECT_EQ(region.bounds(), (rect{2, 1, 12, 9}));
}

TEST(CanvasRegion, DifferenceCutsHoles) {
  canvas_region region(rect{0, 0, 10, 10});
  region.subtract(rect{3, 3, 6, 6});
  EXPECT_EQ(region.area(), 91);
  EXPECT_FALSE(region.contains({4, 4}));
  EXPECT_TRUE(region.contains({2, 4}));
  EXPECT_TRUE(region.contains({6, 4}));

  canvas_region kept(rect{0, 0, 10, 5});
  region.subtract(kept);
  // Rows 5 to 9 remain, 50 pixels, less the 3 hole pixels in row 5.
  EXPECT_EQ(region.area(), 50 - 3);
  EXPECT_FALSE(region.contains({1, 1}));
}

TEST(CanvasRegion, EmptyRectanglesChangeNothing) {
  canvas_region region;
  region.unite(rect{5, 5, 5, 9});
  // Right and bottom lie before left and top; such a reversed rectangle counts as empty.
  region.unite(rect{5, 9, 1, 1});
  EXPECT_TRUE(region.empty());
  region.unite(rect{0, 0, 2, 2});
  region.subtract(rect{1, 1, 1, 1});
  EXPECT_EQ(region.area(), 4);
}

}  // namespace
