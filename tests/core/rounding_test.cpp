#include "core/rounding.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

struct rounding_case {
  float value;
  int expected;
};

TEST(RoundToInt, AddsHalfAndTruncatesTowardZero) {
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

}  // namespace
