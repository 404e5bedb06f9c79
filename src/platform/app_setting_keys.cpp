/*
 * Ties each profile key of the settings to its default and to the app_settings member that holds
 * it. Loading and setting by key both go through this table.
 */
#include <array>

#include "platform/app_settings.h"

namespace platform {

namespace {

// The defaults repeat the member initialisers of app_settings, so change both together. The count
// must match the rows: a larger one would add entries with an empty key and a null member pointer.
constexpr std::array<app_setting_key, 16> keys = {{
    {"Western", 1, &app_settings::western},
    {"AutoStyle_Function", 1, &app_settings::auto_style_function},
    {"AutoStyle_Variable", 1, &app_settings::auto_style_variable},
    {"AutoStyle_Number", 1, &app_settings::auto_style_number},
    {"ralign", 0, &app_settings::ralign},
    {"KeepSelection", 1, &app_settings::keep_selection},
    {"AlertDiffFormat", 0, &app_settings::alert_diff_format},
    {"CheckMissingFont", 1, &app_settings::check_missing_font},
    {"SInsBaseLine", 0, &app_settings::show_insert_baseline},
    {"AntiAliasingOFF", 2, &app_settings::anti_aliasing_off},
    {"SNestingLevel", 0, &app_settings::show_nesting_level},
    {"SNudgedParts", 0, &app_settings::show_nudged_parts},
    {"SColorInGray", 0, &app_settings::show_color_in_gray},
    {"Space2", 5, &app_settings::space_type},
    {"SpaceShift", 6, &app_settings::shift_space_type},
    {"ExportRate", 200, &app_settings::export_rate},
}};

}  // namespace

std::span<const app_setting_key> app_setting_keys() { return keys; }

}  // namespace platform
