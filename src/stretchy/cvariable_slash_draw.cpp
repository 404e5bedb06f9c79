/*
 * Draws strokes between opposite corners of a node's box. The draw methods stop on a null node and
 * otherwise pick a direction for one shared routine, which draws a line in vector mode and a
 * filled parallelogram on screen. The cross calls the two single-stroke objects in turn, so a
 * change to either shows in it as well.
 */
#include <cstdint>

#include "core/rounding.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "stretchy/cvariable_slash.h"

namespace {

// Which way a stroke slants.
enum class slant { rising, falling };

void draw_stroke(platform::canvas& dc, const ceqn& eqn, const ceq& node, slant direction) {
  const int c = node.code < 2 ? 1 : clamp_to_int(node.code);
  const platform::color colour = element_color(eqn, node.color());
  // On screen the pen only edges the filled band, so the thickness goes into the shape and the pen
  // gets width 0.
  const platform::pen pen{platform::pen_style::solid, dc.vector_mode() ? c : 0, colour};
  const myrect& b = node.box;
  const bool rising = direction == slant::rising;
  const int top_x = rising ? b.right : b.left;
  const int bottom_x = rising ? b.left : b.right;
  if (dc.vector_mode()) {
    dc.draw_line(pen, {top_x, b.top}, {bottom_x, b.bottom});
    return;
  }
  // The band's top edge runs inward from the top corner, its bottom edge inward from the
  // bottom corner.
  const int inward = rising ? -c : c;
  // For a box 20 wide and 30 high at (0, 0) and c of 3, the rising band covers x 17 to 20 at the
  // top and 0 to 3 at the bottom.
  const platform::point start{clamp_to_int(std::int64_t{top_x} + inward), b.top};
  platform::canvas_path band;
  band.move_to(start);
  band.line_to({top_x, b.top});
  band.line_to({clamp_to_int(std::int64_t{bottom_x} - inward), b.bottom});
  band.line_to({bottom_x, b.bottom});
  band.line_to(start);
  band.close();
  dc.stroke_and_fill_path(pen, platform::brush::solid(colour), band);
}

}  // namespace

myrect slash_extent(const myrect& box) { return hairline_extent(myrect(0, 0, box.width(), box.height())); }

void cvariable_slash::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node != nullptr) draw_stroke(dc, eqn, *node, slant::rising);
}

void cvariable_backslash::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node != nullptr) draw_stroke(dc, eqn, *node, slant::falling);
}

void cvariable_cross::draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  cvariable_slash_behaviour.draw(dc, painter, eqn, node);
  cvariable_backslash_behaviour.draw(dc, painter, eqn, node);
}
