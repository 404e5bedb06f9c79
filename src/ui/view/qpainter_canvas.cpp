/*
 * Puts the editor's drawing calls onto a QPainter as vector shapes and text glyphs. Lines,
 * polygons, ellipses, arcs and figures are first built as a QPainterPath, which the private draw
 * then fills and strokes; plain rectangles go straight to the painter. A glyph is located by the
 * font engine as a file and an index, the file's face comes from a cache of the canvas, and the
 * glyph run is drawn under its own transform. Inverting and glyph drawing change the painter's
 * state, so they save and restore it around their work.
 */
#include "ui/view/qpainter_canvas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>

#include "platform/freetype_font_engine.h"

namespace {

QColor colour_of(platform::color c) { return QColor(c.red, c.green, c.blue); }

QPointF point_of(platform::point p) { return QPointF(p.x, p.y); }

QRectF rect_of(const platform::rect& r) { return QRectF(r.left, r.top, r.width(), r.height()); }

// Qt's angle of a ray from the ellipse's centre, in degrees counter-clockwise on the screen.
double ray_angle(const platform::rect& bounds, platform::point through) {
  const double rx = bounds.width() / 2.0;
  const double ry = bounds.height() / 2.0;
  const double cx = (bounds.left + bounds.right) / 2.0;
  const double cy = (bounds.top + bounds.bottom) / 2.0;
  // Dividing by the radii turns the ellipse into a circle, and y is negated because it grows
  // downwards on the screen. With bounds 0,0 to 20,10 and a point at 10,0 this is atan2(1, 0), so
  // 90 degrees, the top.
  return std::atan2(-(through.y - cy) / ry, (through.x - cx) / rx) * 180.0 / std::numbers::pi;
}

// The arc counter-clockwise from the ray through start to the ray through end; a whole ellipse
// when both rays coincide.
void add_arc(QPainterPath& path, const platform::rect& bounds, platform::point start, platform::point end, bool join) {
  // A flat box would make ray_angle divide by a zero radius, so it adds nothing to the path, not
  // even a joining line.
  if (bounds.width() == 0 || bounds.height() == 0) return;
  const double from = ray_angle(bounds, start);
  // Both angles lie between -180 and 180, so their difference may be zero or negative; full turns
  // are added until it is positive. From 90 to 0 gives -90 and then 270, and equal rays give 0 and
  // then 360.
  double sweep = ray_angle(bounds, end) - from;
  while (sweep <= 0.0) sweep += 360.0;
  if (join) {
    // Inside a figure arcTo draws a straight line from the current point to the start of the arc,
    // which keeps the outline connected.
    path.arcTo(rect_of(bounds), from, sweep);
  } else {
    // A lone arc moves to its start first, or a line from the path's earlier position would be
    // drawn with it.
    path.arcMoveTo(rect_of(bounds), from);
    path.arcTo(rect_of(bounds), from, sweep);
  }
}

QPainterPath path_of(const platform::canvas_path& figure) {
  QPainterPath path;
  for (const platform::canvas_path::element& e : figure.elements()) {
    switch (e.kind) {
      case platform::canvas_path::verb::move_to: path.moveTo(point_of(e.to)); break;
      case platform::canvas_path::verb::line_to: path.lineTo(point_of(e.to)); break;
      case platform::canvas_path::verb::arc_to: add_arc(path, e.curve.bounds, e.curve.start, e.curve.end, true); break;
      case platform::canvas_path::verb::close: path.closeSubpath(); break;
    }
  }
  return path;
}

QPainterPath polyline_of(std::span<const platform::point> points, bool closed) {
  QPainterPath path;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      path.moveTo(point_of(points[i]));
    } else {
      path.lineTo(point_of(points[i]));
    }
  }
  if (closed && !points.empty()) path.closeSubpath();
  return path;
}

// The family the font database gives a font file, registering the file once per process.
QString registered_family(const QString& file) {
  static std::map<QString, QString> families;
  auto found = families.find(file);
  if (found == families.end()) {
    // A file that can't be registered is stored with an empty family, so it isn't tried again on
    // the next request.
    const QStringList names = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
    found = families.emplace(file, names.isEmpty() ? QString() : names.front()).first;
  }
  return found->second;
}

// The file's face as the font database serves it, so that a PDF printer embeds the face and the
// glyphs stay text: a face loaded from bytes has no file and is written as outlines. The face from
// the bytes when the database serves another one.
QRawFont load_raw_font(const std::string& file) {
  const QString path = QString::fromStdString(file);
  // The 12 pixels are just a starting size; draw_glyph sets the real one before it uses the face.
  QRawFont own(path, 12.0);
  if (!own.isValid()) return own;
  const QString family = registered_family(path);
  if (family.isEmpty()) return own;
  QFont font(family);
  // One family can hold several faces, so the style name of the file's own face picks among them.
  font.setStyleName(own.styleName());
  font.setStyleStrategy(QFont::NoFontMerging);
  font.setPixelSize(12);
  QRawFont served = QRawFont::fromFont(font);
  // Glyph indexes are looked up in the file, so they fit the served font only if it is the same
  // face. Equal head tables are taken as the proof of that.
  return served.isValid() && served.fontTable("head") == own.fontTable("head") ? served : own;
}

}  // namespace

// A null pen or brush leaves out its half of the work. The fill comes first so that the outline
// lies on top of it.
void qpainter_canvas::draw(const platform::pen* p, const platform::brush* b, const QPainterPath& path) {
  if (b != nullptr && !b->hollow) painter_.fillPath(path, colour_of(b->colour));
  if (p == nullptr) return;
  // A pen of width 0 or 1 is one device pixel, as on the screen.
  QPen line(colour_of(p->colour), std::max(1, p->width));
  // Round caps reach half the pen's width past the ends of a line; a thin line gets flat caps and
  // ends at its points.
  line.setCapStyle(p->width > 1 ? Qt::RoundCap : Qt::FlatCap);
  line.setJoinStyle(p->width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
  if (p->style == platform::pen_style::dotted) line.setStyle(Qt::DotLine);
  painter_.strokePath(path, line);
}

void qpainter_canvas::draw_line(const platform::pen& p, platform::point from, platform::point to) {
  const platform::point both[] = {from, to};
  draw_polyline(p, both);
}

void qpainter_canvas::draw_polyline(const platform::pen& p, std::span<const platform::point> points) {
  draw(&p, nullptr, polyline_of(points, false));
}

void qpainter_canvas::draw_polygon(const platform::pen& p, const platform::brush& b,
                                   std::span<const platform::point> points) {
  draw(&p, &b, polyline_of(points, true));
}

void qpainter_canvas::fill_path(const platform::brush& b, const platform::canvas_path& path) {
  draw(nullptr, &b, path_of(path));
}

void qpainter_canvas::stroke_path(const platform::pen& p, const platform::canvas_path& path) {
  draw(&p, nullptr, path_of(path));
}

void qpainter_canvas::stroke_and_fill_path(const platform::pen& p, const platform::brush& b,
                                           const platform::canvas_path& path) {
  draw(&p, &b, path_of(path));
}

void qpainter_canvas::draw_ellipse(const platform::pen& p, const platform::brush& b, const platform::rect& bounds) {
  QPainterPath path;
  path.addEllipse(rect_of(bounds));
  draw(&p, &b, path);
}

void qpainter_canvas::draw_round_rect(const platform::pen& p, const platform::brush& b, const platform::rect& bounds,
                                      int corner_width, int corner_height) {
  QPainterPath path;
  // Qt wants radii while the caller gives whole corner widths, hence the halves. A corner width of
  // 30 on a box 10 wide is cut to 10 and gives a radius of 5.
  path.addRoundedRect(rect_of(bounds), std::clamp(corner_width, 0, bounds.width()) / 2.0,
                      std::clamp(corner_height, 0, bounds.height()) / 2.0);
  draw(&p, &b, path);
}

void qpainter_canvas::draw_arc(const platform::pen& p, const platform::rect& bounds, platform::point start,
                               platform::point end) {
  QPainterPath path;
  add_arc(path, bounds, start, end, false);
  draw(&p, nullptr, path);
}

void qpainter_canvas::fill_rect(const platform::rect& area, platform::color c) {
  if (!area.is_empty()) painter_.fillRect(rect_of(area), colour_of(c));
}

void qpainter_canvas::fill_region(const platform::canvas_region& region, platform::color c) {
  for (const platform::rect& part : region.parts()) fill_rect(part, c);
}

void qpainter_canvas::invert_rect(const platform::rect& area) {
  if (area.is_empty()) return;
  painter_.save();
  // The difference with white is 255 minus the old channel value, so 200 becomes 55 and a second
  // inversion brings 200 back.
  painter_.setCompositionMode(QPainter::CompositionMode_Difference);
  painter_.fillRect(rect_of(area), Qt::white);
  painter_.restore();
}

void qpainter_canvas::invert_region(const platform::canvas_region& region) {
  // Parts are inverted one after another, so an area covered by two of them would be flipped back.
  for (const platform::rect& part : region.parts()) invert_rect(part);
}

// The size isn't part of the key: all sizes of a file share one entry, and the caller must set the
// pixel size before drawing.
QRawFont& qpainter_canvas::raw_font(const std::string& file) {
  auto found = raw_fonts_.find(file);
  if (found == raw_fonts_.end()) found = raw_fonts_.emplace(file, load_raw_font(file)).first;
  return found->second;
}

void qpainter_canvas::draw_glyph(const platform::font_description& font, char32_t code, platform::point origin,
                                 platform::color c) {
  const std::optional<platform::glyph_source> source = fonts_.locate_glyph(font, code);
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
  // y_pixels is a divisor further down.
  if (!source || !(source->y_pixels > 0.0)) return;
  QRawFont& raw = raw_font(source->file);
  if (!raw.isValid()) return;
  raw.setPixelSize(source->y_pixels);
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes({static_cast<quint32>(source->glyph_index)});
  run.setPositions({QPointF(0, 0)});
  painter_.save();
  // A stretched font widens the glyph; a synthetic oblique one leans it.
  const double shear = source->synthetic_oblique ? -platform::synthetic_oblique_shear : 0.0;
  // The font size already carries the height, so only x is scaled: 24 by 12 pixels gives a factor
  // of 2. Points above the baseline have negative y, which is why the shear is negated to lean
  // them to the right. Passing true combines this with the painter's present transform instead of
  // replacing it.
  painter_.setTransform(QTransform(source->x_pixels / source->y_pixels, 0, shear, 1, origin.x, origin.y), true);
  painter_.setPen(colour_of(c));
  painter_.drawGlyphRun(QPointF(0, 0), run);
  // Boldness comes from a second print moved sideways by a 32nd of the height, at least 1: a
  // height of 64 moves it by 2, a height of 12 by 1.
  if (source->synthetic_bold) painter_.drawGlyphRun(QPointF(std::max(1.0, source->y_pixels / 32.0), 0), run);
  painter_.restore();
}
