#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// The colour palette's default colour, as the user defined it; the equation's colour table turns
// it into one of its colours.
struct user_default_color {
  std::uint16_t model = 0;  // 1 RGB, 2 CMYK, 3 grey, 4 web RGB
  std::array<std::uint16_t, 4> components{};
  std::string name;  // empty: no user default colour
};

// What the engine reads of the main window; the window updates these when they change.
struct main_window_values {
  user_default_color default_color;
  // The entry selected in the active main window's style-set list; empty without a main window.
  std::string style_set_name;
};

}  // namespace platform
