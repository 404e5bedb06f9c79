/*
 * Checks the round trip of the preferences between the profile, the engine's settings and the
 * application's settings. load_preferences gathers them into one set of values, a test edits that
 * set, and store_preferences writes it back, so a second load has to show the edits. The time is
 * passed in, so a stored check time can be compared with it.
 */
#include "app/settings/preferences.h"

#include <gtest/gtest.h>

#include "platform/memory_profile.h"

namespace {

TEST(Preferences, UnlistedZoomShowsThreeHundredAndOkStoresEveryKey) {
  platform::memory_profile profile;
  profile.write_int("DIVevedav", "Zoom", 250);
  platform::app_settings engine;
  application_settings application;
  preference_values values = load_preferences(profile, engine, application);
  EXPECT_EQ(preference_values::zoom_rates[static_cast<std::size_t>(values.zoom_index)], 300);
  EXPECT_EQ(zoom_index_of(1600), 7);
  values.anti_aliasing_off = true;
  values.western = false;
  values.auto_recover = true;
  values.auto_save_when_suspended = true;
  const auto now = std::chrono::system_clock::now();
  ASSERT_TRUE(store_preferences(values, profile, engine, application, now));
  EXPECT_EQ(profile.get_int("DIVevedav", "Zoom", 0), 300);
  // Switched off, anti-aliasing is stored as 3 and not as 1, yet it must load back as true.
  EXPECT_EQ(profile.get_int("DIVevedav", "AntiAliasingOFF", 0), 3);
  EXPECT_EQ(engine.anti_aliasing_off, 3);
  EXPECT_EQ(engine.western, 0);
  EXPECT_EQ(profile.get_int("DIVevedav", "CheckAutoRecover2", 0), 1);
  EXPECT_EQ(application.auto_save_when_suspended, 1);
  const preference_values again = load_preferences(profile, engine, application);
  EXPECT_TRUE(again.anti_aliasing_off);
  EXPECT_FALSE(again.western);
}

TEST(Preferences, SwitchingTheUpdateCheckOnBackdatesTheLastCheckOnlyOnce) {
  platform::memory_profile profile;
  platform::app_settings engine;
  application_settings application;
  application.auto_check_update = 0;
  preference_values values = load_preferences(profile, engine, application);
  EXPECT_FALSE(values.auto_check_update);
  values.auto_check_update = true;
  const auto now = std::chrono::system_clock::now();
  ASSERT_TRUE(store_preferences(values, profile, engine, application, now));
  const std::string written = profile.get_string("DIVevedav", "LastCheckUpdate2", "");
  const auto parsed = parse_check_time(written);
  ASSERT_TRUE(parsed) << written;
  // The stored time lies 30 days back, and 0.01 of a day allows about 14 minutes of difference.
  EXPECT_NEAR(std::chrono::duration<double>(now - *parsed).count() / 86400.0, 30.0, 0.01);
  // The check is already on by now, so a second store must leave the key alone; a marker that is
  // no time reveals a rewrite.
  profile.write_string("DIVevedav", "LastCheckUpdate2", "kept");
  ASSERT_TRUE(store_preferences(values, profile, engine, application, now));
  EXPECT_EQ(profile.get_string("DIVevedav", "LastCheckUpdate2", ""), "kept");
}

}  // namespace
