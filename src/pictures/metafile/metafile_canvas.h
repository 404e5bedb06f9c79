#pragma once

#include <vector>

#include "pictures/metafile/glyph_outlines.h"
#include "pictures/metafile/metafile_shapes.h"
#include "platform/canvas.h"

// A canvas that keeps what is drawn on it as the shapes of a metafile, so that the screen's own
// drawing code draws the picture: glyphs become their filled outlines, arcs and ellipses chains of
// short lines. Device pixels are logical units.
class metafile_canvas final : public platform::canvas {
 public:
  explicit metafile_canvas(platform::freetype_font_engine& fonts);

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

  // The shapes drawn so far, in drawing order.
  const std::vector<metafile_shape>& shapes() const { return shapes_; }
  std::vector<metafile_shape> take_shapes() { return std::move(shapes_); }

 private:
  // Closed contours filled with the brush (none when hollow) and outlined with the pen.
  void add_closed(std::vector<metafile_contour> contours, const platform::pen* p, const platform::brush* b);
  void add_open(std::vector<metafile_contour> contours, const platform::pen& p);

  platform::freetype_font_engine& fonts_;
  glyph_outlines outlines_;
  std::vector<metafile_shape> shapes_;
};
