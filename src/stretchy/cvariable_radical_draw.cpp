/*
 * Draws radical signs as strokes whose widths and reaches are worked out afresh from the fitted
 * node. Both draw methods and radical_extent go through one shape calculation, so the extent is
 * based on the same stroke widths as the drawing. That calculation needs the node's box and its
 * code, which holds the bar thickness, to be set beforehand. The left sign measures its reaches
 * from the box's left edge, and the right sign mirrors them from the right edge, with extra room
 * for the stroke widths.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/rounding.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/size_levels.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "stretchy/cvariable_radical.h"

namespace {

// Stroke widths and the horizontal reaches of the tail end, the tail and the slope, in view
// units, for a sign of the node's box.
struct radical_shape {
  int bar = 1;       // slope and bar
  int tail = 1;      // tail
  int tail_end = 1;  // tail end
  float x1 = 0.0f;   // end of the tail end
  float x2 = 0.0f;   // end of the tail
  float x3 = 0.0f;   // end of the slope
  float rise = 0.0f;       // tail end's rise
  float elevation = 0.0f;  // tail end's lower point above the bottom
  int overlap = 0;         // how far the tail end reaches past X1 for a tail thicker than it
};

radical_shape shape_of(const ceqn& eqn, const ceq& node) {
  const std::uint32_t v = eqn.view_rate;
  const float full = static_cast<float>(eqn.full_size_points());
  const float base = static_cast<float>(eqn.node_point_size(&node));
  const float vb = scale_to_view(base, v);
  const float h = static_cast<float>(node.box.height());
  const auto ratio = [&](std::int32_t setting) { return eqn.spacing(setting).value() / 100.0f; };

  radical_shape s;
  // The node's code is the bar thickness left by the fitting step; 0 is taken as 1.
  s.bar = node.code <= 1 ? 1 : clamp_to_int(node.code);
  const float tail_end_set = cunit_to_view(eqn.spacing(spacing_radical_tail_end_thickness), full, v) / 1.3f;
  const float tail_set = cunit_to_view(eqn.spacing(spacing_radical_tail_thickness), full, v) / 1.3f;
  const radical_stroke_factors f = radical_strokes(eqn, node.size_index(), h, vb);
  s.tail_end = std::max(1, round_to_int(tail_end_set * f.script));
  // The tail is never thinner than the bar, whatever the settings and factors give.
  s.tail = std::max(s.bar, round_to_int(tail_set * f.tall * f.script));
  // The last thinning works on the rounded widths and truncates, so the lower limits have to be
  // applied again. A tail of 4 with a bar of 1 becomes 3, while with a bar of 4 it stays 4.
  if (f.smallest != 1.0f) {
    s.tail_end = trunc_to_int(std::max(static_cast<float>(s.tail_end) * f.smallest, 1.0f));
    s.tail = trunc_to_int(std::max(static_cast<float>(s.tail) * f.smallest, static_cast<float>(s.bar)));
  }

  const float w78 = ratio(spacing_radical_tail_end_width);
  const float w79 = ratio(spacing_radical_tail_width);
  const float w80 = ratio(spacing_radical_slope_width);
  const float factor = ratio(spacing_radical_width_ratio);
  const float shares = w78 + w79 + w80;
  const int cap = round_to_int(cunit_to_view(eqn.spacing(spacing_radical_max_tall_width), base, v));
  // The cap is a width for the whole sign, so dividing it by the shares gives the size they are
  // multiplied with. A cap of 20 and shares of 0.5 in total give 40, which limits x3 to 20; vb
  // takes over when it is larger.
  const float reach = static_cast<float>(trunc_to_int(std::max(vb, static_cast<float>(cap) / shares)));
  // A share counts in full for the first base size of height and is scaled by the ratio for the
  // rest. With vb 12, h 36, factor 0.5 and share 0.5 the result is 6 + 24 * 0.5 * 0.5 = 12.
  const auto grown = [&](float share) { return vb * share + (h - vb) * factor * share; };

  s.x1 = std::min(reach * w78, std::max(1.0f, grown(w78)));
  s.x2 = std::min(grown(w78 + w79), reach * (w78 + w79));
  s.x3 = std::min(grown(shares), reach * shares);
  s.rise = h * ratio(spacing_radical_tail_end_height);
  s.elevation = std::max(1.0f, h * ratio(spacing_radical_tail_end_elevation));
  // A tail of 5 beside a tail end of 2 gives 3; a tail no thicker than the tail end gives 0.
  s.overlap = std::max(0, s.tail - s.tail_end);
  return s;
}

platform::pen pen_of(int width, platform::color colour) { return platform::pen{platform::pen_style::solid, width, colour}; }

}  // namespace

radical_stroke_factors radical_strokes(const ceqn& eqn, std::uint32_t size_index, float height, float base) {
  radical_stroke_factors f;
  // With base 10, a height of 15 or less gives 1, a height of 25 gives 1.1, and 115 or more gives
  // 2. A base of 0 keeps the factor at 1 and avoids the division.
  if (base > 0.0f) f.tall = std::clamp(1.0f + 0.1f * (height - 1.5f * base) / base, 1.0f, 2.0f);
  const float thinning = eqn.spacing(spacing_radical_sub_box_thickness).value() / 100.0f;
  if (is_script_size_index(size_index) && thinning > 0.0f) f.script = thinning;
  if (size_index == level_subsub_subscript) f.smallest = 0.75f;
  return f;
}

myrect radical_extent(const ceqn& eqn, const ceq& node) {
  const radical_shape s = shape_of(eqn, node);
  // One width, the widest of the three, is used for the whole box, because pen_extent takes a
  // single stroke width.
  return pen_extent(node.box, std::max({s.bar, s.tail, s.tail_end}));
}

void cvariable_sqrt::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const radical_shape s = shape_of(eqn, *node);
  const platform::color colour = element_color(eqn, node->color());
  const myrect& b = node->box;
  const float left = static_cast<float>(b.left);
  const float bottom = static_cast<float>(b.bottom);

  // Vertical positions grow downwards, so subtracting the elevation lifts the tail end off the
  // bottom edge, and subtracting the rise lifts its upper point further.
  const platform::point tail_end_foot{b.left, trunc_to_int(bottom - s.elevation)};
  const platform::point tail_end_top{trunc_to_int(left + s.x1 + static_cast<float>(s.overlap)),
                                     trunc_to_int(bottom - s.elevation - s.rise)};
  const platform::point tail_foot{clamp_to_int(std::int64_t{b.left} + round_to_int(s.x2)), b.bottom};
  const std::array<platform::point, 3> slope_and_bar{
      tail_foot, platform::point{trunc_to_int(left + s.x3), b.top}, platform::point{b.right, b.top}};

  // Each stroke needs its own pen, so the sign takes three calls. They share the points
  // tail_end_top and tail_foot, which keeps the strokes joined.
  dc.draw_line(pen_of(s.tail_end, colour), tail_end_foot, tail_end_top);
  dc.draw_line(pen_of(s.tail, colour), tail_end_top, tail_foot);
  dc.draw_polyline(pen_of(s.bar, colour), slope_and_bar);
}

void cvariable_rsqrt::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const radical_shape s = shape_of(eqn, *node);
  const platform::color colour = element_color(eqn, node->color());
  const myrect& b = node->box;
  const float right = static_cast<float>(b.right);
  const float bottom = static_cast<float>(b.bottom);
  const float bar = static_cast<float>(s.bar);
  const float tail = static_cast<float>(s.tail);
  const float overlap = static_cast<float>(s.overlap);
  const int tail_end_y = trunc_to_int(bottom - s.elevation - s.rise);

  // The slope and the tail's foot are set in by the bar width as well. With right 50, bar 1, x2 5
  // and x3 12, the foot is at 44 and the slope's top at 37.
  const platform::point tail_foot{clamp_to_int(std::int64_t{b.right} - s.bar - round_to_int(s.x2)), b.bottom};
  const std::array<platform::point, 3> bar_and_slope{platform::point{b.left, b.top},
                                                     platform::point{trunc_to_int(right - bar - s.x3), b.top},
                                                     tail_foot};
  // This point lies half a tail end's width to the left of the tail end's upper corner, at the
  // same height, so the tail end starts with a short level piece. With right 50, tail and tail end
  // 2, x1 3 and no overlap, the tail's top is at 44, the corner at 45 and the outer end at 48.
  const platform::point tail_top{
      trunc_to_int(right - static_cast<float>(s.tail_end / 2) - tail - s.x1 + overlap), tail_end_y};
  const std::array<platform::point, 3> tail_end{
      tail_top, platform::point{trunc_to_int(right - tail - s.x1 + overlap), tail_end_y},
      platform::point{clamp_to_int(std::int64_t{b.right} - s.tail_end), trunc_to_int(bottom - s.elevation)}};

  dc.draw_polyline(pen_of(s.bar, colour), bar_and_slope);
  dc.draw_line(pen_of(s.tail, colour), tail_foot, tail_top);
  dc.draw_polyline(pen_of(s.tail_end, colour), tail_end);
}
