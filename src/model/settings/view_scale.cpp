/*
 * Turns setting lengths into points and then view units, and scales widths by their ratio to the
 * Full size; 12 points at rate 200 become 24.
 */
#include "model/settings/view_scale.h"

float to_points(const cunit& length, float base) { return length.convert_to(cunit::pt, base); }

float scale_to_view(float points, std::uint32_t view_rate) {
  return points * static_cast<float>(view_rate) / 100.0f;
}

float cunit_to_view(const cunit& length, float base, std::uint32_t view_rate) {
  return scale_to_view(to_points(length, base), view_rate);
}

float scale_by_full_size(float a, float b, float full_size_points) {
  // No ratio exists for a zero Full size, so the result is 0.
  if (full_size_points == 0.0f) return 0.0f;
  return a / full_size_points * b;
}

float shrink_to_size(float width, float size, float full_size_points) {
  if (full_size_points == 0.0f) return width;
  return width * size / full_size_points;
}
