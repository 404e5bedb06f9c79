/*
 * Takes fixed margins off the primary screen for generations below 6, else off the virtual screen,
 * and pulls single coordinates back into the result.
 */
#include "app/palettes/work_area.h"

#include <algorithm>

namespace {

constexpr int top_margin = 5;
constexpr int right_margin = 50;
constexpr int bottom_margin = 75;
constexpr int first_generation_with_virtual_screen = 6;

}  // namespace

myrect get_work_area(const screen_layout& screens) {
  if (screens.windows_generation < first_generation_with_virtual_screen) {
    return myrect(0, top_margin, screens.primary_width - right_margin, screens.primary_height - bottom_margin);
  }
  const myrect& all = screens.virtual_screen;
  const int left = all.left;
  const int top = all.top + top_margin;
  // Right and bottom count from the screen's own corner, which may be negative: left -1920 and
  // width 3840 give right 1870.
  return myrect(left, top, left + all.width() - right_margin, top + all.height() - bottom_margin);
}

int clamp_x_to_area(int x, const myrect& area) { return std::max(area.left, std::min(x, area.right)); }

int clamp_y_to_area(int y, const myrect& area) { return std::max(area.top, std::min(y, area.bottom)); }
