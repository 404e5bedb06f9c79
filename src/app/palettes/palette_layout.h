#pragma once

#include <array>
#include <vector>

#include "app/palettes/palette_category.h"
#include "core/myrect.h"

namespace platform {
class profile;
}

// The docking bars whose place the profile keeps ("SShow", "Srx", ... in "DIVevedav").
enum class saved_bar { symbol, template_bar, tool_bar };

inline constexpr int docked_top_bits = 0x2800;     // CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM
inline constexpr int docked_bottom_bits = 0x8200;  // CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP

struct bar_layout {
  friend bool operator==(const bar_layout&, const bar_layout&) = default;
  bool shown = true;
  bool floating = false;
  int left = 0;  // screen position of the bar's window
  int top = 0;
  // Docked at the bottom edge rather than the top; kept for a floating bar.
  bool at_bottom = false;
};

// A detachable palette as the frame has it when it closes.
struct palette_window_layout {
  bool exists = false;
  bool floating = false;
  bool visible = false;
  int left = 0;
  int top = 0;
};

// A palette to open at start: member-order category and its screen position.
struct palette_to_open {
  friend bool operator==(const palette_to_open&, const palette_to_open&) = default;
  int category = 0;
  int x = 0;
  int y = 0;
};

// Reads a bar's keys, with the defaults of a first start.
bar_layout read_bar_layout(const platform::profile& profile, saved_bar bar);
// Writes the bars' positions, shown and floating flags and docking sides, in the order the keys
// are written on close, then "OtherSize" = 0. A floating bar leaves its docking side key alone.
void save_bar_layout(platform::profile& profile, const bar_layout& symbol, const bar_layout& template_bar,
                     const bar_layout& tool_bar);

// Writes each category's key in save order: 1 with its position when its window floats and is
// visible (or every palette is hidden for the moment), else 0 with the position left alone.
void save_palette_layout(platform::profile& profile,
                         const std::array<palette_window_layout, palette_category_count>& palettes,
                         bool palettes_hidden);
// The palettes torn off at the last close, in restore order: those whose key is exactly 1, at
// their stored place less the border offsets and pulled into the work area.
std::vector<palette_to_open> palettes_to_restore(const platform::profile& profile, const myrect& work_area,
                                                 int offset_x, int offset_y);
