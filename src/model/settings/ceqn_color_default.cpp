/*
 * Makes a table colour out of a given palette default, or out of the one the current services
 * hold.
 */
#include "model/settings/ceqn_color_default.h"

#include "model/settings/ceqn_color_convert.h"
#include "platform/services.h"

color_unit_t user_default_color_unit(const platform::user_default_color& user_default) {
  color_unit_t color;
  color.id = 0;
  color.set_name(user_default.name);
  color.model = user_default.model;
  color.components = user_default.components;
  color.real_value = 1.0f;
  color.int_value = 1;
  // Model and components must be set before this, because the screen colour is computed from them.
  const color_rgb8 screen = color_to_rgb8(color);
  color.display = {static_cast<std::uint8_t>(screen.r), static_cast<std::uint8_t>(screen.g),
                   static_cast<std::uint8_t>(screen.b), 0};
  return color;
}

color_unit_t current_user_default_color() {
  return user_default_color_unit(platform::current_services().state.main_window.default_color);
}
