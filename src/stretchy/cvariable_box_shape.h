#pragma once

#include <cstdint>

#include "core/myrect.h"
#include "platform/canvas_path.h"
#include "platform/canvas_types.h"

// round(x): x + 0.5 with the fraction cut off toward zero.
int box_round(double value);

// The closed outline of a regular polygon: the angle grows by a full turn / count before each
// vertex, at (round(cx + r cos), round(cy + r sin)); the path moves to the first vertex, lines
// to the others and back to the first.
platform::canvas_path box_regular_polygon(int center_x, int center_y, int radius, double start_angle, int count);
// The spread of round(r cos) over the same angles as box_regular_polygon, 0 included.
int box_polygon_width(int radius, double start_angle, int count);

// d: the box height times sin²(18°) / 2.
double box_pentagon_drop(int height);

// What a frame style draws and fills.
struct box_shape {
  enum class kind { none, sides, ellipse, round_rect, path };
  kind what = kind::none;
  platform::rect area;  // (L, T, R, B)
  int corner_width = 0;
  int corner_height = 0;
  platform::canvas_path path;
};

// The measures a shape is built from: the frame's box, the stroke thickness, the corner size,
// and the inputs of the regular polygons, the octagon and the star.
struct box_shape_inputs {
  myrect box;
  int thickness = 0;
  int corner_width = 0;
  int corner_height = 0;
  int polygon_x = 0;  // the pentagon's or hexagon's centre and radius
  int polygon_y = 0;
  int polygon_radius = 0;
  float octagon_x = 0.0f;  // the octagon's circle and the edges it is stretched to
  float octagon_y = 0.0f;
  float octagon_radius = 0.0f;
  int octagon_left = 0;
  int octagon_right = 0;
  float star_x = 0.0f;  // the star's centre and outer radius
  float star_y = 0.0f;
  float star_radius = 0.0f;
};

// The shape of a style; kind::none for a style outside 0-36.
box_shape box_shape_of(std::int32_t style, const box_shape_inputs& in);
