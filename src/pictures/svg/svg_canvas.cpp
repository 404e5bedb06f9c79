/*
 * Turns drawing calls into SVG shapes and glyphs, scaling layout units to points as the numbers
 * are written. Lines, polylines, polygons and arcs are first built as a path, which goes through
 * stroke_path or stroke_and_fill_path to write_path; ellipses and rectangles open an element of
 * their own. The paint attributes come from fill and write_stroke, and write_stroke must run
 * between the open and close of an element. No drawing state is kept between calls, so later
 * shapes cover earlier ones in call order.
 */
#include "pictures/svg/svg_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pictures/svg/svg_writer.h"

namespace {

constexpr double point_per_unit = 0.03125;
// The width of a lone hairline, in layout units (1/4 point).
constexpr int hairline_units = 8;

// Odd-width strokes sit on pixel centres on the screen.
double stroke_offset(const platform::pen& p) { return std::max(1, p.width) % 2 == 1 ? 0.5 : 0.0; }

std::string points_text(double x, double y) {
  return svg_fixed_text(x * point_per_unit) + ' ' + svg_fixed_text(y * point_per_unit);
}

// The angle of the ray through p on the ellipse's own circle.
double ellipse_angle(platform::point p, double cx, double cy, double rx, double ry) {
  // Dividing by the radii turns the ellipse into a unit circle, so both must be nonzero;
  // append_arc checks that first. With rx 64 and ry 32, a point 64 right of and 32 below the
  // centre gives atan2(1, 1), which is 45 degrees.
  return std::atan2((p.y - cy) / ry, (p.x - cx) / rx);
}

// The arc runs from the start ray to the end ray. For bounds 0, 0, 64, 64, start (64, 32), end
// (32, 0) and no offset, from is 0 and to is -90 degrees, so the sweep is 90 degrees: a quarter
// circle of radius 1 from (2, 1) to (1, 0) in points.
void append_arc(std::string& d, const platform::canvas_path::arc& arc, double offset) {
  const platform::rect& b = arc.bounds;
  const double rx = std::abs(b.right - b.left) / 2.0;
  const double ry = std::abs(b.bottom - b.top) / 2.0;
  // A flat box would divide by zero in ellipse_angle. Nothing is added for it, so a line_to after
  // it in an otherwise empty path becomes the path's start.
  if (rx == 0.0 || ry == 0.0) return;
  const double cx = (b.left + b.right) / 2.0 + offset;
  const double cy = (b.top + b.bottom) / 2.0 + offset;
  const double from = ellipse_angle(arc.start, cx, cy, rx, ry);
  const double to = ellipse_angle(arc.end, cx, cy, rx, ry);
  // Counter-clockwise on the screen (y downwards) is the decreasing angle.
  double sweep = from - to;
  while (sweep <= 0.0) sweep += 2 * std::numbers::pi;
  const auto at = [&](double angle) { return points_text(cx + rx * std::cos(angle), cy + ry * std::sin(angle)); };
  const std::string radii = ' ' + svg_fixed_text(rx * point_per_unit) + ' ' + svg_fixed_text(ry * point_per_unit);
  // An arc inside a begun path is joined to the previous point by a straight line.
  d += d.empty() ? "M " : " L ";
  d += at(from);
  // Equal rays give a sweep of 0, which the loop above raises to a full turn, so they draw the
  // whole ellipse. The tolerance catches a full turn that rounding left slightly short.
  if (sweep >= 2 * std::numbers::pi - 1e-9) {
    // A whole ellipse: two halves, since one arc cannot end where it starts.
    d += " A" + radii + " 0 0 0 " + at(from - std::numbers::pi);
    d += " A" + radii + " 0 0 0 " + at(from);
    return;
  }
  // The large-arc flag is set once the sweep passes half a turn. The sweep flag stays 0, which in
  // SVG means the direction of decreasing angles.
  d += " A" + radii + (sweep > std::numbers::pi ? " 0 1 0 " : " 0 0 0 ") + at(to);
}

}  // namespace

// Both are kept as references, so the writer and the font engine must outlive the canvas.
svg_canvas::svg_canvas(csvg_writer& writer, platform::font_engine& fonts) : writer_(writer), fonts_(fonts) {}

std::string svg_canvas::color(platform::color c) const { return writer_.rgb_text(c.red, c.green, c.blue); }

std::string svg_canvas::fill(const platform::brush* b) const {
  return b != nullptr && !b->hollow ? color(b->colour) : "none";
}

void svg_canvas::write_stroke(const platform::pen& p, const platform::brush* b) const {
  svg_markup& markup = writer_.markup();
  // A hairline is one device pixel on the screen: around a fill it adds nothing at this scale,
  // alone it is drawn as a thin line that stays visible.
  const bool filled = b != nullptr && !b->hollow;
  // A pen of width 0 gives 8 units (0.25 point) when alone and 1 unit (0.03125 point) around a
  // fill.
  const int width = p.width > 0 ? p.width : filled ? 1 : hairline_units;
  markup.attribute("stroke", color(p.colour));
  // A single dash value serves for the gap too, so dashes and gaps are one layout unit each.
  if (p.style == platform::pen_style::dotted) markup.attribute_number("stroke-dasharray", point_per_unit);
  if (p.width > 1) {
    markup.attribute("stroke-linecap", "round");
    markup.attribute("stroke-linejoin", "round");
  }
  markup.attribute_number("stroke-width", width * point_per_unit);
}

void svg_canvas::write_path(const platform::canvas_path& path, double offset, const platform::pen* p,
                            const platform::brush* b) const {
  svg_markup& markup = writer_.markup();
  markup.open("path");
  markup.attribute("d", path_data(path, offset));
  // SVG fills a path with black when the attribute is absent, so a path that is only stroked needs
  // the explicit "none".
  markup.attribute("fill", fill(b));
  if (p != nullptr) write_stroke(*p, b);
  markup.close();
}

std::string svg_canvas::path_data(const platform::canvas_path& path, double offset) const {
  std::string d;
  for (const platform::canvas_path::element& e : path.elements()) {
    switch (e.kind) {
      case platform::canvas_path::verb::move_to:
      case platform::canvas_path::verb::line_to:
        if (!d.empty()) d += ' ';
        // Path data must begin with a move, so a line_to that comes first is written as one.
        d += e.kind == platform::canvas_path::verb::move_to || d.empty() ? "M " : "L ";
        d += points_text(e.to.x + offset, e.to.y + offset);
        break;
      case platform::canvas_path::verb::arc_to:
        append_arc(d, e.curve, offset);
        break;
      case platform::canvas_path::verb::close:
        if (!d.empty()) d += " z";
        break;
    }
  }
  return d;
}

void svg_canvas::draw_line(const platform::pen& p, platform::point from, platform::point to) {
  const platform::point both[] = {from, to};
  draw_polyline(p, both);
}

void svg_canvas::draw_polyline(const platform::pen& p, std::span<const platform::point> points) {
  if (points.size() < 2) return;
  platform::canvas_path path;
  path.move_to(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) path.line_to(points[i]);
  stroke_path(p, path);
}

void svg_canvas::draw_polygon(const platform::pen& p, const platform::brush& b,
                              std::span<const platform::point> points) {
  if (points.empty()) return;
  platform::canvas_path path;
  path.move_to(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) path.line_to(points[i]);
  path.close();
  stroke_and_fill_path(p, b, path);
}

void svg_canvas::fill_path(const platform::brush& b, const platform::canvas_path& path) {
  if (b.hollow || path.empty()) return;
  write_path(path, 0.0, nullptr, &b);
}

void svg_canvas::stroke_path(const platform::pen& p, const platform::canvas_path& path) {
  if (path.empty()) return;
  write_path(path, stroke_offset(p), &p, nullptr);
}

void svg_canvas::stroke_and_fill_path(const platform::pen& p, const platform::brush& b,
                                      const platform::canvas_path& path) {
  // A hollow brush leaves an outline only; stroke_path gives it the pen's half-unit offset and the
  // wider lone hairline. A filled shape is written without an offset, so its edges match what
  // fill_path writes for the same path.
  if (b.hollow) {
    stroke_path(p, path);
    return;
  }
  if (path.empty()) return;
  write_path(path, 0.0, &p, &b);
}

void svg_canvas::draw_ellipse(const platform::pen& p, const platform::brush& b, const platform::rect& bounds) {
  // Bounds with swapped edges still give positive radii; bounds without width or height draw
  // nothing.
  const double rx = std::abs(bounds.width()) / 2.0;
  const double ry = std::abs(bounds.height()) / 2.0;
  if (rx == 0.0 || ry == 0.0) return;
  const double o = stroke_offset(p);
  svg_markup& markup = writer_.markup();
  markup.open("ellipse");
  markup.attribute_number("cx", ((bounds.left + bounds.right) / 2.0 + o) * point_per_unit);
  markup.attribute_number("cy", ((bounds.top + bounds.bottom) / 2.0 + o) * point_per_unit);
  markup.attribute("fill", fill(&b));
  markup.attribute_number("rx", rx * point_per_unit);
  markup.attribute_number("ry", ry * point_per_unit);
  write_stroke(p, &b);
  markup.close();
}

void svg_canvas::draw_round_rect(const platform::pen& p, const platform::brush& b, const platform::rect& bounds,
                                 int corner_width, int corner_height) {
  if (bounds.is_empty()) return;
  const double o = stroke_offset(p);
  svg_markup& markup = writer_.markup();
  markup.open("rect");
  markup.attribute("fill", fill(&b));
  markup.attribute_number("height", bounds.height() * point_per_unit);
  // The corner sizes are whole widths and heights, so a corner_width of 32 gives a radius of 16
  // units, 0.5 point. std::clamp needs an upper bound that is not below 0, so the bounds must not
  // be negative here.
  markup.attribute_number("rx", std::clamp(corner_width, 0, bounds.width()) / 2.0 * point_per_unit);
  markup.attribute_number("ry", std::clamp(corner_height, 0, bounds.height()) / 2.0 * point_per_unit);
  // Attributes go out in alphabetical order, which puts the stroke's between "ry" and "width".
  write_stroke(p, &b);
  markup.attribute_number("width", bounds.width() * point_per_unit);
  markup.attribute_number("x", (bounds.left + o) * point_per_unit);
  markup.attribute_number("y", (bounds.top + o) * point_per_unit);
  markup.close();
}

void svg_canvas::draw_arc(const platform::pen& p, const platform::rect& bounds, platform::point start,
                          platform::point end) {
  platform::canvas_path path;
  path.arc_to(bounds, start, end);
  stroke_path(p, path);
}

void svg_canvas::fill_rect(const platform::rect& area, platform::color c) {
  if (area.is_empty()) return;
  svg_markup& markup = writer_.markup();
  markup.open("rect");
  markup.attribute("fill", color(c));
  markup.attribute_number("height", area.height() * point_per_unit);
  markup.attribute("stroke-width", "0");
  markup.attribute_number("width", area.width() * point_per_unit);
  markup.attribute_number("x", area.left * point_per_unit);
  markup.attribute_number("y", area.top * point_per_unit);
  markup.close();
}

void svg_canvas::fill_region(const platform::canvas_region& region, platform::color c) {
  for (const platform::rect& part : region.parts()) fill_rect(part, c);
}

// A picture has no selection to show.
void svg_canvas::invert_rect(const platform::rect& /*area*/) {}
void svg_canvas::invert_region(const platform::canvas_region& /*region*/) {}

void svg_canvas::draw_glyph(const platform::font_description& font, char32_t code, platform::point origin,
                            platform::color c) {
  const std::int32_t style = (font.bold ? 1 : 0) | (font.italic ? 2 : 0);
  // The em size is in layout units: 384 gives 12 points. Zero or a negative size counts as 1 unit.
  const double size = std::max(1, font.em_pixels) * point_per_unit;
  double stretch = 1.0;
  if (font.average_width > 0) {
    platform::font_description natural = font;
    // The font is measured at its natural width to find the horizontal stretch: an average_width
    // of 20 against a natural 16 gives 1.25. Without usable metrics the glyph stays unstretched.
    natural.average_width = 0;
    const auto metrics = fonts_.text_metrics(natural);
    if (metrics && metrics->average_char_width > 0)
      stretch = static_cast<double>(font.average_width) / metrics->average_char_width;
  }
  writer_.write_glyph_rgb(origin.x * point_per_unit, origin.y * point_per_unit, static_cast<std::uint32_t>(code),
                          font.face, size, style, color(c), stretch);
}
