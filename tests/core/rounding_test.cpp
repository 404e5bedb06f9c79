/*
 * Checks three conversions to int that hold results at the ends of the int range instead of
 * overflowing. round_to_int takes a float, trunc_to_int a double and clamp_to_int a 64-bit
 * integer; for the first two, NaN gives 0.
 */
#include "core/rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

struct rounding_case {
  float value;
  int expected;
};

TEST(RoundToInt, AddsHalfAndTruncatesTowardZero) {
  // Adding half before truncating makes negatives round unevenly: -1.7 becomes -1.2 and then -1,
  // and -2.5 becomes -2.0 and then -2.
  const rounding_case cases[] = {
      {0.0f, 0}, {0.49f, 0}, {0.5f, 1}, {1.5f, 2}, {2.4999f, 2},
      {-0.4f, 0}, {-0.5f, 0}, {-1.7f, -1}, {-2.5f, -2}, {1e6f, 1000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(round_to_int(c.value), c.expected) << "value " << c.value;
  }
}

TEST(RoundToInt, HoldsValuesOutsideTheIntRangeAtItsEnds) {
  constexpr int low = std::numeric_limits<int>::min();
  constexpr int high = std::numeric_limits<int>::max();
  const rounding_case cases[] = {
      {1e20f, high}, {-1e20f, low}, {std::numeric_limits<float>::infinity(), high},
      {-std::numeric_limits<float>::infinity(), low}, {std::nanf(""), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(round_to_int(c.value), c.expected) << "value " << c.value;
  }
}

// The ends of the int range, where truncation and holding meet.
TEST(TruncToInt, TruncatesTowardZeroAndHoldsTheEnds) {
  constexpr int low = std::numeric_limits<int>::min();
  constexpr int high = std::numeric_limits<int>::max();
  // The cases need double, as floats just below 2^31 lie 128 apart. 2147483647.9 still truncates
  // to the highest int, so only from 2147483648.0 on does holding decide the result.
  const struct {
    double value;
    int expected;
  } cases[] = {
      {0.9, 0}, {-0.9, 0}, {2147483646.9, high - 1}, {2147483647.0, high}, {2147483647.9, high},
      {2147483648.0, high}, {-2147483647.9, low + 1}, {-2147483648.0, low}, {-2147483648.9, low},
      {1e300, high}, {-1e300, low}, {std::nan(""), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trunc_to_int(c.value), c.expected) << "value " << c.value;
  }
}

TEST(ClampToInt, HoldsSumsAtTheEndsOfTheIntRange) {
  // 64-bit constants let high + 1 and low - 1 be formed without overflowing int.
  constexpr std::int64_t low = std::numeric_limits<int>::min();
  constexpr std::int64_t high = std::numeric_limits<int>::max();
  EXPECT_EQ(clamp_to_int(-5), -5);
  EXPECT_EQ(clamp_to_int(high), high);
  EXPECT_EQ(clamp_to_int(high + 1), high);
  EXPECT_EQ(clamp_to_int(low), low);
  EXPECT_EQ(clamp_to_int(low - 1), low);
}

}  // namespace
