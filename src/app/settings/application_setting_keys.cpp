/*
 * Pairs each integer key with its default and its application_settings member; load_settings walks
 * the table, so a new row is loaded without further code.
 */
#include <array>

#include "app/settings/application_settings.h"

namespace {

using S = application_settings;

// The size is written out: a row removed without lowering it would leave an entry with a null
// member pointer.
constexpr std::array<application_setting_key, 11> keys{{
    {"SBound", 0, &S::show_bounds},
    {"SBaseLine", 0, &S::show_baselines},
    {"SCenterLine", 0, &S::show_center_lines},
    {"SMBaseLine", 0, &S::show_master_baseline},
    {"SMCenterLine", 0, &S::show_master_center_line},
    {"GoogleEqTooLong", 1, &S::google_eq_too_long},
    {"AutoSaveWhenSuspended", 0, &S::auto_save_when_suspended},
    {"AutoCheckUpdate2", 1, &S::auto_check_update},
    {"PaletteIconList2", 100, &S::palette_icon_list},
    {"PaletteIconWin2", 150, &S::palette_icon_win},
    {"PaletteViewType", 1, &S::palette_view_type},
}};

}  // namespace

std::span<const application_setting_key> application_setting_keys() { return keys; }
