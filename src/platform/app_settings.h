#pragma once

#include <span>
#include <string_view>

#include "platform/profile.h"

namespace platform {

// The profile section of the program's settings.
inline constexpr std::string_view settings_section = "DIVevedav";

// The process-wide settings of section "DIVevedav" that the engine reads, loaded once at start and
// rewritten, key and value together, by the commands and dialogs that change them.
struct app_settings {
  int western = 1;                // "Western": 1 numerator first, 0 denominator first
  int auto_style_function = 1;    // "AutoStyle_Function"
  int auto_style_variable = 1;    // "AutoStyle_Variable"
  int auto_style_number = 1;      // "AutoStyle_Number"
  int ralign = 0;                 // "ralign": new templates' alignment, 0 baseline, 1 centre, 2 bottom
  int keep_selection = 1;         // "KeepSelection"
  int alert_diff_format = 0;      // "AlertDiffFormat"
  int check_missing_font = 1;     // "CheckMissingFont"
  int show_insert_baseline = 0;   // "SInsBaseLine"
  int anti_aliasing_off = 2;      // "AntiAliasingOFF": font quality code, 2 proof, 3 no anti-aliasing
  int show_nesting_level = 0;     // "SNestingLevel"
  int show_nudged_parts = 0;      // "SNudgedParts"
  int show_color_in_gray = 0;     // "SColorInGray"
  int space_type = 5;             // "Space2": the space type the Space key inserts
  int shift_space_type = 6;       // "SpaceShift": the space type Shift+Space inserts
  int export_rate = 200;          // "ExportRate": scale of exported pictures in percent

  // The two per-run switches of the version question, not stored in the profile: loading the
  // settings turns both on; the text reader turns one off when the user answers No.
  bool ask_older_version = true;
  bool ask_newer_version = true;

  // Reads every key (its default when absent) and turns both version questions on.
  void load(const profile& from);
  // Sets the member of that key and writes the key; false for a key not listed here (nothing
  // changes) or when the profile could not store it.
  bool set(profile& to, std::string_view key, int value);
};

struct app_setting_key {
  std::string_view key;
  int default_value;
  int app_settings::*member;
};

// Every key of the record with its default.
std::span<const app_setting_key> app_setting_keys();

}  // namespace platform
