/*
 * Pins how a size level maps to the level used for a script or an operator.
 */
#include <gtest/gtest.h>

#include "model/tree/ceqn.h"

namespace {

TEST(size_level_rules, script_and_operator_levels) {
  // Repeated scripts go 0, 1, 2, 10 and stay at 10; 3 and 8 step once.
  const std::pair<std::uint32_t, std::uint32_t> script[] = {
      {0, 1}, {1, 2}, {2, 10}, {3, 4}, {8, 9}, {10, 10}, {4, 4}, {9, 9}, {5, 5},
  };
  for (const auto& [level, expected] : script) {
    EXPECT_EQ(script_size_level(level), expected) << "level " << level;
  }
  const std::pair<std::uint32_t, std::uint32_t> op[] = {
      {0, 3}, {1, 4}, {2, 4}, {3, 3}, {10, 10},
  };
  for (const auto& [level, expected] : op) {
    EXPECT_EQ(operator_size_level(level), expected) << "level " << level;
  }
}

}  // namespace
