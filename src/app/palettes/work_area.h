#pragma once

#include "core/myrect.h"

// The screens as the system reports them.
struct screen_layout {
  int windows_generation = 6;  // below 6: the primary screen only
  int primary_width = 0;
  int primary_height = 0;
  myrect virtual_screen;  // every screen together
};

// The area within which floating palettes stay: the screen less 50 pixels at the right and 75 at
// the bottom, 5 pixels down from its top.
myrect get_work_area(const screen_layout& screens);

int clamp_x_to_area(int x, const myrect& area);
int clamp_y_to_area(int y, const myrect& area);
