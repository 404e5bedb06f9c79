/*
 * Turns canvas drawing calls into PostScript text appended to the caller's body string. Simple
 * shapes go out as operands followed by the name of a BUZ0 procedure, which is also noted in the
 * export context through use(); fills of paths and strokes of paths with arcs are spelled out
 * operator by operator by trace. Lines, polygons and arcs are reduced to polylines or paths, so
 * they share the same stroking code. The colours of pens, brushes and arguments are not written: a
 * shape takes the colour current in the body, which the caller has to set beforehand.
 */
#include "pictures/eps/eps_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "pictures/eps/eps_export_context.h"
#include "pictures/eps/eps_fonts.h"

namespace {

// Odd-width strokes sit on pixel centres on the screen.
double stroke_offset(const platform::pen& p) { return std::max(1, p.width) % 2 == 1 ? 0.5 : 0.0; }

// atan2 answers in radians, while PostScript's arc operators take degrees.
constexpr double degrees_per_radian = 180.0 / std::numbers::pi;

// A hairline pen is the thinnest line the printing device draws, PostScript's line width 0.
double line_width(const platform::pen& p) { return std::max(0, p.width); }

// Round ends and joins for wide pens, as on the screen.
std::string_view line_ends(const platform::pen& p) {
  return p.width > 1 ? "1 setlinecap 1 setlinejoin\r" : "0 setlinecap 0 setlinejoin\r";
}

bool has_arcs(const platform::canvas_path& path) {
  return std::any_of(path.elements().begin(), path.elements().end(), [](const platform::canvas_path::element& e) {
    return e.kind == platform::canvas_path::verb::arc_to;
  });
}

}  // namespace

eps_canvas::eps_canvas(eps_export_context& ctx, std::string& body, platform::font_engine& fonts)
    : ctx_(ctx), body_(body), fonts_(fonts) {}

void eps_canvas::numbers(std::initializer_list<double> layout_units) { append_points(body_, layout_units); }

// Comes after the path has been traced: stroke paints the current path and then clears it, and the
// width has to be set before that.
void eps_canvas::stroke_width(const platform::pen& p) {
  append_points(body_, line_width(p));
  body_ += " setlinewidth stroke\r";
}

// The prefix goes out ahead of the first element only, on the same line as that element's
// operands; a path without elements writes nothing at all.
void eps_canvas::trace(const platform::canvas_path& path, double offset, std::string_view first_prefix) {
  std::string_view prefix = first_prefix;
  for (const platform::canvas_path::element& e : path.elements()) {
    body_ += prefix;
    prefix = {};
    switch (e.kind) {
      case platform::canvas_path::verb::move_to:
      case platform::canvas_path::verb::line_to:
        numbers({e.to.x + offset, e.to.y + offset});
        body_ += e.kind == platform::canvas_path::verb::move_to ? " moveto\r" : " lineto\r";
        break;
      case platform::canvas_path::verb::arc_to: {
        const platform::rect& b = e.curve.bounds;
        const double rx = (b.right - b.left) / 2.0;
        const double ry = (b.bottom - b.top) / 2.0;
        // A flat ellipse is left out: its radii are divisors below, and a zero scale would leave a
        // matrix that cannot be inverted.
        if (rx == 0.0 || ry == 0.0) break;
        const double cx = (b.left + b.right) / 2.0;
        const double cy = (b.top + b.bottom) / 2.0;
        // Dividing by the radii maps the ellipse to the unit circle, whose angles are the ones
        // arcn needs under the scaled matrix. With bounds 0, 0, 20, 10, a start at (20, 5) gives 0
        // degrees and an end at (10, 0) gives -90, a quarter turn from the right to the top.
        const double from = std::atan2((e.curve.start.y - cy) / ry, (e.curve.start.x - cx) / rx);
        double to = std::atan2((e.curve.end.y - cy) / ry, (e.curve.end.x - cx) / rx);
        // Equal angles mean the whole ellipse; without the full turn taken off, arcn would get an
        // empty sweep.
        if (to == from) to -= 2 * std::numbers::pi;
        // Counter-clockwise on the flipped page is arcn in its user space.
        body_ += "matrix currentmatrix ";
        numbers({cx + offset, cy + offset});
        body_ += " translate ";
        numbers({std::abs(rx), std::abs(ry)});
        body_ += " scale 0 0 1 ";
        append_fixed(body_, from * degrees_per_radian);
        body_ += ' ';
        append_fixed(body_, to * degrees_per_radian);
        // The saved matrix is put back before any stroke, so that the pen keeps an even width
        // instead of being stretched by the radii.
        body_ += " arcn setmatrix\r";
        break;
      }
      case platform::canvas_path::verb::close:
        body_ += "closepath\r";
        break;
    }
  }
}

void eps_canvas::draw_line(const platform::pen& p, platform::point from, platform::point to) {
  const platform::point both[] = {from, to};
  draw_polyline(p, both);
}

// Two points become one BUZ0slash and three one BUZ0angle, which gets both segments at once;
// longer lines are split into separate segments. Fewer than two points draw nothing.
void eps_canvas::draw_polyline(const platform::pen& p, std::span<const platform::point> points) {
  if (points.size() < 2) return;
  const double o = stroke_offset(p);
  const double width = line_width(p);
  body_ += line_ends(p);
  if (points.size() == 2) {
    numbers({points[0].x + o, points[0].y + o, points[1].x + o, points[1].y + o, width});
    body_ += " BUZ0slash\r";
    ctx_.use(eps_slash);
    return;
  }
  if (points.size() == 3) {
    numbers({points[0].x + o, points[0].y + o, points[1].x + o, points[1].y + o, points[2].x + o, points[2].y + o,
             width});
    body_ += " BUZ0angle\r";
    ctx_.use(eps_angle);
    return;
  }
  for (std::size_t i = 1; i < points.size(); ++i) {
    numbers({points[i - 1].x + o, points[i - 1].y + o, points[i].x + o, points[i].y + o, width});
    body_ += " BUZ0slash\r";
  }
  ctx_.use(eps_slash);
}

// The fill is traced without the half-unit shift that strokes get, and the last subpath is closed
// whether or not the path closes it.
void eps_canvas::fill_path(const platform::brush& b, const platform::canvas_path& path) {
  if (b.hollow || path.empty()) return;
  body_ += "newpath\r";
  trace(path, 0.0, {});
  body_ += "closepath fill\r";
}

// A path of straight segments goes out as one BUZ0slash line per segment, which the PDF converter
// reads; a path with arcs as a PostScript path.
void eps_canvas::stroke_path(const platform::pen& p, const platform::canvas_path& path) {
  if (path.empty()) return;
  if (!has_arcs(path)) {
    std::vector<platform::point> points;
    platform::point start;
    for (const platform::canvas_path::element& e : path.elements()) {
      if (e.kind == platform::canvas_path::verb::move_to) {
        // A new subpath first flushes the one before it; a lone point has no segment and is
        // dropped.
        if (points.size() > 1) draw_polyline(p, points);
        points.assign(1, e.to);
        start = e.to;
      } else {
        // Closing adds the subpath's start as a further point: a triangle A, B, C goes out as A,
        // B, C, A, three segments. Points that follow go on from that start.
        points.push_back(e.kind == platform::canvas_path::verb::close ? start : e.to);
      }
    }
    if (points.size() > 1) draw_polyline(p, points);
    return;
  }
  body_ += line_ends(p);
  // No lone "newpath" line: the PDF converter would read the lines after it as a filled path.
  trace(path, stroke_offset(p), "newpath ");
  stroke_width(p);
}

void eps_canvas::stroke_and_fill_path(const platform::pen& p, const platform::brush& b,
                                      const platform::canvas_path& path) {
  // The fill goes first so that the outline lies on top of it.
  fill_path(b, path);
  stroke_path(p, path);
}

void eps_canvas::draw_polygon(const platform::pen& p, const platform::brush& b,
                              std::span<const platform::point> points) {
  if (points.empty()) return;
  platform::canvas_path path;
  path.move_to(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) path.line_to(points[i]);
  path.close();
  stroke_and_fill_path(p, b, path);
}

void eps_canvas::draw_ellipse(const platform::pen& p, const platform::brush& b, const platform::rect& bounds) {
  const double rx = bounds.width() / 2.0;
  const double ry = bounds.height() / 2.0;
  if (rx == 0.0 || ry == 0.0) return;
  const double cx = (bounds.left + bounds.right) / 2.0;
  const double cy = (bounds.top + bounds.bottom) / 2.0;
  if (!b.hollow) {
    numbers({cx, cy, std::abs(rx), std::abs(ry)});
    body_ += " 0 360 BUZ0ovalfill\r";
    ctx_.use(eps_ovalfill);
  }
  // Only the outline is shifted for an odd pen width; the fill above keeps the true centre.
  const double o = stroke_offset(p);
  numbers({std::abs(rx), std::abs(ry), cx + o, cy + o, line_width(p)});
  body_ += " BUZ0ellipse\r";
  ctx_.use(eps_ellipse);
}

void eps_canvas::draw_round_rect(const platform::pen& p, const platform::brush& b, const platform::rect& bounds,
                                 int corner_width, int corner_height) {
  // The corner sizes are full widths and heights, halved here to radii. The clamp keeps opposite
  // corners from overlapping: a corner width of 30 on a box 10 wide is cut to 10, a radius of 5.
  // The inner max keeps the upper limit from falling below 0, which clamp does not allow.
  const double rw = std::clamp(corner_width, 0, std::max(0, bounds.width())) / 2.0;
  const double rh = std::clamp(corner_height, 0, std::max(0, bounds.height())) / 2.0;
  if (!b.hollow) {
    numbers({static_cast<double>(bounds.left), static_cast<double>(bounds.top), static_cast<double>(bounds.width()),
             static_cast<double>(bounds.height()), rw, rh});
    body_ += "  BUZ0rrectfill\r";
    ctx_.use(eps_rrectfill);
  }
  const double o = stroke_offset(p);
  // BUZ0rrect gets the line width as its first operand, whereas BUZ0ellipse gets it last.
  numbers({line_width(p), bounds.left + o, bounds.top + o,
           static_cast<double>(bounds.width()), static_cast<double>(bounds.height()), rw, rh});
  body_ += " BUZ0rrect\r";
  ctx_.use(eps_rrect);
}

void eps_canvas::draw_arc(const platform::pen& p, const platform::rect& bounds, platform::point start,
                          platform::point end) {
  platform::canvas_path path;
  // The path has no move_to before the arc; the newpath that stroke_path puts in front clears the
  // current point, so no line is drawn to the arc's start.
  path.arc_to(bounds, start, end);
  stroke_path(p, path);
}

void eps_canvas::fill_rect(const platform::rect& area, platform::color /*c*/) {
  if (area.is_empty()) return;
  numbers({static_cast<double>(area.left), static_cast<double>(area.top), static_cast<double>(area.right),
           static_cast<double>(area.bottom)});
  body_ += " BUZ0line\r";
  ctx_.use(eps_line);
}

void eps_canvas::fill_region(const platform::canvas_region& region, platform::color c) {
  for (const platform::rect& part : region.parts()) fill_rect(part, c);
}

// A picture has no selection to show.
void eps_canvas::invert_rect(const platform::rect& /*area*/) {}
void eps_canvas::invert_region(const platform::canvas_region& /*region*/) {}

void eps_canvas::draw_glyph(const platform::font_description& font, char32_t code, platform::point origin,
                            platform::color /*c*/) {
  // The fonts named below are single-byte ones, so a code above FF hex draws nothing.
  if (code > 0xFF) return;
  const int style = (font.bold ? 1 : 0) | (font.italic ? 2 : 0);
  const double size = std::max(1, font.em_pixels);
  std::string line;
  append_points(line, size);
  if (font.average_width > 0) {
    // The same font with its width left free gives the natural average, and the ratio is written
    // in thousandths: a wanted width of 6 against a natural 8 gives 750.
    platform::font_description natural = font;
    natural.average_width = 0;
    const auto metrics = fonts_.text_metrics(natural);
    const double natural_width = metrics && metrics->average_char_width > 0 ? metrics->average_char_width : 1.0;
    line += ' ';
    append_fixed(line, 1000.0 * font.average_width / natural_width);
    line += " 1000.000 /";
    line += eps_single_byte_font_name(ctx_, font.face, style);
    line += " BUZ0vsf\r";
  } else {
    line += " /";
    line += eps_single_byte_font_name(ctx_, font.face, style);
    line += " BUZ0sf\r";
  }
  // The font line is written only when it differs from the last one this canvas wrote, so nothing
  // else may change the font in the body between two glyphs of one canvas.
  if (line != font_line_) {
    body_ += line;
    font_line_ = line;
  }
  eps_show_char(ctx_, body_, origin.x, origin.y, static_cast<std::uint32_t>(code));
}
