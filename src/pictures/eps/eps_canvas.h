#pragma once

#include <string>
#include <string_view>

#include "platform/canvas.h"

struct eps_export_context;

// A canvas that writes what is drawn on it as PostScript lines of an EPS body, so that the
// screen's own drawing code draws stretchy symbols and frames into the picture. Device pixels are
// layout units (the export lays out at 3200 percent). Colours are not written: the body sets the
// node's colour before it draws. Fills and single strokes use the procedures and path lines the
// PDF converter reads.
class eps_canvas final : public platform::canvas {
 public:
  eps_canvas(eps_export_context& ctx, std::string& body, platform::font_engine& fonts);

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
  void numbers(std::initializer_list<double> layout_units);
  void trace(const platform::canvas_path& path, double offset, std::string_view first_prefix);
  void stroke_width(const platform::pen& p);

  eps_export_context& ctx_;
  std::string& body_;
  platform::font_engine& fonts_;
  std::string font_line_;  // the last font line written
};
