#pragma once

#include <span>

struct polygon_point {
  float x = 0.0f;
  float y = 0.0f;
};

// Fills the points evenly on a circle; the angle grows by a full turn / count before each point,
// so the first point lies one step after the start angle.
void polygon_points(float center_x, float center_y, float radius, double start_angle,
                    std::span<polygon_point> points);

// The size of the ellipse across a contour integral: the advance of the integral glyph at
// 100 percent times the ring spacing percentage (at least 50), truncated.
int contour_ellipse_size(int glyph_advance, float ring_percent);
