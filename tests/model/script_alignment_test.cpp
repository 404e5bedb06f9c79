/*
 * Checks the number of script alignment labels, the first and last of them, and the profile keys
 * for each script size.
 */
#include "model/settings/script_alignment.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptAlignment, ModesAndProfileKeys) {
  const auto labels = script_alignment_labels();
  ASSERT_EQ(labels.size(), 6u);
  EXPECT_STREQ(labels[0], "Auto alignment");
  EXPECT_STREQ(labels[5], "Force align Baseline to the Edge shifted by");

  struct key_case {
    std::int32_t size;
    const char* mode;
    const char* shift;
  };
  // Size 0 has keys without a digit, while sizes 1 and 2 carry theirs after "sbalign"; the
  // neighbours 3 and -1 yield no keys.
  const key_case cases[] = {
      {0, "sbalign", "sbalignval"}, {1, "sbalign1", "sbalign1val"}, {2, "sbalign2", "sbalign2val"}};
  for (const auto& c : cases) {
    const auto keys = script_alignment_profile_keys(c.size);
    ASSERT_TRUE(keys) << c.size;
    EXPECT_STREQ(keys->mode, c.mode);
    EXPECT_STREQ(keys->shift, c.shift);
  }
  EXPECT_FALSE(script_alignment_profile_keys(3));
  EXPECT_FALSE(script_alignment_profile_keys(-1));
}

}  // namespace
