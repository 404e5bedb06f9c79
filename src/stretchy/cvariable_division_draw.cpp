/*
 * Draws the long-division and angle-division signs and measures the ink they cover. Each draw
 * override passes a non-null node to draw_long_division or draw_angle, which draw pen strokes on a
 * vector canvas and filled outlines on other canvases. The long-division signs add a stretched
 * glyph placed by hook_of, which division_extent calls as well, so drawing and measuring share one
 * placement rule. Stroke thickness is read from the node's code field and must be stored there
 * beforehand.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/glyph_drawing.h"
#include "core/mychar.h"
#include "core/rounding.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "model/settings/symbol_ids.h"
#include "platform/services.h"
#include "stretchy/cvariable_division.h"
#include "stretchy/glyph_fit.h"

namespace {

// The stroke thickness the node keeps; values below 2 draw as 1.
int stroke_of(const ceq& node) { return node.code < 2 ? 1 : clamp_to_int(node.code); }

// The pen of the strokes: real width for metafiles, a hairline edge around filled outlines on
// screen.
platform::pen pen_of(const platform::canvas& dc, int stroke, platform::color colour) {
  // Width 0 suits the filled outlines, which already contain the thickness in their points; a wide
  // pen would add to it.
  return platform::pen{platform::pen_style::solid, dc.vector_mode() ? stroke : 0, colour};
}

// A filled outline through the points, closed back to the first.
void fill_outline(platform::canvas& dc, const platform::pen& pen, platform::color colour,
                  std::initializer_list<platform::point> points) {
  platform::canvas_path path;
  bool first = true;
  for (const platform::point p : points) {
    if (first) {
      path.move_to(p);
    } else {
      path.line_to(p);
    }
    first = false;
  }
  path.close();
  dc.stroke_and_fill_path(pen, platform::brush::solid(colour), path);
}

// Which corner of the box the hook meets the bar at.
enum class bar_edge { top, bottom };

// The hook's glyph, stretched to an area at the box's left.
struct hook_drawing {
  glyph_font font;
  platform::rect area;
  std::uint8_t glyph;
};

// Takes the box as a parameter instead of reading node.box, so the hook can be placed at the
// origin for measuring as well as at its drawn position. The glyph's natural width sets the area's
// width, while its height follows the box.
hook_drawing hook_of(const ceqn& eqn, const ceq& node, const myrect& b, bar_edge edge) {
  const int c = stroke_of(node);
  const symbol_record& hook = ceqn_table::symbol(symbol_rparen);
  const double points = eqn.node_point_size(&node);
  // Point sizes that aren't positive are passed on as 0. The character has to be measured before
  // its glyph box is read below.
  mychar measured = symbol_char(eqn, symbol_rparen, 0, node.text().style, points > 0.0 ? points : 0.0);
  measured.measure(static_cast<std::int32_t>(eqn.view_rate));
  const int right = clamp_to_int(std::int64_t{b.left} + measured.glyph_box().width() - 1);
  const std::uint32_t v = eqn.view_rate;
  const platform::rect area =
      edge == bar_edge::top
          ? platform::rect{b.left, clamp_to_int(std::int64_t{b.top} + c - std::max<std::uint32_t>(1, v / 1000)), right,
                           b.bottom}
          : platform::rect{b.left, b.top, right,
                           clamp_to_int(std::int64_t{b.bottom} - c + std::max<std::uint32_t>(2, v / 800))};
  return {glyph_font{std::string(measured.face.view()), measured.style, scale_to_view(measured.size(), v)}, area,
          static_cast<std::uint8_t>(hook.glyph)};
}

void draw_long_division(platform::canvas& dc, const ceqn& eqn, const ceq& node, bar_edge edge) {
  const int c = stroke_of(node);
  const platform::color colour = element_color(eqn, node.color());
  const platform::pen pen = pen_of(dc, c, colour);
  const myrect& b = node.box;
  const int bar_y = edge == bar_edge::top ? b.top : b.bottom;
  // The sign makes one formula serve both edges: the bar grows down from the top edge or up from
  // the bottom one, staying inside the box.
  const int inward = edge == bar_edge::top ? c : -c;
  if (dc.vector_mode()) {
    // A pen stroke is centred on its line, so the line sits half a stroke inside the edge. A
    // stroke of 3 gives an offset of 1 at the top and -1 at the bottom.
    const int y = clamp_to_int(std::int64_t{bar_y} + inward / 2);
    dc.draw_line(pen, {b.left, y}, {b.right, y});
  } else {
    const int inner = clamp_to_int(std::int64_t{bar_y} + inward);
    fill_outline(dc, pen, colour, {{b.left, bar_y}, {b.right, bar_y}, {b.right, inner}, {b.left, inner}});
  }

  const hook_drawing hook = hook_of(eqn, node, b, edge);
  draw_glyph_scaled_to_rect(element_glyph_target(dc), hook.font, hook.area, hook.glyph, colour);
}

void draw_angle(platform::canvas& dc, const ceqn& eqn, const ceq& node) {
  const int c = stroke_of(node);
  const platform::color colour = element_color(eqn, node.color());
  const platform::pen pen = pen_of(dc, c, colour);
  const float built_in_full = to_points(ceqn_table::size(0), 0.0f);
  const float base = to_points(ceqn_table::size(static_cast<std::int32_t>(node.size_index())), built_in_full);
  // The horizontal run of the slanted stroke, scaled from the equation's spacing setting by the
  // node's size and the view rate.
  const int w = trunc_to_int(cunit_to_view(eqn.spacing(spacing_angle_division_width), base, eqn.view_rate));
  const myrect& b = node.box;
  const int slant_x = clamp_to_int(std::int64_t{b.left} + w);
  if (dc.vector_mode()) {
    const int y = clamp_to_int(std::int64_t{b.bottom} - c / 2);
    const std::array<platform::point, 3> stroke{platform::point{slant_x, b.top}, platform::point{b.left, y},
                                                platform::point{b.right, y}};
    dc.draw_polyline(pen, stroke);
    return;
  }
  const int inner = clamp_to_int(std::int64_t{b.bottom} - c);
  // A single outline covers both strokes, so they join without a seam. In a 40 by 20 box with w =
  // 8 and c = 2 it runs (0, 20), (40, 20), (40, 18), (2, 18), (10, 0), (8, 0), (0, 18). The
  // slanted stroke is c wide measured horizontally, not across its direction.
  fill_outline(dc, pen, colour,
               {{b.left, b.bottom},
                {b.right, b.bottom},
                {b.right, inner},
                {clamp_to_int(std::int64_t{b.left} + c), inner},
                {clamp_to_int(std::int64_t{slant_x} + c), b.top},
                {slant_x, b.top},
                {b.left, inner}});
}

}  // namespace

// The result is relative to the box's own corner, wherever the node stands. Angle signs return
// after the outlines because they have no hook.
myrect division_extent(const ceqn& eqn, const ceq& node) {
  const myrect at_origin(0, 0, node.box.width(), node.box.height());
  const myrect outlines = hairline_extent(at_origin);
  const std::int32_t code = static_cast<std::int32_t>(node.subtype);
  if (code != cvariable_division_behaviour.code() && code != cvariable_rdivision_behaviour.code()) return outlines;
  const hook_drawing hook =
      hook_of(eqn, node, at_origin, code == cvariable_division_behaviour.code() ? bar_edge::top : bar_edge::bottom);
  const platform::services& services = platform::current_services();
  // Uses the current font service and anti-aliasing setting, so the extent can change when these
  // do.
  const platform::rect ink = glyph_scaled_to_rect_ink(services.fonts, hook.font, hook.area, hook.glyph,
                                                      services.state.settings.anti_aliasing_off);
  return united(outlines, {ink.left, ink.top, ink.right, ink.bottom});
}

void cvariable_division::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node != nullptr) draw_long_division(dc, eqn, *node, bar_edge::top);
}

void cvariable_rdivision::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node != nullptr) draw_long_division(dc, eqn, *node, bar_edge::bottom);
}

void cvariable_angle_division::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node != nullptr) draw_angle(dc, eqn, *node);
}

// Draws exactly as cvariable_angle_division does; the two classes differ in their code.
void cvariable_angle_division_variable::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn,
                                             ceq* node) const {
  if (node != nullptr) draw_angle(dc, eqn, *node);
}
