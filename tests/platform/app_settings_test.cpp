/*
 * Checks how app_settings and a profile work together: load fills the members from the profile or
 * from defaults, and set changes one named value in both. A profile in memory keeps the tests
 * apart from stored settings, and the key table, which pairs each key with a member pointer, lets
 * them run over the listed settings without naming them.
 */
#include "platform/app_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/memory_profile.h"

namespace {

using platform::app_settings;
using platform::memory_profile;

TEST(AppSettings, EmptyProfileGivesTheDocumentedDefaults) {
  app_settings settings;
  // None of these members has 9 as its default, so the checks show that load overwrites a member
  // even when the profile has no entry for it.
  settings.western = 9;
  settings.anti_aliasing_off = 9;
  settings.space_type = 9;
  settings.shift_space_type = 9;
  settings.load(memory_profile());
  EXPECT_EQ(settings.western, 1);
  EXPECT_EQ(settings.auto_style_function, 1);
  EXPECT_EQ(settings.auto_style_variable, 1);
  EXPECT_EQ(settings.auto_style_number, 1);
  EXPECT_EQ(settings.ralign, 0);
  EXPECT_EQ(settings.keep_selection, 1);
  EXPECT_EQ(settings.alert_diff_format, 0);
  EXPECT_EQ(settings.check_missing_font, 1);
  EXPECT_EQ(settings.show_insert_baseline, 0);
  EXPECT_EQ(settings.anti_aliasing_off, 2);
  EXPECT_EQ(settings.show_nesting_level, 0);
  EXPECT_EQ(settings.show_nudged_parts, 0);
  EXPECT_EQ(settings.show_color_in_gray, 0);
  EXPECT_EQ(settings.space_type, 5);
  EXPECT_EQ(settings.shift_space_type, 6);
}

TEST(AppSettings, EveryKeyLoadsIntoItsOwnMemberFromSectionDIVevedav) {
  const auto keys = platform::app_setting_keys();
  std::set<std::string> names;
  for (const auto& entry : keys) names.insert(std::string(entry.key));
  EXPECT_EQ(names.size(), keys.size()) << "a key is listed twice";

  // Distinct values: two keys sharing a member would show as a wrong value.
  memory_profile profile;
  int value = 100;
  for (const auto& entry : keys) profile.write_int("DIVevedav", entry.key, value++);
  // A value from another section would show up below as -1, which is none of the numbers counted
  // up from 100.
  profile.write_int("ImpExpOptions", "Western", -1);
  app_settings settings;
  settings.load(profile);
  value = 100;
  for (const auto& entry : keys) EXPECT_EQ(settings.*entry.member, value++) << entry.key;
}

TEST(AppSettings, LoadingTurnsBothVersionQuestionsBackOn) {
  app_settings settings;
  settings.ask_older_version = false;
  settings.ask_newer_version = false;
  // The profile is empty, so the true values can only come from load itself.
  settings.load(memory_profile());
  EXPECT_TRUE(settings.ask_older_version);
  EXPECT_TRUE(settings.ask_newer_version);
}

TEST(AppSettings, SetByNameChangesMemberAndProfileTogether) {
  memory_profile profile;
  app_settings settings;
  EXPECT_TRUE(settings.set(profile, "ralign", 2));
  EXPECT_EQ(settings.ralign, 2);
  EXPECT_EQ(profile.get_int("DIVevedav", "ralign", 0), 2);

  EXPECT_TRUE(settings.set(profile, "SColorInGray", 1));
  // A second object loaded from the profile shows that both calls of set reached it and that the
  // later one kept the earlier value.
  app_settings reloaded;
  reloaded.load(profile);
  EXPECT_EQ(reloaded.show_color_in_gray, 1);
  EXPECT_EQ(reloaded.ralign, 2);
}

TEST(AppSettings, SetOfAnUnknownKeyChangesNothing) {
  memory_profile profile;
  app_settings settings;
  const app_settings before = settings;
  EXPECT_FALSE(settings.set(profile, "NoSuchKey", 5));
  // The refused call may not leave even an empty section behind.
  EXPECT_TRUE(profile.sections().empty());
  for (const auto& entry : platform::app_setting_keys()) EXPECT_EQ(settings.*entry.member, before.*entry.member);
}

}  // namespace
