/*
 * Loads the application's settings at start and later writes changes to both the record and the
 * profile. load_settings fills the record from the key table; update_check_due then reads its
 * switch and date, while the two setters change a member and write its key. Dates go to the
 * profile as text through format_check_time and return through parse_check_time. The get_
 * functions at the end bypass the record and ask the current services' profile on each call.
 */
#include "app/settings/application_settings.h"

#include <array>
#include <charconv>
#include <ctime>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/freetype_font_engine.h"
#include "platform/services.h"

namespace {

using std::chrono::system_clock;

constexpr std::string_view last_check_key = "LastCheckUpdate2";
constexpr std::string_view auto_check_key = "AutoCheckUpdate2";
constexpr std::string_view update_host_key = "UpdateHost";
constexpr auto update_check_interval = std::chrono::days(15);
// Switching the check on dates the last one this far back, past the interval.
constexpr auto update_check_backdate = std::chrono::days(30);
// Palette icon scale that only the current palette view offers, and what it becomes in the legacy view.
constexpr int current_view_only_scale = 300;
constexpr int legacy_view_scale = 200;

int read_setting(std::string_view key, int default_value) {
  return platform::current_services().app_profile.get_int(platform::settings_section, key, default_value);
}

// Reads the integers of "m/d/y h:m:s"; blanks may stand around each number, as a scan allows.
bool scan_time_fields(std::string_view text, std::array<int, 6>& fields) {
  // Entry i is what must follow number i. The blank between date and time is not demanded here
  // because the next round skips blanks anyway, and '\0' ends the list, so text after the seconds
  // is ignored. "3/5/2018 14:07:09" yields 3, 5, 2018, 14, 7, 9.
  constexpr std::array<char, 6> separators{'/', '/', ' ', ':', ':', '\0'};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    while (at < end && (*at == ' ' || *at == '\t')) ++at;
    const auto [next, error] = std::from_chars(at, end, fields[i]);
    if (error != std::errc()) return false;
    at = next;
    if (separators[i] == ' ' || separators[i] == '\0') continue;
    while (at < end && (*at == ' ' || *at == '\t')) ++at;
    if (at == end || *at != separators[i]) return false;
    ++at;
  }
  return true;
}

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int month, int year) {
  constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

}  // namespace

std::string format_check_time(system_clock::time_point time) {
  const std::time_t seconds = system_clock::to_time_t(time);
  std::tm local{};
  // A failed conversion gives an empty text, which parse_check_time refuses.
  if (localtime_r(&seconds, &local) == nullptr) return {};
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%m/%d/%Y %H:%M:%S", &local);
  return std::string(text.data(), length);
}

std::optional<system_clock::time_point> parse_check_time(std::string_view text) {
  std::array<int, 6> f{};
  if (!scan_time_fields(text, f)) return std::nullopt;
  const auto [month, day, year, hour, minute, second] = f;
  // mktime would carry an impossible date over, turning 02/30/2018 into March 2, so the ranges are
  // checked first. The month test stands before days_in_month because that function indexes a
  // table of 12 with it.
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > days_in_month(month, year) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // the system decides daylight saving
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return system_clock::from_time_t(seconds);
}

void load_settings(const platform::services& services, application_settings& settings,
                   CImportExportOptions& options) {
  const platform::profile& profile = services.app_profile;
  services.state.settings.load(profile);
  for (const application_setting_key& entry : application_setting_keys()) {
    settings.*entry.member = profile.get_int(platform::settings_section, entry.key, entry.default_value);
  }
  const std::string last_check = profile.get_string(platform::settings_section, last_check_key, "");
  settings.last_check_update = parse_check_time(last_check).value_or(services.clock_source.now());

  // Runs after the key loop, since it needs the view type and both scales. Only a scale of exactly
  // 300 becomes 200, other values stay; the profile gets the new value too, so it agrees with the
  // record.
  if (settings.palette_view_type == 0) {
    for (auto [member, key] : {std::pair{&application_settings::palette_icon_list, "PaletteIconList2"},
                               std::pair{&application_settings::palette_icon_win, "PaletteIconWin2"}}) {
      if (settings.*member != current_view_only_scale) continue;
      settings.*member = legacy_view_scale;
      services.app_profile.write_int(platform::settings_section, key, legacy_view_scale);
    }
  }

  options.Load(profile, services.folder_source);
  services.state.import_export = options.GetValues();
  // Listing the families sets up the system's fonts: left to the first question about a face
  // that is not the program's own, so a start that asks none does not pay for it.
  platform::font_engine& engine = services.fonts;
  // With another kind of font engine the cast gives null and known stays empty. Both lambdas refer
  // to the engine without owning it, so it must still exist whenever the font list calls them.
  const auto* const real = dynamic_cast<const platform::freetype_font_engine*>(&engine);
  std::function<bool(std::string_view)> known;
  if (real != nullptr) known = [real](std::string_view family) { return real->own_faces().has_family(family); };
  services.state.installed_fonts.assign_on_first_need([&engine] { return engine.installed_font_families(); },
                                                      std::move(known));
}

bool update_check_due(const application_settings& settings, system_clock::time_point now) {
  // The limit itself counts: a check becomes due exactly 15 times 24 hours after the last one.
  return settings.auto_check_update == 1 && settings.last_check_update + update_check_interval <= now;
}

bool set_last_check_update(platform::profile& profile, application_settings& settings,
                           system_clock::time_point time) {
  settings.last_check_update = time;
  return profile.write_string(platform::settings_section, last_check_key, format_check_time(time));
}

bool set_auto_check_update(platform::profile& profile, application_settings& settings, bool on,
                           system_clock::time_point now) {
  // Taken before the member changes, since only a move from 0 to on redates the last check;
  // storing "on" again leaves the date alone. Thirty days back exceeds the 15-day interval, so
  // update_check_due holds for the same now.
  const bool switched_on = on && settings.auto_check_update == 0;
  settings.auto_check_update = on ? 1 : 0;
  bool stored = profile.write_int(platform::settings_section, auto_check_key, settings.auto_check_update);
  if (switched_on) {
    // The call stands left of && so that the date is written even when the switch could not be
    // stored.
    stored = set_last_check_update(profile, settings, now - update_check_backdate) && stored;
  }
  return stored;
}

int get_copy_rate() { return read_setting("CopyRate", 100); }

int get_export_rate() { return read_setting("ExportRate", 200); }

int get_check_auto_recover() { return read_setting("CheckAutoRecover2", 0); }

// Reads the stored key, not the google_eq_too_long member that load_settings filled.
int get_google_eq_too_long() { return read_setting("GoogleEqTooLong", 1); }

std::string get_update_host() {
  return platform::current_services().app_profile.get_string(platform::settings_section, update_host_key,
                                                             default_update_host);
}
