/*
 * Paints the one, two or three parallel strokes of a horizontal rule. The draw overrides all pass
 * straight to one shared routine, which takes the stroke thickness from the node's character-code
 * field and the positions from its box. Both are results of fit_size, so the node has to be fitted
 * before it is drawn.
 */
#include <vector>

#include "core/rounding.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "platform/canvas.h"
#include "platform/canvas_path.h"
#include "stretchy/cvariable_rule.h"

void cvariable_rule::draw_strokes(platform::canvas& dc, const ceqn& eqn, const ceq* node) const {
  if (node == nullptr) return;
  // The signed cast brings back a negative thickness as fit_size was given it, so zero and below
  // draw as 1.
  const int stored = static_cast<int>(node->code);
  const int t = stored < 2 ? 1 : stored;
  const double g = eqn.view_rate / 100.0;
  const myrect& box = node->box;

  // The top edge of each stroke; the outer strokes keep to the box's edges.
  std::vector<int> tops{box.top};
  // With thickness 2 at view rate 100 the triple rule's box is 8 high and its strokes start at 0,
  // 3 and 6.
  if (strokes_ == 3) tops.push_back(trunc_to_int(box.top + t + g));
  if (strokes_ > 1) tops.push_back(box.bottom - t);

  const platform::color colour = element_color(eqn, node->color());
  if (dc.vector_mode()) {
    // The pen is centred on the given y.
    const platform::pen pen{platform::pen_style::solid, t, colour};
    for (const int y : tops) dc.draw_line(pen, {box.left, y}, {box.right, y});
    return;
  }
  const platform::brush brush = platform::brush::solid(colour);
  for (const int y : tops) {
    platform::canvas_path strip;
    strip.move_to({box.left, y});
    strip.line_to({box.right, y});
    strip.line_to({box.right, y + t});
    strip.line_to({box.left, y + t});
    strip.close();
    dc.fill_path(brush, strip);
  }
}

void cvariable_horizontal_line::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  draw_strokes(dc, eqn, node);
}

void cvariable_horizontal_double_line::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  draw_strokes(dc, eqn, node);
}

void cvariable_horizontal_triple_line::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  draw_strokes(dc, eqn, node);
}
