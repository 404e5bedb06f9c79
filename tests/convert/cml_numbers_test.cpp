#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "convert/tree/cml_numbers.h"

namespace {

// Every width of number, at the edges where its digits change in count, and the sign: appended after what
// the text holds, as std::to_string writes them.
TEST(AppendDecimal, WritesWhatToStringWrites) {
  const long long values[] = {0, 7, 9, 10, 42, 99, 100, 101, 450, 999, 1000, 1001, 65535,
                              -1, -9, -10, -999, -1000, LLONG_MAX, LLONG_MIN};
  for (const long long value : values) {
    std::string out = "\\S(";
    AppendDecimal(out, value);
    EXPECT_EQ(out, "\\S(" + std::to_string(value)) << value;
  }
  std::string out;
  AppendDecimals(out, {3, 0, -12, 1000});
  EXPECT_EQ(out, "3,0,-12,1000");
}

}  // namespace
