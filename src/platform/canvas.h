#pragma once

#include <cstdint>
#include <span>

#include "platform/canvas_path.h"
#include "platform/canvas_region.h"
#include "platform/canvas_types.h"
#include "platform/font_engine.h"

namespace platform {

// A drawing surface in device pixels. Shapes take their pen and brush with each call; a hollow
// brush fills nothing. Glyphs are drawn with a transparent background.
class canvas {
 public:
  virtual ~canvas() = default;

  // Metafile drawing: element drawers draw bars and strokes as lines with pens of real width
  // instead of filled outlines while this is on.
  bool vector_mode() const { return vector_mode_; }
  void set_vector_mode(bool on) { vector_mode_ = on; }

  virtual void draw_line(const pen& p, point from, point to) = 0;
  virtual void draw_polyline(const pen& p, std::span<const point> points) = 0;
  // A closed polygon, filled with the brush and outlined with the pen.
  virtual void draw_polygon(const pen& p, const brush& b, std::span<const point> points) = 0;

  virtual void fill_path(const brush& b, const canvas_path& path) = 0;
  virtual void stroke_path(const pen& p, const canvas_path& path) = 0;
  virtual void stroke_and_fill_path(const pen& p, const brush& b, const canvas_path& path) = 0;

  // The ellipse inscribed in the rectangle.
  virtual void draw_ellipse(const pen& p, const brush& b, const rect& bounds) = 0;
  // A rectangle whose corners are quarter ellipses of the given width and height.
  virtual void draw_round_rect(const pen& p, const brush& b, const rect& bounds, int corner_width,
                               int corner_height) = 0;
  // An arc of the ellipse inscribed in the rectangle, counter-clockwise from the ray through
  // `start` to the ray through `end`.
  virtual void draw_arc(const pen& p, const rect& bounds, point start, point end) = 0;

  virtual void fill_rect(const rect& area, color c) = 0;
  virtual void fill_region(const canvas_region& region, color c) = 0;
  // Turns every pixel into its complement; doing it twice restores the picture.
  virtual void invert_rect(const rect& area) = 0;
  virtual void invert_region(const canvas_region& region) = 0;

  // One glyph with its pen position at `origin` on the baseline. A font with an average width
  // draws the glyph stretched horizontally to that width.
  virtual void draw_glyph(const font_description& font, char32_t code, point origin, color c) = 0;

 private:
  bool vector_mode_ = false;
};

}  // namespace platform
