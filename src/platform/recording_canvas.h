#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform {

// A canvas that draws nothing and lists each primitive as one line of text, for exact tests:
//   glyph "Face" em=12 width=0 bold italic quality=0 code=65 at 10,20 #000000
//   line solid/0/#000000 0,0 5,5      polygon <pen> <brush> 0,0 5,0 5,5
//   fill_rect 0,0,10,10 #ffffff       ellipse <pen> <brush> 0,0,10,10
// A pen reads style/width/colour; a brush reads its colour or "hollow"; a path reads
// "M x,y", "L x,y", "A l,t,r,b x,y x,y" and "Z".
class recording_canvas final : public canvas {
 public:
  const std::vector<std::string>& records() const { return records_; }
  void clear() { records_.clear(); }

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
  std::vector<std::string> records_;
};

}  // namespace platform
