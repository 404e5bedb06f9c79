#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/rounding.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/stretchy_codes.h"
#include "platform/canvas.h"
#include "platform/canvas_path.h"
#include "stretchy/cvariable_arrow.h"
#include "stretchy/cvariable_arrow_outline.h"

namespace {


}  // namespace

void cvariable_arrow::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  // The head's scale follows the parent's size level: a node outside a template has none.
  if (node == nullptr || node->parent == nullptr) return;
  std::vector<arrow_outline> outlines = arrow_outlines(eqn, code(), *node->parent, node->box);
  // An id the colour table does not hold draws in the default black.
  const platform::color colour = element_color(eqn, node->color());
  const platform::brush fill = platform::brush::solid(colour);

  if (dc.vector_mode()) {
    const platform::pen pen{platform::pen_style::solid, 1, colour};
    for (arrow_outline& outline : outlines) {
      if (code() == stretchy_left_harpoon_down) {
        for (platform::point& p : outline) p.y = clamp_to_int(std::int64_t{p.y} + 1);
      }
      dc.draw_polygon(pen, fill, outline);
    }
    return;
  }
  const platform::pen hairline{platform::pen_style::solid, 0, colour};
  for (const arrow_outline& outline : outlines) {
    if (outline.empty()) continue;
    platform::canvas_path path;
    path.move_to(outline.front());
    for (std::size_t i = 1; i < outline.size(); ++i) path.line_to(outline[i]);
    path.close();
    dc.stroke_and_fill_path(hairline, fill, path);
  }
}
