#pragma once

#include <optional>

#include "platform/freetype_font_engine.h"
#include "platform/image_canvas.h"

struct _cairo;
struct _cairo_surface;
struct _cairo_font_options;

namespace platform {

// A canvas over a Cairo RGB image in memory: the screen buffers, raster pictures and tests all
// draw through it. A new image is white. Glyphs come from the font files that the engine
// measures, so drawn ink matches measured metrics.
class cairo_canvas final : public image_canvas {
 public:
  // Sizes below 0 count as 0; an image that cannot be allocated has size 0 and draws nothing.
  cairo_canvas(int width, int height, freetype_font_engine& fonts);
  ~cairo_canvas() override;
  cairo_canvas(const cairo_canvas&) = delete;
  cairo_canvas& operator=(const cairo_canvas&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  std::optional<color> pixel(point p) const override;
  void copy_from(const image_canvas& source, const rect& source_area, point destination) override;
  // The pixels, for a window that shows the image without a copy: rows of `stride()` bytes, each
  // pixel 32 bits in native byte order as 0xXXRRGGBB. Drawing is finished when this answers.
  const unsigned char* pixels() const;
  int stride() const;

  void draw_line(const pen& p, point from, point to) override;
  void draw_polyline(const pen& p, std::span<const point> points) override;
  void draw_polygon(const pen& p, const brush& b, std::span<const point> points) override;
  void fill_path(const brush& b, const canvas_path& path) override;
  void stroke_path(const pen& p, const canvas_path& path) override;
  void stroke_and_fill_path(const pen& p, const brush& b, const canvas_path& path) override;
  void draw_ellipse(const pen& p, const brush& b, const rect& bounds) override;
  void draw_round_rect(const pen& p, const brush& b, const rect& bounds, int corner_width, int corner_height) override;
  void draw_arc(const pen& p, const rect& bounds, point start, point end) override;
  void fill_rect(const rect& area, color c) override;
  void fill_region(const canvas_region& region, color c) override;
  void invert_rect(const rect& area) override;
  void invert_region(const canvas_region& region) override;
  void draw_glyph(const font_description& font, char32_t code, point origin, color c) override;

 private:
  void stroke(const pen& p);
  void fill(const brush& b);

  freetype_font_engine& fonts_;
  _cairo_surface* surface_ = nullptr;
  _cairo* context_ = nullptr;
  // Glyph options, made once: smoothed and non-antialiased.
  _cairo_font_options* smooth_glyphs_ = nullptr;
  _cairo_font_options* sharp_glyphs_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform
