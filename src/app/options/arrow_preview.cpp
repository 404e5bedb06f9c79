/*
 * Computes the preview's points and rectangles from four arrow measures, without drawing anything.
 */
#include "app/options/arrow_preview.h"

#include <algorithm>

std::optional<arrow_preview_shape> arrow_preview(int height, int peak, int centre, int thickness, int client_right) {
  if (height == -1) return std::nullopt;
  const int h = height;
  const int a = peak;
  const int b = centre;
  const int c = thickness;
  arrow_preview_shape shape;
  // The order walks the outline, with the tip in the middle. Height 9 and thickness 2 put the
  // inner corners at y 5 and 3, around the tip at 4.
  shape.head = {mypoint{b, (h + c) / 2}, mypoint{a, h}, mypoint{0, h / 2}, mypoint{a, 0}, mypoint{b, (h - c) / 2}};
  shape.shaft = myrect(b * 2 / 3, (h - c) / 2, client_right, (h + c) / 2);
  // The centre line is as long as the preview control is wide.
  shape.centre_from = mypoint{0, h / 2};
  shape.centre_to = mypoint{140, h / 2};
  shape.frame = myrect(0, 0, std::max(a, b) + 1, h);
  shape.handles = {mypoint{b, (h + c) / 2}, mypoint{a, h}, mypoint{b, (h - c) / 2}};
  return shape;
}
