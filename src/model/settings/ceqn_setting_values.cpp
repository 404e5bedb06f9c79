/*
 * Turns a settings record into the values an equation lays out with. A new object is filled, its
 * lengths bounded and its font names fixed, before it is handed out as const. The built-in record
 * takes the same path once, on first request.
 */
#include "model/settings/ceqn_setting_values.h"

#include <algorithm>

#include "model/settings/ceqn_font_fix.h"
#include "model/settings/setting_length_bound.h"

std::shared_ptr<const ceqn_setting_values> resolve_setting_values(const ceqn_settings& settings) {
  auto values = std::make_shared<ceqn_setting_values>();
  values->styles = settings.styles;
  std::ranges::transform(settings.sizes, values->sizes.begin(), bounded_setting_length);
  values->sizes[0] = resolved_full_size(values->sizes[0]);
  std::ranges::transform(settings.spacings, values->spacings.begin(), bounded_setting_length);
  values->fonts = settings.fonts;
  for (mystring& name : values->fonts) fix_variable_font_name(name);
  return values;
}

const std::shared_ptr<const ceqn_setting_values>& builtin_setting_values() {
  // Never freed, as the built-in settings are not: equations may outlive static destruction.
  static const auto* const values =
      new std::shared_ptr<const ceqn_setting_values>(resolve_setting_values(builtin_settings()));
  return *values;
}

cunit resolved_full_size(cunit size) {
  // Base 0 is below 1 point, so the conversion uses 12 instead: 150 percent becomes 18 pt.
  if (size.unit() == cunit::percent) size.set_unit(cunit::pt, 0.0f);
  return size;
}
