/*
 * Computes points spaced evenly on a circle and an ellipse size from a glyph's advance, using
 * plain numbers only.
 */
#include "model/elements/geometry_shapes.h"

#include <algorithm>
#include <cmath>

void polygon_points(float center_x, float center_y, float radius, double start_angle,
                    std::span<polygon_point> points) {
  if (points.empty()) return;
  const double step = 6.2831853071796 / static_cast<double>(points.size());
  double angle = start_angle;
  for (polygon_point& p : points) {
    // Four points from angle 0 end on the full turn, back at the start angle.
    angle += step;
    p.x = static_cast<float>(center_x + radius * std::cos(angle));
    p.y = static_cast<float>(center_y + radius * std::sin(angle));
  }
}

int contour_ellipse_size(int glyph_advance, float ring_percent) {
  // A ring of 30 percent counts as 50.
  const float factor = std::max(ring_percent / 100.0f, 0.5f);
  return static_cast<int>(static_cast<float>(glyph_advance) * factor);
}
