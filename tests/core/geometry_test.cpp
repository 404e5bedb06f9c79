/*
 * These tests pin down the integer arithmetic and comparisons of myrect and mypoint, including
 * reversed edges, points on the border and a width too large for 32 bits.
 */
#include "core/mypoint.h"
#include "core/myrect.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(MyRect, WidthAndHeightAreAbsolute) {
  struct size_case {
    myrect r;
    std::int32_t width;
    std::int32_t height;
  };
  // The edges may come in either order: 10 to 4 is 6 wide, and 9 to -3 is 12 high.
  const size_case cases[] = {
      {{10, 0, 4, 0}, 6, 0},
      {{0, 0, 4, 7}, 4, 7},
      {{0, 9, 0, -3}, 0, 12},
      {{INT32_MIN, 0, 0, 0}, INT32_MIN, 0},  // 2^31 does not fit; it wraps rather than trapping
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.r.width(), c.width);
    EXPECT_EQ(c.r.height(), c.height);
  }
}

TEST(MyRect, ContainsIncludesTheEdges) {
  const myrect r(10, 20, 30, 40);
  struct point_case {
    std::int32_t x;
    std::int32_t y;
    bool inside;
  };
  // The last four points each lie one unit beyond a different edge.
  const point_case cases[] = {
      {10, 20, true}, {30, 40, true}, {10, 40, true}, {20, 30, true},
      {9, 30, false}, {31, 30, false}, {20, 19, false}, {20, 41, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.contains_xy(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(r.contains(mypoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
  }
}

TEST(MyRect, SetOffsetAssignEquals) {
  myrect r;
  EXPECT_TRUE(r.equals(myrect(0, 0, 0, 0)));
  r.set(1, 2, 3, 4);
  r.offset(10, -20);
  // Both edges of an axis move together: 1 + 10 and 3 + 10, 2 - 20 and 4 - 20.
  EXPECT_EQ(r, myrect(11, -18, 13, -16));
  myrect copy;
  copy.assign(r);
  EXPECT_TRUE(copy.equals(r));
  // One differing edge is enough to make two rectangles unequal.
  copy.right = 14;
  EXPECT_FALSE(copy.equals(r));
}

TEST(MyPoint, SetAssignAndCompare) {
  mypoint p;
  EXPECT_TRUE(p.is_zero());
  p.set(0, 1);
  EXPECT_FALSE(p.is_zero());
  mypoint q(3, 4);
  q.assign(p);
  EXPECT_TRUE(q.equals(mypoint(0, 1)));
  EXPECT_FALSE(q.equals(mypoint(1, 0)));
}

}  // namespace
