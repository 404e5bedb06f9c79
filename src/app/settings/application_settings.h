#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/settings/cimport_export_options.h"
#include "platform/app_state.h"
#include "platform/profile.h"

namespace platform {
struct services;
}

// The settings of section "DIVevedav" that the application keeps beside those the engine reads
// (platform::app_settings). Loaded once at start; each writer writes its key and the member.
struct application_settings {
  int show_bounds = 0;                // "SBound"
  int show_baselines = 0;             // "SBaseLine"
  int show_center_lines = 0;          // "SCenterLine"
  int show_master_baseline = 0;       // "SMBaseLine"
  int show_master_center_line = 0;    // "SMCenterLine"
  int google_eq_too_long = 1;         // "GoogleEqTooLong": warn about long text for online editors
  int auto_save_when_suspended = 0;   // "AutoSaveWhenSuspended"
  int auto_check_update = 1;          // "AutoCheckUpdate2": silent update check at start
  int palette_icon_list = 100;        // "PaletteIconList2": docked palette icon scale, percent
  int palette_icon_win = 150;         // "PaletteIconWin2": floating palette icon scale, percent
  int palette_view_type = 1;          // "PaletteViewType": 0 legacy bitmaps
  std::chrono::system_clock::time_point last_check_update;  // "LastCheckUpdate2"
};

struct application_setting_key {
  std::string_view key;
  int default_value;
  int application_settings::*member;
};

// Every integer key of the record with its default.
std::span<const application_setting_key> application_setting_keys();

// The start-up load: the engine's and the application's keys, the time of the last update check
// (now when missing or not a valid time, so that no check runs at the first start), the palette
// scale rule, the import/export options (copied into the engine's state) and the installed font
// families of the services' font engine.
void load_settings(const platform::services& services, application_settings& settings,
                   CImportExportOptions& options);

// Time texts of "LastCheckUpdate2": "%m/%d/%Y %H:%M:%S" in local time.
std::string format_check_time(std::chrono::system_clock::time_point time);
std::optional<std::chrono::system_clock::time_point> parse_check_time(std::string_view text);

// The start-up update check runs when it is switched on and 15 days have passed since the last.
bool update_check_due(const application_settings& settings, std::chrono::system_clock::time_point now);

// Sets and writes the time of the last update check.
bool set_last_check_update(platform::profile& profile, application_settings& settings,
                           std::chrono::system_clock::time_point time);

// Preferences' switch of the start-up check. Switching it on dates the last check 30 days back,
// so that the next start checks at once.
bool set_auto_check_update(platform::profile& profile, application_settings& settings, bool on,
                           std::chrono::system_clock::time_point now);

// Settings read where they are used.
int get_copy_rate();           // "CopyRate": scale percent of copied pictures
int get_export_rate();         // "ExportRate": scale percent of exported pictures
int get_check_auto_recover();  // "CheckAutoRecover2": timed backup and recovery at start
int get_google_eq_too_long();  // "GoogleEqTooLong": the notice on long Google Docs TeX copies

// "UpdateHost": the host the update check asks; a setting so that it can be pointed elsewhere.
inline constexpr std::string_view default_update_host = "update.velmorant.example";
std::string get_update_host();
