/*
 * Checks the limits on a typed matrix dimension, with the value and refusal flag given for entries
 * out of range, and the defaults of newly built settings.
 */
#include "model/settings/matrix_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(MatrixSettings, DimensionEntriesStayWithinOneToThirtyOne) {
  struct dimension_case {
    std::int32_t entered;
    std::int32_t value;
    bool refused;
  };
  // Too large an entry is clamped without refusal, so 40 gives 31; zero or a negative one is
  // refused and gives 4.
  const dimension_case cases[] = {
      {1, 1, false},  {4, 4, false},  {31, 31, false}, {32, 31, false},
      {40, 31, false}, {0, 4, true},  {-7, 4, true},
  };
  for (const auto& c : cases) {
    const matrix_dimension_check check = check_matrix_dimension(c.entered);
    EXPECT_EQ(check.value, c.value) << c.entered;
    EXPECT_EQ(check.refused, c.refused) << c.entered;
  }
  EXPECT_EQ(matrix_dimension_message, "Input the value 1~31");
}

TEST(MatrixSettings, StartsWithoutRules) {
  const matrix_settings settings;
  EXPECT_EQ(settings.row_alignment, 0);
  EXPECT_EQ(settings.column_alignment, 1);
  for (const matrix_rule& rule : settings.row_rules) {
    EXPECT_FALSE(rule.on);
  }
  EXPECT_EQ(settings.column_rules.size(), 32u);
}

}  // namespace
