#pragma once

#include "model/settings/ceqn_color.h"
#include "platform/main_window_values.h"

// The palette's user default colour as a colour of the table: id 0, so that it stands where
// "Normal Text" would, with its screen colour taken from its components.
color_unit_t user_default_color_unit(const platform::user_default_color& user_default);
// The user default colour the colour palette currently keeps.
color_unit_t current_user_default_color();
