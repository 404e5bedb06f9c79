#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "app/settings/application_settings.h"
#include "platform/app_settings.h"
#include "platform/profile.h"

// The Application-wide Preferences: what the dialog shows, read from the profile and the
// settings kept in memory, and stored back to both on OK.
struct preference_values {
  static constexpr std::array<int, 9> zoom_rates = {100, 150, 200, 300, 400, 600, 800, 1600, 3200};

  int zoom_index = 3;  // "300%"
  bool anti_aliasing_off = false;
  bool western = true;
  bool keep_selection = true;
  bool confirm_delete = true;  // "Check"
  bool alert_diff_format = false;
  bool check_missing_font = true;
  bool auto_save_when_suspended = false;
  bool auto_recover = false;  // "CheckAutoRecover2"
  bool auto_check_update = true;

  // The factory column equals a fresh record.
  static preference_values factory() { return {}; }
};

// The zoom entry of a stored rate; an unlisted rate shows "300%".
int zoom_index_of(int rate);

preference_values load_preferences(const platform::profile& profile, const platform::app_settings& engine,
                                   const application_settings& application);
// Writes every key and updates the settings in memory; switching the update check on dates the
// last check 30 days before now. False when the profile could not store a key.
bool store_preferences(const preference_values& values, platform::profile& profile, platform::app_settings& engine,
                       application_settings& application, std::chrono::system_clock::time_point now);
