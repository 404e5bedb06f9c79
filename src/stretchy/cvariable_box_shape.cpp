/*
 * Turns a frame style number and the measures of its box into what is to be drawn: the box's
 * sides, an ellipse, a rounded rectangle or a path. box_shape_of first has edges_of inset the box
 * for the stroke, then its switch either sets a kind with its corner size or hands a path from one
 * of the builders to the outline lambda. The pentagon, hexagon, octagon and star take their points
 * from their own centre and radius inputs instead of the inset edges. Everything is computed from
 * the arguments, with no state kept between calls.
 */
#include "stretchy/cvariable_box_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "core/rounding.h"
#include "model/elements/geometry_shapes.h"

namespace {

constexpr double full_turn = 2.0 * std::numbers::pi;

// Used for octagon and star vertices, which drop the fraction where box_regular_polygon rounds:
// 57.8 becomes 57 here and 58 there.
int truncated(float value) { return trunc_to_int(value); }

// The last edge comes from close(), so callers list each corner once and don't repeat the first
// point. The order of the points is the order of the edges.
platform::canvas_path closed_polyline(std::initializer_list<platform::point> points) {
  platform::canvas_path path;
  bool first = true;
  for (const platform::point p : points) {
    if (first) {
      path.move_to(p);
      first = false;
    } else {
      path.line_to(p);
    }
  }
  path.close();
  return path;
}

// The frame's edges as the outline uses them.
struct edges {
  int L, T, R, B, cx, cy, s, s2;
};

// The left and top edges move in by half the stroke, the right and bottom ones by the whole
// stroke. With thickness 3, h is 2, so a box from 0 to 50 gives L = 2 and R = 47. The centre is
// taken from the box itself, not from the inset edges.
edges edges_of(const box_shape_inputs& in) {
  const myrect& b = in.box;
  const int h = box_round(in.thickness / 2.0);
  edges e{};
  e.L = b.left + h;
  e.T = b.top + h;
  e.R = b.right - in.thickness;
  e.B = b.bottom - in.thickness;
  e.cx = (b.left + b.right) / 2;
  e.cy = (b.top + b.bottom) / 2;
  // A frame too low for any corner height has no slant.
  e.s = in.corner_height > 0 ? trunc_to_int(static_cast<double>(b.height()) * in.corner_width / in.corner_height) : 0;
  // s is the horizontal run of a side with the corner's slope over the full box height; s2 limits
  // it to about half the width, for shapes slanted at both ends. Height 40 with a 6 by 8 corner
  // gives s = 30; in a box 50 wide with thickness 2, s2 becomes 24.
  e.s2 = std::min(e.s, b.width() / 2 - h);
  return e;
}

// Goes round from the top left, with each arc on an ellipse centred on a corner of the frame, so
// the curve bites into it. The straight sides have no line_to of their own: they are the gaps
// between one arc's end and the next one's start, which lie on the same side.
platform::canvas_path concave_corners(const edges& e, int cw, int ch) {
  platform::canvas_path path;
  path.move_to({e.L + cw, e.T});
  path.arc_to({e.R - cw, e.T - ch, e.R + cw, e.T + ch}, {e.R - cw, e.T}, {e.R, e.T + ch});
  path.arc_to({e.R - cw, e.B - ch, e.R + cw, e.B + ch}, {e.R, e.B - ch}, {e.R - cw, e.B});
  path.arc_to({e.L - cw, e.B - ch, e.L + cw, e.B + ch}, {e.L + cw, e.B}, {e.L, e.B - ch});
  path.arc_to({e.L - cw, e.T - ch, e.L + cw, e.T + ch}, {e.L, e.T + ch}, {e.L + cw, e.T});
  path.close();
  return path;
}

// a and b are the size of a single step, so a notch takes 2a by 2b from its corner. The caller
// rounds half the corner size up, so a corner width of 5 gives a = 3 and a notch 6 wide.
platform::canvas_path two_step_notches(const edges& e, int a, int b) {
  const int L = e.L, T = e.T, R = e.R, B = e.B;
  return closed_polyline({{L + 2 * a, T}, {R - 2 * a, T}, {R - 2 * a, T + b}, {R - a, T + b}, {R - a, T + 2 * b},
                          {R, T + 2 * b}, {R, B - 2 * b}, {R - a, B - 2 * b}, {R - a, B - b}, {R - 2 * a, B - b},
                          {R - 2 * a, B}, {L + 2 * a, B}, {L + 2 * a, B - b}, {L + a, B - b}, {L + a, B - 2 * b},
                          {L, B - 2 * b}, {L, T + 2 * b}, {L + a, T + 2 * b}, {L + a, T + b}, {L + 2 * a, T + b}});
}

// Ends where it starts: 29 segments.
platform::canvas_path corner_loops(const edges& e, int a, int b) {
  const int L = e.L, T = e.T, R = e.R, B = e.B;
  // At each corner the line runs out to the edge, round the corner point and back across itself,
  // at (R - a, T + b) in the top right. The last entry repeats the first because this path is not
  // ended with close(); a changed start point has to be changed in both places.
  const std::array<platform::point, 30> points = {{
      {L + 2 * a, T}, {R - 2 * a, T}, {R - 2 * a, T + b}, {R, T + b},         {R, T},
      {R - a, T},     {R - a, T + 2 * b}, {R, T + 2 * b}, {R, B - 2 * b},     {R - a, B - 2 * b},
      {R - a, B},     {R, B},         {R, B - b},         {R - 2 * a, B - b}, {R - 2 * a, B},
      {L + 2 * a, B}, {L + 2 * a, B - b}, {L + a, B - b}, {L, B - b},         {L, B},
      {L + a, B},     {L + a, B - 2 * b}, {L, B - 2 * b}, {L, T + 2 * b},     {L + a, T + 2 * b},
      {L + a, T},     {L, T},         {L, T + b},         {L + 2 * a, T + b}, {L + 2 * a, T},
  }};
  platform::canvas_path path;
  path.move_to(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) path.line_to(points[i]);
  return path;
}

platform::canvas_path octagon(const box_shape_inputs& in) {
  std::array<polygon_point, 8> p;
  polygon_points(in.octagon_x, in.octagon_y, in.octagon_radius, std::numbers::pi / 8.0, p);
  // p[0] lies at 67.5°, p[2] at 157.5°, p[6] at 337.5°, p[7] at 22.5°.
  const float a8 = static_cast<float>(std::max(0, truncated(static_cast<float>(in.octagon_right) - p[6].x)));
  const float b8 = static_cast<float>(std::max(0, truncated(p[2].x - static_cast<float>(in.octagon_left))));
  // The right four vertices move together and so do the left four, which lengthens the top and
  // bottom edges and leaves the slanted ones as they were.
  for (const std::size_t i : {0u, 5u, 6u, 7u}) p[i].x += a8;
  for (const std::size_t i : {1u, 2u, 3u, 4u}) p[i].x -= b8;
  platform::canvas_path path;
  path.move_to({truncated(p[0].x), truncated(p[0].y)});
  for (std::size_t i = 1; i < p.size(); ++i) path.line_to({truncated(p[i].x), truncated(p[i].y)});
  path.close();
  return path;
}

platform::canvas_path star(const box_shape_inputs& in) {
  std::array<polygon_point, 5> outer;  // -18°, 54°, 126°, 198°, 270°
  polygon_points(in.star_x, in.star_y, in.star_radius, -std::numbers::pi / 2.0, outer);
  // q is the vertical distance between the outer points at -18° and 54°, from which the inner
  // radius follows. For an outer radius of 100, q is about 111.8 and the inner radius about 33.3.
  const float q = outer[1].y - outer[0].y;
  const double sin18 = std::sin(std::numbers::pi / 10.0);
  std::array<polygon_point, 5> inner;  // 162°, 234°, 306°, 18°, 90°
  polygon_points(in.star_x, in.star_y, static_cast<float>(q / 4.0 + q * sin18 * sin18 / 2.0),
                 5.0 * std::numbers::pi / 2.0, inner);
  // The inner points at 234° and 306° are put on the height of the outer points at 198° and 342°,
  // so the star's two horizontal edges are exactly level. This has to come before the points are
  // cut to integers.
  inner[1].y = outer[0].y;
  inner[2].y = outer[0].y;
  const auto at = [](const polygon_point& p) { return platform::point{truncated(p.x), truncated(p.y)}; };
  platform::canvas_path path;
  path.move_to(at(outer[0]));
  // Outer and inner points alternate by rising angle: -18°, 18°, 54°, 90° and so on. The closing
  // outer[0] stands in for close().
  for (const polygon_point& p : {inner[3], outer[1], inner[4], outer[2], inner[0], outer[3], inner[1], outer[4],
                                 inner[2], outer[0]}) {
    path.line_to(at(p));
  }
  return path;
}

}  // namespace

// Negative values lean toward zero: -1.2 gives 0 and -9.51 gives -9, while 9.51 gives 10.
int box_round(double value) { return trunc_to_int(value + 0.5); }

platform::canvas_path box_regular_polygon(int center_x, int center_y, int radius, double start_angle, int count) {
  platform::canvas_path path;
  // A count of zero or less yields an empty path, and the division by count below is not reached.
  if (count <= 0) return path;
  double angle = start_angle;
  for (int i = 1; i <= count; ++i) {
    angle += full_turn / count;
    const platform::point vertex{box_round(center_x + radius * std::cos(angle)),
                                 box_round(center_y + radius * std::sin(angle))};
    if (i == 1) {
      path.move_to(vertex);
    } else {
      path.line_to(vertex);
    }
  }
  if (!path.empty()) path.line_to(path.elements().front().to);
  return path;
}

// Each offset is rounded without the centre, so the spread can differ from that of the drawn
// vertices. A pentagon of radius 10 started at -90° reaches from -9 to 10, a width of 19. A count
// of zero or less gives 0.
int box_polygon_width(int radius, double start_angle, int count) {
  int low = 0;
  int high = 0;
  double angle = start_angle;
  for (int i = 1; i <= count; ++i) {
    angle += full_turn / count;
    const int x = box_round(radius * std::cos(angle));
    low = std::min(low, x);
    high = std::max(high, x);
  }
  return high - low;
}

// For a height of 200 this is about 9.55. The star's inner radius uses the same term with q as the
// height.
double box_pentagon_drop(int height) {
  const double sin18 = std::sin(std::numbers::pi / 10.0);
  return height * sin18 * sin18 / 2.0;
}

box_shape box_shape_of(std::int32_t style, const box_shape_inputs& in) {
  const edges e = edges_of(in);
  const int L = e.L, T = e.T, R = e.R, B = e.B, cx = e.cx, cy = e.cy, s = e.s, s2 = e.s2;
  const int cw = in.corner_width;
  const int ch = in.corner_height;
  box_shape shape;
  // Set before the switch, so the area is filled in for every style, even when the kind stays
  // none.
  shape.area = platform::rect{L, T, R, B};
  const auto outline = [&shape](platform::canvas_path path) {
    shape.what = box_shape::kind::path;
    shape.path = std::move(path);
    return shape;
  };
  switch (style) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6:
      shape.what = box_shape::kind::sides;
      return shape;
    case 7:
    case 8:
      shape.what = box_shape::kind::ellipse;
      return shape;
    case 9:
      shape.what = box_shape::kind::round_rect;
      // Both corner sizes are the height of the whole box, not of the inset area.
      shape.corner_width = in.box.height();
      shape.corner_height = in.box.height();
      return shape;
    case 10:
      shape.what = box_shape::kind::round_rect;
      // The corner size is doubled to span both halves of the corner ellipse, then held to the
      // box: a corner width of 8 in a box 12 wide gives 12, not 16.
      shape.corner_width = std::min(2 * cw, in.box.width());
      shape.corner_height = std::min(2 * ch, in.box.height());
      return shape;
    case 11:
      return outline(concave_corners(e, cw, ch));
    case 12:
      return outline(closed_polyline(
          {{L + cw, T}, {R - cw, T}, {R, T + ch}, {R, B - ch}, {R - cw, B}, {L + cw, B}, {L, B - ch}, {L, T + ch}}));
    case 13:
      return outline(closed_polyline({{L + cw, T}, {R - cw, T}, {R - cw, T + ch}, {R, T + ch}, {R, B - ch},
                                      {R - cw, B - ch}, {R - cw, B}, {L + cw, B}, {L + cw, B - ch}, {L, B - ch},
                                      {L, T + ch}, {L + cw, T + ch}}));
    case 14:
      return outline(two_step_notches(e, box_round(cw / 2.0), box_round(ch / 2.0)));
    case 15:
      return outline(corner_loops(e, box_round(cw / 2.0), box_round(ch / 2.0)));
    case 16:
    // Same outline as 16; the two differ in their sizing group in box_fit_group_of. The same holds
    // for 20 and 22.
    case 18:
      return outline(closed_polyline({{cx, T}, {R, B}, {L, B}}));
    case 17:
      return outline(closed_polyline({{L, T}, {R, cy}, {L, B}}));
    case 19:
      return outline(closed_polyline({{L, T}, {R, B}, {L, B}}));
    case 20:
    case 22:
      return outline(closed_polyline({{L, T}, {cx, B}, {R, T}}));
    case 21:
      return outline(closed_polyline({{L, cy}, {R, B}, {R, T}}));
    case 23:
      return outline(closed_polyline({{R, T}, {R, B}, {L, B}}));
    case 24:
      return outline(closed_polyline({{cx, T}, {L, cy}, {cx, B}, {R, cy}}));
    // Shapes cut at one end of each horizontal edge use the full slant s; those cut at both ends,
    // such as 26, 28 and 31, use s2.
    case 25:
      return outline(closed_polyline({{L + s, T}, {R, T}, {R - s, B}, {L, B}}));
    case 26:
      return outline(closed_polyline({{L + s2, T}, {R - s2, T}, {R, B}, {L, B}}));
    case 27:
      return outline(closed_polyline({{L, T}, {R - s, T}, {R, B}, {L + s, B}}));
    case 28:
      return outline(closed_polyline({{L, T}, {R, T}, {R - s2, B}, {L + s2, B}}));
    case 29:
      // The angle grows before each vertex, so the fifth lands at 270°, straight above the centre
      // as y grows downward.
      return outline(box_regular_polygon(in.polygon_x, in.polygon_y, in.polygon_radius, -std::numbers::pi / 2.0, 5));
    case 30:
      return outline(box_regular_polygon(in.polygon_x, in.polygon_y, in.polygon_radius, std::numbers::pi / 2.0, 6));
    case 31:
      return outline(closed_polyline({{L + s2, T}, {R - s2, T}, {R, cy}, {R - s2, B}, {L + s2, B}, {L, cy}}));
    case 32:
      return outline(closed_polyline({{L, T}, {R - s, T}, {R, cy}, {R - s, B}, {L, B}, {L + s, cy}}));
    case 33:
      return outline(closed_polyline({{L, T}, {R, T}, {R - s2, cy}, {R, B}, {L, B}, {L + s2, cy}}));
    case 34:
      return outline(closed_polyline({{L + s, T}, {R, T}, {R - s, cy}, {R, B}, {L + s, B}, {L, cy}}));
    case 35:
      return outline(octagon(in));
    case 36:
      return outline(star(in));
    default:
      return shape;
  }
}
