/*
 * Paints the frame of a boxed slot in two separate passes: draw strokes the outline,
 * draw_background fills the area behind the content. Both measure the boxes into a
 * box_shape_inputs, hand it with the style to box_shape_of, and switch on the kind of shape that
 * comes back. They differ in coordinates: the outline works on the node's absolute box, the fill
 * on a relative box that it moves by the template's position. In both, the node's code field is
 * the stroke thickness.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/rounding.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "platform/canvas.h"
#include "stretchy/cvariable_box.h"
#include "stretchy/cvariable_box_shape.h"

namespace {

std::int32_t style_of(const ceq& node) {
  const auto* const box_style = ceq_info_as<cinfo_boxstyle>(&node);
  return box_style != nullptr ? box_style->style : 0;
}

// A corner length: the setting in view units, at least one point, at most `limit`.
int corner_length(const ceqn& eqn, const ceq& node, std::int32_t setting, int limit) {
  // The settings are percentages of the template's size level, so the parent's size index is used;
  // a node without a parent falls back to its own.
  const ceq* const owner = node.parent != nullptr ? node.parent : &node;
  const float base = to_points(eqn.size(owner->size_index()), static_cast<float>(eqn.full_size_points()));
  const float length = cunit_to_view(eqn.spacing(setting), base, eqn.view_rate);
  const float point = scale_to_view(1.0f, eqn.view_rate);
  // The limit is applied last and beats the one-point minimum: callers pass half a box side, so
  // two corners on one side cannot overlap, and a box of width 0 gets corner width 0.
  const int wanted = length > point ? round_to_int(length) : round_to_int(point);
  return std::min(wanted, limit);
}

double sin_squared(double angle) {
  const double s = std::sin(angle);
  return s * s;
}

// The outline's inputs: everything measured on the frame's own box.
box_shape_inputs outline_inputs(const ceqn& eqn, const ceq& node) {
  box_shape_inputs in;
  const myrect& b = node.box;
  const int t = static_cast<int>(node.code);
  in.box = b;
  in.thickness = t;
  in.corner_width = corner_length(eqn, node, spacing_corner_width, b.width() / 2);
  in.corner_height = corner_length(eqn, node, spacing_corner_height, b.height() / 2);
  const int cx = (b.left + b.right) / 2;
  const int cy = (b.top + b.bottom) / 2;
  const double d = box_pentagon_drop(b.height());
  in.polygon_x = cx;
  // The pentagon's centre moves down by d and its radius grows by the same d, so the top of its
  // circle stays put: with a box from 0 to 100 and t 2, (50 + d) - (49 + d) leaves it 1 unit, half
  // a stroke, below the box top, apart from truncation.
  if (style_of(node) == 29) {
    in.polygon_y = trunc_to_int(cy + d);
    in.polygon_radius = trunc_to_int((b.height() - t) / 2 + d);
  } else {
    in.polygon_y = cy;
    in.polygon_radius = (b.height() - t) / 2;
  }
  in.octagon_x = static_cast<float>((b.left + b.right - t) / 2.0);
  in.octagon_y = static_cast<float>((b.top + b.bottom - t) / 2.0);
  // The added term equals half the height times 1 - cos(pi / 8), which takes the radius beyond
  // half the height: a height of 100 with t 0 gives 50 + 3.8 = 53.8.
  in.octagon_radius = static_cast<float>((b.height() - t) / 2.0 + b.height() * sin_squared(std::numbers::pi / 16.0));
  in.octagon_left = b.left;
  in.octagon_right = b.right;
  in.star_x = static_cast<float>((b.left + b.right) / 2.0);
  in.star_y = static_cast<float>((b.top + b.bottom) / 2.0 + d);
  // The star's centre was lowered by the same d, so the top of its circle lies on the box's top
  // edge whatever the height.
  in.star_radius = static_cast<float>(b.height() / 2.0 + d);
  return in;
}

// The fill's inputs: the frame's box moved by the template's top-left, with the corners, the
// octagon and the star measured against the template's box.
box_shape_inputs background_inputs(const ceqn& eqn, const ceq& templ, const ceq& node) {
  const myrect& tb = templ.box;
  myrect b = node.box;
  // Only the local copy moves; node.box stays relative to the template.
  b.offset(tb.left, tb.top);
  const int t = static_cast<int>(node.code);
  box_shape_inputs in;
  in.box = b;
  in.thickness = t;
  in.corner_width = corner_length(eqn, node, spacing_corner_width, tb.width() / 2);
  in.corner_height = corner_length(eqn, node, spacing_corner_height, tb.height() / 2);
  // The inset is half a stroke at the left and top but a whole one at the right and bottom: with t
  // 4 and a box from 0 to 100, L is 2 and R is 96, so the octagon and the star are centred on 49.
  const int h = box_round(t / 2.0);
  const int L = b.left + h;
  const int T = b.top + h;
  const int R = b.right - t;
  const int B = b.bottom - t;
  in.polygon_x = (b.left + b.right) / 2;
  if (style_of(node) == 29) {
    const double drop = box_pentagon_drop(B - T);
    in.polygon_y = trunc_to_int((b.top + b.bottom) / 2 + drop);
    in.polygon_radius = trunc_to_int(b.height() / 2 + drop);
  } else {
    in.polygon_y = (b.top + b.bottom) / 2;
    in.polygon_radius = b.height() / 2;
  }
  in.octagon_x = static_cast<float>((L + R) / 2.0);
  in.octagon_y = static_cast<float>((T + B) / 2.0);
  in.octagon_radius = static_cast<float>((B - T) / 2.0 + tb.height() * sin_squared(std::numbers::pi / 16.0));
  in.octagon_left = tb.left;
  in.octagon_right = tb.right;
  const double drop = box_pentagon_drop(tb.height());
  in.star_x = static_cast<float>((L + R) / 2.0);
  in.star_y = static_cast<float>((T + B) / 2.0 + drop);
  in.star_radius = static_cast<float>((B - T) / 2.0 + drop);
  return in;
}

bool has_side(std::int32_t style, std::initializer_list<std::int32_t> styles) {
  return std::find(styles.begin(), styles.end(), style) != styles.end();
}

// The chosen sides: lines one unit inside the box edge in a metafile, else filled bands t wide
// along the edge, inside the box.
void draw_sides(platform::canvas& dc, std::int32_t style, const myrect& b, int t, platform::color colour) {
  // Style 0 draws all four sides, 1 left and top, 2 top and right, 3 left and bottom, 4 right and
  // bottom, 5 top and bottom, 6 left and right. A style outside 0-6 draws nothing here.
  const bool left = has_side(style, {0, 1, 3, 6});
  const bool top = has_side(style, {0, 1, 2, 5});
  const bool right = has_side(style, {0, 2, 4, 6});
  const bool bottom = has_side(style, {0, 3, 4, 5});
  if (dc.vector_mode()) {
    const platform::pen pen{platform::pen_style::solid, t, colour};
    const platform::point top_left{b.left + 1, b.top + 1};
    const platform::point top_right{b.right - 1, b.top + 1};
    const platform::point bottom_left{b.left + 1, b.bottom - 1};
    const platform::point bottom_right{b.right - 1, b.bottom - 1};
    if (left) dc.draw_line(pen, top_left, bottom_left);
    if (top) dc.draw_line(pen, top_left, top_right);
    if (right) dc.draw_line(pen, top_right, bottom_right);
    if (bottom) dc.draw_line(pen, bottom_left, bottom_right);
    return;
  }
  // Each band runs the full length of its edge, so two bands that meet overlap in a t by t square
  // and leave no notch at the corner.
  if (left) dc.fill_rect({b.left, b.top, b.left + t, b.bottom}, colour);
  if (top) dc.fill_rect({b.left, b.top, b.right, b.top + t}, colour);
  if (right) dc.fill_rect({b.right - t, b.top, b.right, b.bottom}, colour);
  if (bottom) dc.fill_rect({b.left, b.bottom - t, b.right, b.bottom}, colour);
}

}  // namespace

void cvariable_box::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const int t = static_cast<int>(node->code);
  // The fit stores 0 when the thickness setting is not positive, and such a frame has no outline.
  if (t <= 0) return;
  const platform::color colour = element_color(eqn, node->color());
  const std::int32_t style = style_of(*node);
  const box_shape shape = box_shape_of(style, outline_inputs(eqn, *node));
  const platform::pen pen{platform::pen_style::solid, t, colour};
  switch (shape.what) {
    case box_shape::kind::none:
      return;
    case box_shape::kind::sides:
      draw_sides(dc, style, node->box, t, colour);
      return;
    case box_shape::kind::ellipse:
      dc.draw_ellipse(pen, platform::brush::none(), shape.area);
      return;
    case box_shape::kind::round_rect:
      dc.draw_round_rect(pen, platform::brush::none(), shape.area, shape.corner_width, shape.corner_height);
      return;
    case box_shape::kind::path:
      dc.stroke_path(pen, shape.path);
      return;
  }
}

void cvariable_box::draw_background(platform::canvas& dc, const ceqn& eqn, const ceq* templ, const ceq* node) {
  if (templ == nullptr || node == nullptr || node->back_color() <= 1) return;
  color_unit_t unit;
  // The lookup serves only as a test that the id exists; unit is not used afterwards, and the
  // colour comes from element_color.
  if (!eqn.colors.find(static_cast<std::int32_t>(node->back_color()), unit)) return;
  const platform::color colour = element_color(eqn, node->back_color());
  const box_shape shape = box_shape_of(style_of(*node), background_inputs(eqn, *templ, *node));
  // The pen has the fill's colour and the frame's thickness, so sides, ellipses and round
  // rectangles are also painted under the width of the stroke. The path case fills without it.
  const platform::pen pen{platform::pen_style::solid, static_cast<int>(node->code), colour};
  const platform::brush fill = platform::brush::solid(colour);
  switch (shape.what) {
    case box_shape::kind::none:
      return;
    // The whole rectangle is filled, even for a style that draws only some of its sides.
    case box_shape::kind::sides: {
      const platform::rect& a = shape.area;
      const platform::point corners[] = {{a.left, a.top}, {a.right, a.top}, {a.right, a.bottom}, {a.left, a.bottom}};
      dc.draw_polygon(pen, fill, corners);
      return;
    }
    case box_shape::kind::ellipse:
      dc.draw_ellipse(pen, fill, shape.area);
      return;
    case box_shape::kind::round_rect:
      dc.draw_round_rect(pen, fill, shape.area, shape.corner_width, shape.corner_height);
      return;
    case box_shape::kind::path:
      dc.fill_path(fill, shape.path);
      return;
  }
}
