/*
 * Carries the preferences between the dialog's record and the two places that hold them.
 * load_preferences takes some values from the profile and the others from the settings in memory,
 * turning integers into flags; store_preferences reverses this and gathers the result of every
 * write, going on after a failure.
 */
#include "app/settings/preferences.h"

#include <algorithm>

namespace {

constexpr std::size_t default_zoom_index = 3;

}  // namespace

int zoom_index_of(int rate) {
  const auto& rates = preference_values::zoom_rates;
  const auto* const found = std::find(rates.begin(), rates.end(), rate);
  // The result is a position in zoom_rates: 100 gives 0, 3200 gives 8, and 250, which is not
  // listed, gives 3.
  return static_cast<int>(found == rates.end() ? default_zoom_index : static_cast<std::size_t>(found - rates.begin()));
}

preference_values load_preferences(const platform::profile& profile, const platform::app_settings& engine,
                                   const application_settings& application) {
  const auto section = platform::settings_section;
  preference_values values;
  values.zoom_index = zoom_index_of(profile.get_int(section, "Zoom", 300));
  // Only 3 counts as off. store_preferences writes 3 or 2, so another stored value does not
  // survive a store.
  values.anti_aliasing_off = engine.anti_aliasing_off == 3;
  values.western = engine.western != 0;
  values.keep_selection = engine.keep_selection != 0;
  values.confirm_delete = profile.get_int(section, "Check", 1) == 1;
  values.alert_diff_format = engine.alert_diff_format != 0;
  values.check_missing_font = engine.check_missing_font != 0;
  values.auto_save_when_suspended = application.auto_save_when_suspended != 0;
  values.auto_recover = profile.get_int(section, "CheckAutoRecover2", 0) == 1;
  values.auto_check_update = application.auto_check_update != 0;
  return values;
}

bool store_preferences(const preference_values& values, platform::profile& profile, platform::app_settings& engine,
                       application_settings& application, std::chrono::system_clock::time_point now) {
  const auto section = platform::settings_section;
  // Keeps the index inside the nine rates: -1 stores 100 and 12 stores 3200.
  const auto zoom = static_cast<std::size_t>(std::clamp(values.zoom_index, 0, 8));
  bool stored = profile.write_int(section, "Zoom", preference_values::zoom_rates[zoom]);
  stored = profile.write_int(section, "Check", values.confirm_delete ? 1 : 0) && stored;
  stored = engine.set(profile, "AntiAliasingOFF", values.anti_aliasing_off ? 3 : 2) && stored;
  stored = engine.set(profile, "Western", values.western ? 1 : 0) && stored;
  stored = profile.write_int(section, "CheckAutoRecover2", values.auto_recover ? 1 : 0) && stored;
  stored = engine.set(profile, "AlertDiffFormat", values.alert_diff_format ? 1 : 0) && stored;
  stored = engine.set(profile, "KeepSelection", values.keep_selection ? 1 : 0) && stored;
  application.auto_save_when_suspended = values.auto_save_when_suspended ? 1 : 0;
  stored = profile.write_int(section, "AutoSaveWhenSuspended", application.auto_save_when_suspended) && stored;
  stored = engine.set(profile, "CheckMissingFont", values.check_missing_font ? 1 : 0) && stored;
  // application must still hold the old auto_check_update here, because set_auto_check_update
  // compares it with the new value; assigning the member earlier would lose the redating of the
  // last check.
  return set_auto_check_update(profile, application, values.auto_check_update, now) && stored;
}
