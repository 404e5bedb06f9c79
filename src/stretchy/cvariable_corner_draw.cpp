/*
 * Draws a corner fence as one or two three-point polylines, each an L at the top or bottom of the
 * node's box. The stroke width comes from the node's code field, where fit_size stores it, so
 * sizing has to run first.
 */
#include <array>
#include <cstdint>
#include <utility>

#include "core/rounding.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "platform/canvas.h"
#include "stretchy/cvariable_corner.h"

void cvariable_corner::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const int stored = static_cast<int>(node->code);
  const int s = stored < 2 ? 1 : stored;
  const int h = s / 2;
  const std::int64_t left = node->box.left;
  const std::int64_t top = node->box.top;
  const std::int64_t right = node->box.right;
  const std::int64_t bottom = node->box.bottom;
  // The arm along the side is as long as the box is wide.
  const std::int64_t arm = right - left;
  const auto at = [](std::int64_t x, std::int64_t y) { return platform::point{clamp_to_int(x), clamp_to_int(y)}; };
  // inner_x is the middle of the upright stroke, outer_x the free end of the horizontal one.
  // Coordinates stay 64-bit until at() clamps them, so the sums can't overflow.
  const std::int64_t inner_x = side_ == side::left ? left + h : right - h;
  const std::int64_t outer_x = side_ == side::left ? right - h : left + h;
  const platform::pen pen{platform::pen_style::solid, s, element_color(eqn, node->color())};

  if (ends_ != ends::lower) {
    // For a left corner in a box 10 wide and 40 high with stroke 3, this runs (9, 1), (1, 1), (1,
    // 9).
    const std::array<platform::point, 3> upper{at(outer_x, top + h), at(inner_x, top + h), at(inner_x, top + arm - h)};
    dc.draw_polyline(pen, upper);
  }
  if (ends_ != ends::upper) {
    std::array<platform::point, 3> lower{at(inner_x, bottom + h - arm), at(inner_x, bottom - h),
                                         at(outer_x, bottom - h)};
    // The right corner runs from the bottom arm's end up the side.
    if (side_ == side::right) std::swap(lower[0], lower[2]);
    dc.draw_polyline(pen, lower);
  }
}
