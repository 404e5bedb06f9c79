/*
 * Declares a canvas that forwards the editor's drawing to a QPainter owned by the caller. The
 * public calls mirror the platform's canvas interface; shapes meet in the private draw, while
 * glyphs go through the font engine and a cache of loaded faces.
 */
#pragma once

#include <map>
#include <string>

#include <QRawFont>

#include "platform/canvas.h"

class QPainter;

namespace platform {
class freetype_font_engine;
}

// The editor's drawing onto a QPainter (a printer, a PDF file, the print preview): shapes stay
// shapes and glyphs stay text in the fonts the layout measured them with.
class qpainter_canvas : public platform::canvas {
 public:
  // Both references are kept, so the painter and the font engine must outlive the canvas.
  qpainter_canvas(QPainter& painter, platform::freetype_font_engine& fonts) : painter_(painter), fonts_(fonts) {}

  void draw_line(const platform::pen& p, platform::point from, platform::point to) override;
  void draw_polyline(const platform::pen& p, std::span<const platform::point> points) override;
  void draw_polygon(const platform::pen& p, const platform::brush& b, std::span<const platform::point> points) override;
  void fill_path(const platform::brush& b, const platform::canvas_path& path) override;
  void stroke_path(const platform::pen& p, const platform::canvas_path& path) override;
  void stroke_and_fill_path(const platform::pen& p, const platform::brush& b, const platform::canvas_path& path) override;
  void draw_ellipse(const platform::pen& p, const platform::brush& b, const platform::rect& bounds) override;
  void draw_round_rect(const platform::pen& p, const platform::brush& b, const platform::rect& bounds, int corner_width,
                       int corner_height) override;
  void draw_arc(const platform::pen& p, const platform::rect& bounds, platform::point start, platform::point end) override;
  void fill_rect(const platform::rect& area, platform::color c) override;
  void fill_region(const platform::canvas_region& region, platform::color c) override;
  void invert_rect(const platform::rect& area) override;
  void invert_region(const platform::canvas_region& region) override;
  // Draws nothing when the engine finds no glyph, the height isn't positive or the face can't be
  // loaded.
  void draw_glyph(const platform::font_description& font, char32_t code, platform::point origin,
                  platform::color c) override;

 private:
  // Either pointer may be null, which leaves out the outline or the filling.
  void draw(const platform::pen* p, const platform::brush* b, const class QPainterPath& path);
  QRawFont& raw_font(const std::string& file);

  QPainter& painter_;
  platform::freetype_font_engine& fonts_;
  // Keyed by font file and kept as long as the canvas, so a face is loaded once however many
  // glyphs use it; failed loads are kept too.
  std::map<std::string, QRawFont> raw_fonts_;
};
