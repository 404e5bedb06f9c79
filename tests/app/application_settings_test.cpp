/*
 * Checks that settings are loaded from the profile with their defaults and corrections, and that
 * the update check follows the stored date. The fixture runs load against in-memory doubles and a
 * fixed clock, so a test writes profile entries, loads, and compares the settings, the options and
 * the engine's copy. Later tests change a setting through its setter and load again to show that
 * the change reached the profile.
 */
#include "app/settings/application_settings.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/font_engine.h"
#include "platform/installed_fonts.h"
#include "platform/platform_doubles.h"
#include "platform/services.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::system_clock;

// Gives the calendar fields in the machine's own time zone, so the checks on them hold wherever
// the tests run.
std::tm local_time(system_clock::time_point time) {
  const std::time_t seconds = system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

struct SettingsLoad : ::testing::Test {
  // The clock stands still at a whole second unless a test moves it, so a time written as text and
  // read back compares equal.
  SettingsLoad() { doubles.clock.set(system_clock::from_time_t(1700000000)); }

  // Reads through the current services, which the doubles below stand in for while a test runs.
  void load() { load_settings(platform::current_services(), settings, options); }

  installed_doubles doubles;
  application_settings settings;
  CImportExportOptions options;
};

TEST_F(SettingsLoad, FreshProfileGivesDefaultsAndNoUpdateCheckAtFirstStart) {
  // A value that is no default shows that loading overwrites what the object held before.
  settings.palette_icon_win = 9;
  load();
  for (const application_setting_key& entry : application_setting_keys()) {
    EXPECT_EQ(settings.*entry.member, entry.default_value) << entry.key;
  }
  EXPECT_EQ(settings.palette_icon_list, 100);
  EXPECT_EQ(settings.palette_icon_win, 150);
  EXPECT_EQ(settings.auto_check_update, 1);
  EXPECT_EQ(doubles.state.settings.space_type, 5);
  // With no stored date the last check counts as made now, so the first start isn't due for one.
  EXPECT_EQ(settings.last_check_update, doubles.clock.now());
  EXPECT_FALSE(update_check_due(settings, doubles.clock.now()));
  EXPECT_TRUE(doubles.profile.sections().empty());  // loading writes nothing
}

TEST_F(SettingsLoad, LegacyPaletteViewCannotKeepTheLargestScale) {
  // With view type 0 a scale of 300 comes down to 200, while 250 and smaller values stay; with
  // view type 1 even 300 is kept.
  const struct {
    int view_type;
    int list;
    int win;
    int list_loaded;
    int win_loaded;
  } cases[] = {{0, 300, 300, 200, 200}, {0, 300, 150, 200, 150}, {1, 300, 300, 300, 300}, {0, 250, 100, 250, 100}};
  for (const auto& c : cases) {
    platform::memory_profile& profile = doubles.profile;
    // Each case writes all three keys, because the profile still holds the corrected values of the
    // case before.
    profile.write_int("DIVevedav", "PaletteViewType", c.view_type);
    profile.write_int("DIVevedav", "PaletteIconList2", c.list);
    profile.write_int("DIVevedav", "PaletteIconWin2", c.win);
    load();
    EXPECT_EQ(settings.palette_icon_list, c.list_loaded);
    EXPECT_EQ(settings.palette_icon_win, c.win_loaded);
    // The correction is written back to the profile, not just applied to the loaded settings.
    EXPECT_EQ(profile.get_int("DIVevedav", "PaletteIconList2", -1), c.list_loaded);
    EXPECT_EQ(profile.get_int("DIVevedav", "PaletteIconWin2", -1), c.win_loaded);
  }
}

TEST_F(SettingsLoad, LoadFillsTheOptionsAndTheEngineCopy) {
  doubles.profile.write_int("ImpExpOptions", "CompactFormat", 0);
  doubles.profile.write_int("DIVevedav", "Western", 0);
  doubles.folders = platform::fixed_folders("/docs", {}, {});
  load();
  // The same stored value has to arrive twice, in the options object and in the shared state the
  // engine reads.
  EXPECT_EQ(options.values.compact_format, 0);
  EXPECT_EQ(doubles.state.import_export.compact_format, 0);
  EXPECT_EQ(options.GetDefaultPathSaveAs(), "/docs");
  EXPECT_EQ(doubles.state.settings.western, 0);
}

// Answers no metrics; counts how often the installed families are listed.
class CountingFontEngine final : public platform::font_engine {
 public:
  std::optional<platform::font_metrics> text_metrics(const platform::font_description&) override { return {}; }
  std::optional<platform::glyph_metrics> glyph(const platform::font_description&, char32_t) override { return {}; }
  std::vector<std::string> installed_font_families() override {
    ++listings;
    return {"Times New Roman"};
  }
  int listings = 0;
};

// Listing the families sets up the system's fonts: a start must not do it, the first question
// about a face does it once.
TEST_F(SettingsLoad, InstalledFamiliesAreListedOnFirstNeedOnly) {
  CountingFontEngine fonts;
  // Replaces just the font engine and passes the other doubles on. The engine is declared first,
  // so it is still alive when the override ends.
  const platform::services_override with_fonts(platform::services{doubles.profile, doubles.prompt, doubles.clock,
                                                                  doubles.folders, doubles.state, fonts, doubles.keys});
  load();
  EXPECT_EQ(fonts.listings, 0);
  EXPECT_TRUE(platform::is_font_installed("Times New Roman"));
  EXPECT_FALSE(platform::is_font_installed("Courier New"));
  // Two questions, one of them answered with no, cost a single listing, so the list is kept after
  // the first.
  EXPECT_EQ(fonts.listings, 1);
}

TEST(CheckTime, StoredFormIsReadAsLocalTime) {
  const auto time = parse_check_time("12/31/2017 23:59:59");
  // Stops here on an empty result, since the next line dereferences it.
  ASSERT_TRUE(time);
  const std::tm local = local_time(*time);
  // The tm fields count years from 1900 and months from 0, so 2017 reads as 117 and December as
  // 11.
  EXPECT_EQ(local.tm_year, 117);
  EXPECT_EQ(local.tm_mon, 11);
  EXPECT_EQ(local.tm_mday, 31);
  EXPECT_EQ(local.tm_hour, 23);
  EXPECT_EQ(local.tm_min, 59);
  EXPECT_EQ(local.tm_sec, 59);
  EXPECT_EQ(format_check_time(*time), "12/31/2017 23:59:59");
  // A leading blank and single digits are accepted and mean the same time as the padded form.
  EXPECT_EQ(parse_check_time(" 2/29/2016 0:00:00"), parse_check_time("02/29/2016 00:00:00"));
}

TEST(CheckTime, TextsThatAreNoValidTimeAreRefused) {
  // The refused texts include a month of 13 or 0, 29 February outside a leap year, 31 April, hour
  // 24, minute 60, a time without seconds, a number too large for an int and dashes in place of
  // slashes.
  for (const char* text : {"", "yesterday", "13/01/2017 00:00:00", "02/29/2017 00:00:00", "04/31/2017 10:00:00",
                           "12/31/2017 24:00:00", "12/31/2017 23:60:00", "12/31/2017 23:59", "0/1/2017 1:1:1",
                           "99999999999/1/2017 1:1:1", "12-31-2017 23:59:59"}) {
    EXPECT_FALSE(parse_check_time(text)) << text;
  }
}

// 30 February has the right form but is no date, and it is treated like a date that was never
// stored.
TEST_F(SettingsLoad, DamagedCheckTimeCountsAsNow) {
  doubles.profile.write_string("DIVevedav", "LastCheckUpdate2", "02/30/2018 10:00:00");
  load();
  EXPECT_EQ(settings.last_check_update, doubles.clock.now());
}

TEST_F(SettingsLoad, UpdateCheckRunsFifteenDaysAfterTheLast) {
  const system_clock::time_point now = doubles.clock.now();
  doubles.profile.write_string("DIVevedav", "LastCheckUpdate2", format_check_time(now - std::chrono::days(15)));
  load();
  EXPECT_TRUE(update_check_due(settings, now));
  // The limit is inclusive: exactly fifteen days is due, one second less is not.
  EXPECT_FALSE(update_check_due(settings, now - 1s));
  // With the check switched off, even a date old enough doesn't make it due.
  settings.auto_check_update = 0;
  EXPECT_FALSE(update_check_due(settings, now));

  ASSERT_TRUE(set_last_check_update(doubles.profile, settings, now));
  // Loading again proves that the setter wrote the date to the profile and didn't just change the
  // object.
  load();
  EXPECT_EQ(settings.last_check_update, now);
  EXPECT_FALSE(update_check_due(settings, now + std::chrono::days(14)));
}

TEST_F(SettingsLoad, SwitchingTheCheckOnMakesTheNextStartCheck) {
  doubles.profile.write_int("DIVevedav", "AutoCheckUpdate2", 0);
  load();
  const system_clock::time_point now = doubles.clock.now();
  // No date is stored, so loading alone would count the last check as now; it is the switch from
  // off to on that makes the check due.
  ASSERT_TRUE(set_auto_check_update(doubles.profile, settings, true, now));
  load();
  EXPECT_EQ(settings.auto_check_update, 1);
  EXPECT_TRUE(update_check_due(settings, now));

  // Already on: the date of the last check stays.
  ASSERT_TRUE(set_last_check_update(doubles.profile, settings, now));
  // A second switch-on must not touch the date, or the check would be due again at once.
  ASSERT_TRUE(set_auto_check_update(doubles.profile, settings, true, now));
  load();
  EXPECT_FALSE(update_check_due(settings, now));
}

TEST_F(SettingsLoad, SettingsReadWhereUsed) {
  // No load comes before these calls: the getters ask the profile each time, so the values written
  // below show up at once.
  EXPECT_EQ(get_copy_rate(), 100);
  EXPECT_EQ(get_export_rate(), 200);
  EXPECT_EQ(get_check_auto_recover(), 0);
  EXPECT_EQ(get_update_host(), "update.velmorant.example");
  doubles.profile.write_int("DIVevedav", "CopyRate", 150);
  doubles.profile.write_int("DIVevedav", "ExportRate", 400);
  doubles.profile.write_int("DIVevedav", "CheckAutoRecover2", 1);
  doubles.profile.write_string("DIVevedav", "UpdateHost", "127.0.0.1");
  EXPECT_EQ(get_copy_rate(), 150);
  EXPECT_EQ(get_export_rate(), 400);
  EXPECT_EQ(get_check_auto_recover(), 1);
  EXPECT_EQ(get_update_host(), "127.0.0.1");
}

}  // namespace
