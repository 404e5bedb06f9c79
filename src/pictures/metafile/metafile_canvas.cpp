/*
 * Records drawing calls as shapes made of integer points, with ellipses and arcs flattened into
 * chords. Paths go through figure_of, which splits them into contours; the other drawing calls
 * build contours themselves or pass the work to a sister method. Whatever is kept ends in
 * add_closed, for outlines that may be filled, or add_open, for lines. These drop contours too
 * short to draw and append to shapes_, so the order of calls is the order of the shapes.
 */
#include "pictures/metafile/metafile_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/freetype_font_engine.h"

namespace {

// How far, in logical units, the chords of an arc may stand inside it.
constexpr double arc_flatness = 0.5;
// A full ellipse reaches this once its larger radius passes about 6,600 units; beyond that its
// chords stand further inside than arc_flatness.
constexpr int max_arc_chords = 256;

struct figure {
  std::vector<metafile_contour> contours;
  std::vector<bool> closed;  // per contour: ended with a close
};

// Rounds to the nearest unit and skips a repeat of the last point: (2.4, 7) after (1.6, 7) adds
// nothing, as both become (2, 7). A contour that returns to its start still keeps both ends.
void add_point(metafile_contour& contour, double x, double y) {
  const platform::point p{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  if (contour.empty() || contour.back() != p) contour.push_back(p);
}

// The points of an elliptic arc from angle `from` through `sweep` radians (positive: counter-
// clockwise on the screen, where y runs downwards), both ends included.
void add_arc_points(metafile_contour& contour, double cx, double cy, double rx, double ry, double from,
                    double sweep) {
  const double radius = std::max(rx, ry);
  // A chord over the angle step stands radius * (1 - cos(step / 2)) inside the circle; solving
  // that for arc_flatness gives the step. Radius 100 gives about 0.2 radians, so 32 chords a turn.
  // Tiny radii take quarter turns, since acos has no value below -1.
  const double step = radius > arc_flatness ? 2 * std::acos(1 - arc_flatness / radius) : std::numbers::pi / 2;
  const int n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 1, max_arc_chords);
  for (int i = 0; i <= n; ++i) {
    const double angle = from + sweep * i / n;
    add_point(contour, cx + rx * std::cos(angle), cy - ry * std::sin(angle));
  }
}

// The angle of the ray through p on the ellipse's own circle, counter-clockwise on the screen.
double ray_angle(platform::point p, double cx, double cy, double rx, double ry) {
  // Dividing by the radii turns the ellipse into a unit circle, so neither may be 0; cy - p.y
  // makes up positive. In bounds (0, 0) to (20, 10), the point (10, 0) gives atan2(1, 0), a
  // quarter turn.
  return std::atan2((cy - p.y) / ry, (p.x - cx) / rx);
}

void add_arc(metafile_contour& contour, const platform::canvas_path::arc& arc) {
  const platform::rect& b = arc.bounds;
  const double rx = std::abs(b.right - b.left) / 2.0;
  const double ry = std::abs(b.bottom - b.top) / 2.0;
  // No points are added for a flat ellipse, which can leave the contour empty; add_closed and
  // add_open drop such contours.
  if (rx == 0.0 || ry == 0.0) return;
  const double cx = (b.left + b.right) / 2.0;
  const double cy = (b.top + b.bottom) / 2.0;
  const double from = ray_angle(arc.start, cx, cy, rx, ry);
  // The difference can be negative: from the top (pi / 2) to the right (0) it is -pi / 2, which
  // the loop turns into 3 * pi / 2, the way round by the left and the bottom.
  double sweep = ray_angle(arc.end, cx, cy, rx, ry) - from;
  // Rays that meet draw the whole ellipse.
  while (sweep <= 0.0) sweep += 2 * std::numbers::pi;
  add_arc_points(contour, cx, cy, rx, ry, from, sweep);
}

figure figure_of(const platform::canvas_path& path) {
  figure out;
  for (const platform::canvas_path::element& e : path.elements()) {
    // While a figure is open, lines and arcs extend its contour, an arc being joined by a straight
    // line to its first point. After a close, a line begins a new contour at its end point and an
    // arc at the start of its curve.
    const bool open_figure = !out.contours.empty() && !out.closed.back();
    switch (e.kind) {
      case platform::canvas_path::verb::move_to:
        out.contours.emplace_back();
        out.closed.push_back(false);
        add_point(out.contours.back(), e.to.x, e.to.y);
        break;
      case platform::canvas_path::verb::line_to:
        if (!open_figure) {
          out.contours.emplace_back();
          out.closed.push_back(false);
        }
        add_point(out.contours.back(), e.to.x, e.to.y);
        break;
      case platform::canvas_path::verb::arc_to:
        if (!open_figure) {
          out.contours.emplace_back();
          out.closed.push_back(false);
        }
        add_arc(out.contours.back(), e.curve);
        break;
      case platform::canvas_path::verb::close:
        if (open_figure) out.closed.back() = true;
        break;
    }
  }
  return out;
}

metafile_contour contour_of(std::span<const platform::point> points) {
  metafile_contour contour;
  for (const platform::point p : points) add_point(contour, p.x, p.y);
  return contour;
}

metafile_contour ellipse_contour(const platform::rect& bounds) {
  metafile_contour contour;
  add_arc_points(contour, (bounds.left + bounds.right) / 2.0, (bounds.top + bounds.bottom) / 2.0,
                 std::abs(bounds.width()) / 2.0, std::abs(bounds.height()) / 2.0, 0.0, 2 * std::numbers::pi);
  return contour;
}

// A rectangle whose corners are quarter ellipses of the given size, counter-clockwise on the screen.
metafile_contour round_rect_contour(const platform::rect& r, int corner_width, int corner_height) {
  // Corner sizes are whole ellipse widths and heights, hence the halving, and are held within the
  // rectangle: a corner width of 200 on a width of 100 gives rx 50, so the corners meet in the
  // middle. Sizes of 0 shrink each arc to its corner point.
  const double rx = std::clamp(corner_width, 0, r.width()) / 2.0;
  const double ry = std::clamp(corner_height, 0, r.height()) / 2.0;
  metafile_contour contour;
  const double quarter = std::numbers::pi / 2;
  // The arcs run top right, top left, bottom left, bottom right; the step from one arc's end to
  // the next one's start forms the straight side.
  add_arc_points(contour, r.right - rx, r.top + ry, rx, ry, 0.0, quarter);
  add_arc_points(contour, r.left + rx, r.top + ry, rx, ry, quarter, quarter);
  add_arc_points(contour, r.left + rx, r.bottom - ry, rx, ry, 2 * quarter, quarter);
  add_arc_points(contour, r.right - rx, r.bottom - ry, rx, ry, 3 * quarter, quarter);
  return contour;
}

}  // namespace

metafile_canvas::metafile_canvas(platform::freetype_font_engine& fonts) : fonts_(fonts) {}

// A null pen means no outline, and with neither outline nor fill nothing is kept. The contours
// stay together in one shape, so that the winding rule can leave the hole inside a letter
// unfilled.
void metafile_canvas::add_closed(std::vector<metafile_contour> contours, const platform::pen* p,
                                 const platform::brush* b) {
  std::erase_if(contours, [](const metafile_contour& c) { return c.size() < 2; });
  const bool filled = b != nullptr && !b->hollow;
  if (contours.empty() || (!filled && p == nullptr)) return;
  metafile_shape shape;
  shape.contours = std::move(contours);
  if (p != nullptr) shape.pen = *p;
  if (filled) shape.fill = b->colour;
  shapes_.push_back(std::move(shape));
}

void metafile_canvas::add_open(std::vector<metafile_contour> contours, const platform::pen& p) {
  std::erase_if(contours, [](const metafile_contour& c) { return c.empty(); });
  if (contours.empty()) return;
  metafile_shape shape;
  shape.contours = std::move(contours);
  shape.closed = false;
  shape.pen = p;
  shapes_.push_back(std::move(shape));
}

void metafile_canvas::draw_line(const platform::pen& p, platform::point from, platform::point to) {
  const platform::point both[] = {from, to};
  draw_polyline(p, both);
}

void metafile_canvas::draw_polyline(const platform::pen& p, std::span<const platform::point> points) {
  if (points.size() < 2) return;
  // A line from a point to itself still marks that point with the pen.
  metafile_contour contour = contour_of(points);
  if (contour.size() == 1) contour.push_back(contour.front());
  add_open({std::move(contour)}, p);
}

void metafile_canvas::draw_polygon(const platform::pen& p, const platform::brush& b,
                                   std::span<const platform::point> points) {
  add_closed({contour_of(points)}, &p, &b);
}

// The closed flags are not needed here: a filled shape closes each of its contours.
void metafile_canvas::fill_path(const platform::brush& b, const platform::canvas_path& path) {
  add_closed(figure_of(path).contours, nullptr, &b);
}

void metafile_canvas::stroke_path(const platform::pen& p, const platform::canvas_path& path) {
  figure f = figure_of(path);
  // Open shapes get no closing edge, so a closed figure repeats its first point at the end. That
  // lets closed and open figures share one shape.
  for (std::size_t i = 0; i < f.contours.size(); ++i) {
    if (f.closed[i] && !f.contours[i].empty()) f.contours[i].push_back(f.contours[i].front());
  }
  add_open(std::move(f.contours), p);
}

void metafile_canvas::stroke_and_fill_path(const platform::pen& p, const platform::brush& b,
                                           const platform::canvas_path& path) {
  // With nothing to fill, open figures must stay open; add_closed would outline their closing edge
  // as well.
  if (b.hollow) {
    stroke_path(p, path);
    return;
  }
  add_closed(figure_of(path).contours, &p, &b);
}

void metafile_canvas::draw_ellipse(const platform::pen& p, const platform::brush& b, const platform::rect& bounds) {
  // Only a size of 0 is refused; ellipse_contour takes absolute sizes, so reversed bounds still
  // draw.
  if (bounds.width() == 0 || bounds.height() == 0) return;
  add_closed({ellipse_contour(bounds)}, &p, &b);
}

void metafile_canvas::draw_round_rect(const platform::pen& p, const platform::brush& b, const platform::rect& bounds,
                                      int corner_width, int corner_height) {
  if (bounds.is_empty()) return;
  add_closed({round_rect_contour(bounds, corner_width, corner_height)}, &p, &b);
}

void metafile_canvas::draw_arc(const platform::pen& p, const platform::rect& bounds, platform::point start,
                               platform::point end) {
  platform::canvas_path path;
  path.arc_to(bounds, start, end);
  stroke_path(p, path);
}

void metafile_canvas::fill_rect(const platform::rect& area, platform::color c) {
  if (area.is_empty()) return;
  const platform::brush b = platform::brush::solid(c);
  add_closed({{{area.left, area.top}, {area.right, area.top}, {area.right, area.bottom}, {area.left, area.bottom}}},
             nullptr, &b);
}

void metafile_canvas::fill_region(const platform::canvas_region& region, platform::color c) {
  for (const platform::rect& part : region.parts()) fill_rect(part, c);
}

// A picture has no selection to show.
void metafile_canvas::invert_rect(const platform::rect& /*area*/) {}
void metafile_canvas::invert_region(const platform::canvas_region& /*region*/) {}

void metafile_canvas::draw_glyph(const platform::font_description& font, char32_t code, platform::point origin,
                                 platform::color c) {
  // A character the engine cannot locate is left out; one without ink yields no contours, and
  // add_closed then records nothing.
  const std::optional<platform::glyph_source> source = fonts_.locate_glyph(font, code);
  if (!source) return;
  const platform::brush b = platform::brush::solid(c);
  add_closed(outlines_.contours(*source, origin), nullptr, &b);
}
