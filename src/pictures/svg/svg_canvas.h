#pragma once

#include <string>

#include "platform/canvas.h"

class csvg_writer;

// A canvas that appends what is drawn on it as SVG elements, so that the screen's own drawing code
// draws stretchy symbols, frames and backgrounds into the picture. Device pixels are layout units
// (the export lays out at 3200 percent); the elements are in points.
class svg_canvas final : public platform::canvas {
 public:
  svg_canvas(csvg_writer& writer, platform::font_engine& fonts);

  void draw_line(const platform::pen& p, platform::point from, platform::point to) override;
  void draw_polyline(const platform::pen& p, std::span<const platform::point> points) override;
  void draw_polygon(const platform::pen& p, const platform::brush& b, std::span<const platform::point> points) override;
  void fill_path(const platform::brush& b, const platform::canvas_path& path) override;
  void stroke_path(const platform::pen& p, const platform::canvas_path& path) override;
  void stroke_and_fill_path(const platform::pen& p, const platform::brush& b,
                            const platform::canvas_path& path) override;
  void draw_ellipse(const platform::pen& p, const platform::brush& b, const platform::rect& bounds) override;
  void draw_round_rect(const platform::pen& p, const platform::brush& b, const platform::rect& bounds,
                       int corner_width, int corner_height) override;
  void draw_arc(const platform::pen& p, const platform::rect& bounds, platform::point start,
                platform::point end) override;
  void fill_rect(const platform::rect& area, platform::color c) override;
  void fill_region(const platform::canvas_region& region, platform::color c) override;
  void invert_rect(const platform::rect& area) override;
  void invert_region(const platform::canvas_region& region) override;
  void draw_glyph(const platform::font_description& font, char32_t code, platform::point origin,
                  platform::color c) override;

 private:
  std::string color(platform::color c) const;
  // The fill of a shape: the brush's colour, or "none" without one or for a hollow one.
  std::string fill(const platform::brush* b) const;
  // The stroke attributes of a pen around a shape filled with `b`.
  void write_stroke(const platform::pen& p, const platform::brush* b) const;
  // A "path" element of the path's data; its stroke with a pen.
  void write_path(const platform::canvas_path& path, double offset, const platform::pen* p,
                  const platform::brush* b) const;
  std::string path_data(const platform::canvas_path& path, double offset) const;

  csvg_writer& writer_;
  platform::font_engine& fonts_;
};
