#pragma once

#include <cmath>
#include <cstdint>

#include "model/settings/cunit.h"

// View units are points scaled by the view rate in percent: one unit is one point at 100.

// Nudges are stored at this view rate.
inline constexpr std::uint32_t nudge_view_rate = 3200;

// A setting length in points; a percentage is taken of the base size.
float to_points(const cunit& length, float base);
// Points in view units: points * view rate / 100.
float scale_to_view(float points, std::uint32_t view_rate);
float cunit_to_view(const cunit& length, float base, std::uint32_t view_rate);
// a / full size * b: scales a weight given for the Full size to another size.
float scale_by_full_size(float a, float b, float full_size_points);
// width * size / full size: a class space of a script row shrunk by the row's size over the Full
// size. A Full size of 0 (which a file's settings may give) leaves the width as it is.
float shrink_to_size(float width, float size, float full_size_points);
// A stored nudge component in view units at the view rate, rounded half up as the painter
// places nudged nodes: a nudge left or up lands as far from the origin as the same nudge right
// or down. The painter asks this for every node it walks, most of them not nudged.
inline int scale_nudge(std::int32_t component, std::uint32_t view_rate) {
  if (component == 0) return 0;
  return static_cast<int>(std::floor(static_cast<double>(component) * view_rate / nudge_view_rate + 0.5));
}
