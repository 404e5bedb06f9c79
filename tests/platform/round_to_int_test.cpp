#include "platform/round_to_int.h"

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

}  // namespace
