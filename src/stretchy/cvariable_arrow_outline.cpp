/*
 * Turns the equation's two arrowhead shapes into closed polygons that fill a given box, for both
 * sizing and drawing. arrow_outlines picks a builder by code; the builder scales the head to the
 * parent's size level, anchors it to a box edge and joins its points to a straight shaft. Head
 * points are used by index: 0 and 4 are where the shaft joins, and 1 to 3 form the head between
 * them. A replacement shape must keep that order, or the polygons will cross themselves.
 */
#include "stretchy/cvariable_arrow_outline.h"

#include <algorithm>
#include <cstddef>

#include "core/rounding.h"
#include "model/settings/arrowhead.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/view_scale.h"
#include "model/tree/stretchy_codes.h"

namespace {

int nearest(float value) { return round_to_int(value); }

// Adds in 64 bits and clamps, so coordinates near the int limits don't wrap.
int add(int a, int b) { return clamp_to_int(std::int64_t{a} + b); }

float x_of(const ceqn_glyph& shape, std::size_t i) { return static_cast<float>(shape.point(i).x); }
float y_of(const ceqn_glyph& shape, std::size_t i) { return static_cast<float>(shape.point(i).y); }

// A head's points placed at view scale k: x from the tip at `tip`, y below `top`.
struct placed_head {
  const ceqn_glyph& shape;
  bool points_left;
  float k;
  // For a left-pointing head this is where the shape's x = 0 lands, for a right-pointing one where
  // its full width lands.
  float tip;

  int x(std::size_t i) const {
    if (points_left) return nearest(tip + x_of(shape, i) * k);
    // With tip 100, width 20 and k = 0.5, a point at x = 4 lands at 100 - 16 * 0.5 = 92.
    return nearest(tip - (static_cast<float>(shape.width()) - x_of(shape, i)) * k);
  }
  int y(std::size_t i, float top) const { return nearest(top + y_of(shape, i) * k); }
  platform::point at(std::size_t i, float top) const { return {x(i), y(i, top)}; }
};

struct box_edges {
  int l, t, r, b;
  float fl() const { return static_cast<float>(l); }
  float ft() const { return static_cast<float>(t); }
  float fr() const { return static_cast<float>(r); }
  float fb() const { return static_cast<float>(b); }
};

// Seven points: five of the head, then the two corners of the shaft's far end. The joints take
// their y from the shaft, not from the shape, so the shaft's edges stay level.
arrow_outline single_arrow(const ceqn& eqn, const ceq& parent, const box_edges& e, bool points_left) {
  const ceqn_glyph& shape = points_left ? eqn.left_arrowhead : eqn.right_arrowhead;
  const float k = arrowhead_scale(eqn, parent, shape.value());
  const int t = arrowhead_thickness(shape, points_left, k);
  const placed_head h{shape, points_left, k, points_left ? e.fl() : e.fr()};
  const float mid = e.ft() + y_of(shape, 2) * k;
  if (points_left) {
    // This is the shaft's lower edge, and the halving is integer: mid 10 and t = 3 give 11, with
    // the upper edge at 8.
    const int y0 = nearest(mid + static_cast<float>(t / 2));
    return {{h.x(0), y0}, h.at(1, e.ft()), h.at(2, e.ft()), h.at(3, e.ft()), {h.x(4), add(y0, -t)}, {e.r, add(y0, -t)},
            {e.r, y0}};
  }
  // The right-pointing shape starts at its upper joint, so y0 is the upper edge here: mid 10 and t
  // = 3 give 9, with the lower edge at 12.
  const int y0 = nearest(mid - static_cast<float>(t / 2));
  return {{h.x(0), y0}, h.at(1, e.ft()), h.at(2, e.ft()), h.at(3, e.ft()), {h.x(4), add(y0, t)}, {e.l, add(y0, t)},
          {e.l, y0}};
}

// Both heads use the right head's scale and thickness, so the shaft meets them at the same height
// on either side.
arrow_outline double_arrow(const ceqn& eqn, const ceq& parent, const box_edges& e) {
  const ceqn_glyph& right = eqn.right_arrowhead;
  const float k = arrowhead_scale(eqn, parent, right.value());
  const int t = arrowhead_thickness(right, false, k);
  const placed_head lh{eqn.left_arrowhead, true, k, e.fl()};
  const placed_head rh{right, false, k, e.fr()};
  const int y0 = nearest(e.ft() + y_of(eqn.left_arrowhead, 2) * k + static_cast<float>(t / 2));
  return {{lh.x(0), y0},           lh.at(1, e.ft()),       lh.at(2, e.ft()), lh.at(3, e.ft()), {lh.x(4), add(y0, -t)},
          {rh.x(0), add(y0, -t)},  rh.at(1, e.ft()),       rh.at(2, e.ft()), rh.at(3, e.ft()), {rh.x(4), y0}};
}

// The stacked pairs: a right-pointing figure above a left-pointing one, one of them shortened.
std::vector<arrow_outline> stacked_pair(const ceqn& eqn, const ceq& parent, const box_edges& e, std::int32_t code) {
  const ceqn_glyph& right = eqn.right_arrowhead;
  const ceqn_glyph& left = eqn.left_arrowhead;
  const float k = arrowhead_scale(eqn, parent, right.value());
  const int t = arrowhead_thickness(right, false, k);
  const bool short_upper = code == stretchy_sright_lleft_arrows || code == stretchy_sright_lleft_harpoons;
  const bool short_lower = code == stretchy_lright_sleft_arrows || code == stretchy_lright_sleft_harpoons;
  const float w_right = static_cast<float>(right.width()) * k;
  const float w_left = static_cast<float>(left.width()) * k;
  // A short figure keeps its head one head length from its end and its tail one and a half from
  // the other; in a box too short for that its head stays inside the box and its shaft ends at
  // the head's joint instead of running back through it.
  const placed_head rh{right, false, k, short_upper ? std::min(e.fr(), std::max(e.fr() - w_right, e.fl() + w_right)) : e.fr()};
  const int a = short_upper ? std::min(nearest(e.fl() + 1.5f * w_right), rh.x(0)) : e.l;
  // The mirror image for the lower figure: in the same 100-wide box its tip sits at 10 and its
  // tail at 85.
  const placed_head lh{left, true, k, short_lower ? std::max(e.fl(), std::min(e.fl() + w_left, e.fr() - w_left)) : e.fl()};
  const int a_lower = short_lower ? std::max(nearest(e.fr() - 1.5f * w_left), lh.x(0)) : e.r;

  // Relies on the three arrow codes being numbered below the three harpoon codes; only these six
  // reach this function.
  if (code <= stretchy_lright_lleft_arrows) {
    const int yt = nearest(e.ft() + y_of(right, 0) * k);
    // The lower head's top, placed so that its full height ends at the box's bottom: bottom 30 and
    // a scaled height of 12 give 18.
    const float o = static_cast<float>(nearest(e.fb() - static_cast<float>(left.height()) * k));
    const int yb = lh.y(0, o);
    return {{{rh.x(0), yt}, rh.at(1, e.ft()), rh.at(2, e.ft()), rh.at(3, e.ft()), {rh.x(4), add(yt, t)},
             {a, add(yt, t)}, {a, yt}},
            {{lh.x(0), yb}, lh.at(1, o), lh.at(2, o), lh.at(3, o), {lh.x(4), add(yb, -t)}, {a_lower, add(yb, -t)},
             {a_lower, yb}}};
  }
  // The upper harpoon's flat underside; its shaft occupies the t rows above this line.
  const int y_low = nearest(e.ft() + y_of(right, 2) * k);
  // Chosen so that the lower barb's point 1 lands on the box's bottom edge: bottom 30 and a scaled
  // y of 10 give 20.
  float o = e.fb() - y_of(left, 1) * k;
  // One code keeps the fraction, so its points are rounded once, after the head's own offset is
  // added.
  if (code != stretchy_sright_lleft_harpoons) o = static_cast<float>(nearest(o));
  const int yb = lh.y(0, o);
  const int y_shaft = nearest(o + y_of(left, 0) * k - static_cast<float>(t));
  return {{{rh.x(2), y_low}, {a, y_low}, {a, add(y_low, -t)}, {rh.x(0), add(y_low, -t)}, rh.at(1, e.ft())},
          {{lh.x(0), yb}, lh.at(1, o), {lh.x(2), y_shaft}, {a_lower, y_shaft}, {a_lower, yb}}};
}

// Uses half a head: the barb on one side, cut off flat along the shaft's outer edge, which lies on
// the box's top or bottom.
arrow_outline single_harpoon(const ceqn& eqn, const ceq& parent, const box_edges& e, std::int32_t code) {
  const bool points_left = code == stretchy_left_harpoon_up || code == stretchy_left_harpoon_down;
  const ceqn_glyph& shape = points_left ? eqn.left_arrowhead : eqn.right_arrowhead;
  const float k = arrowhead_scale(eqn, parent, shape.value());
  const int t = arrowhead_thickness(shape, points_left, k);
  const placed_head h{shape, points_left, k, points_left ? e.fl() : e.fr()};
  const int above_bottom = nearest(e.fb() - static_cast<float>(t));
  switch (code) {
    case stretchy_left_harpoon_up:
      return {{h.x(2), e.b}, h.at(3, e.ft()), {h.x(4), above_bottom}, {e.r, above_bottom}, {e.r, e.b}};
    // Subtracting point 2's y moves the head's middle row to the box's top: y values 30 and 20
    // with k = 0.5 put the barb 5 below it.
    case stretchy_left_harpoon_down:
      return {{h.x(0), add(e.t, t)},
              {h.x(1), nearest(e.ft() + (y_of(shape, 1) - y_of(shape, 2)) * k)},
              {h.x(2), e.t},
              {e.r, e.t},
              {e.r, add(e.t, t)}};
    case stretchy_right_harpoon_up:
      return {{h.x(0), above_bottom}, h.at(1, e.ft()), {h.x(2), e.b}, {e.l, e.b}, {e.l, above_bottom}};
    // Only stretchy_right_harpoon_down gets here, as arrow_outlines passes just the four harpoon
    // codes.
    default:
      return {{e.r, e.t},
              {h.x(3), nearest(e.ft() + (y_of(shape, 3) - y_of(shape, 2)) * k)},
              {h.x(4), add(e.t, t)},
              {e.l, add(e.t, t)},
              {e.l, e.t}};
  }
}

}  // namespace

// Gives the factor from shape units to view units: 24 view points, a scale of 100 and a full size
// of 12 give 0.02, so a head 500 wide becomes 10.
float arrowhead_scale(const ceqn& eqn, const ceq& parent, std::int32_t scale) {
  const float full = static_cast<float>(eqn.full_size_points());
  // Avoids a division by zero. A factor of 0 collapses the head onto its anchor and makes the
  // thickness 0.
  if (scale <= 0 || !(full > 0.0f)) return 0.0f;
  const float points = scale_to_view(to_points(eqn.size(parent.size_index()), full), eqn.view_rate);
  return points / (static_cast<float>(scale) * full);
}

// The distance between the two joints, less one. Left and right shapes list the joints in opposite
// vertical order, hence the swapped subtraction: y values 60 and 40 with k = 0.2 give 4, so 3.
// Joints in the wrong order give 0, not a negative thickness.
int arrowhead_thickness(const ceqn_glyph& shape, bool points_left, float k) {
  const float y0 = k * y_of(shape, 0);
  const float y4 = k * y_of(shape, 4);
  return std::max(add(nearest(points_left ? y0 - y4 : y4 - y0), -1), 0);
}

std::vector<arrow_outline> arrow_outlines(const ceqn& eqn, std::int32_t code, const ceq& parent, const myrect& box) {
  const box_edges e{box.left, box.top, box.right, box.bottom};
  switch (code) {
    case stretchy_leftarrow: return {single_arrow(eqn, parent, e, true)};
    case stretchy_rightarrow: return {single_arrow(eqn, parent, e, false)};
    case stretchy_leftrightarrow: return {double_arrow(eqn, parent, e)};
    case stretchy_sright_lleft_arrows:
    case stretchy_lright_sleft_arrows:
    case stretchy_lright_lleft_arrows:
    case stretchy_sright_lleft_harpoons:
    case stretchy_lright_sleft_harpoons:
    case stretchy_lright_lleft_harpoons: return stacked_pair(eqn, parent, e, code);
    case stretchy_left_harpoon_up:
    case stretchy_left_harpoon_down:
    case stretchy_right_harpoon_up:
    case stretchy_right_harpoon_down: return {single_harpoon(eqn, parent, e, code)};
    // With no outlines, draw paints nothing and the extent is derived from the box alone.
    default:
      return {};
  }
}
