#include "platform/round_to_int.h"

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
    EXPECT_EQ(platform::round_to_int(c.value), c.expected) << "value " << c.value;
  }
}

// Settings from a file can make a layout length NaN or far beyond the int range; converting
// such a float to int is undefined, so the rounding holds it instead.
TEST(RoundToInt, HoldsValuesOutsideTheIntRange) {
  constexpr int high = std::numeric_limits<int>::max();
  constexpr int low = std::numeric_limits<int>::min();
  const rounding_case cases[] = {
      {std::nanf(""), 0},
      {-std::nanf(""), 0},
      {std::numeric_limits<float>::infinity(), high},
      {-std::numeric_limits<float>::infinity(), low},
      {3e9f, high},
      {-3e9f, low},
      {1e30f, high},
      {2147483520.0f, 2147483520},  // the largest float below 2^31 still converts exactly
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::round_to_int(c.value), c.expected) << "value " << c.value;
  }
}

}  // namespace
