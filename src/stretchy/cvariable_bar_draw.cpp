#include <vector>

#include "core/rounding.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "platform/canvas.h"
#include "platform/canvas_path.h"
#include "stretchy/cvariable_bar.h"

void cvariable_bar::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const int stored = static_cast<int>(node->code);
  const int s = stored < 2 ? 1 : stored;
  const double g = eqn.view_rate / 100.0;
  const myrect& box = node->box;

  // The left edge of each stroke; the outer strokes keep to the box's edges.
  std::vector<int> lefts{box.left};
  if (strokes_ == 3) lefts.push_back(trunc_to_int(box.left + s + g));
  if (strokes_ > 1) lefts.push_back(box.right - s);

  const platform::color colour = element_color(eqn, node->color());
  if (dc.vector_mode()) {
    const platform::pen pen{platform::pen_style::solid, s, colour};
    // The pen is centred on the given x: the right stroke stands at the box's right edge.
    if (strokes_ > 1) lefts.back() = box.right;
    for (const int x : lefts) dc.draw_line(pen, {x, box.top}, {x, box.bottom});
    return;
  }
  const platform::brush brush = platform::brush::solid(colour);
  for (const int x : lefts) {
    platform::canvas_path strip;
    strip.move_to({x, box.top});
    strip.line_to({x + s, box.top});
    strip.line_to({x + s, box.bottom});
    strip.line_to({x, box.bottom});
    strip.close();
    dc.fill_path(brush, strip);
  }
}
