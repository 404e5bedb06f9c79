#include <algorithm>

#include "editing/ceqn_draw_geometry.h"
#include "model/ceq.h"
#include "model/view_scale.h"

myrect node_ink(const ceq& node, std::uint32_t view_rate) {
  if (node.kind == kind_box && node.child == nullptr) return {0, 0, node.box.width(), node.box.height()};
  myrect ink = node.extent;
  for (const ceq* c = node.child; c != nullptr; c = c->next) {
    const myrect inner = moved_rect(node_ink(*c, view_rate), c->box.left + scale_nudge(c->nudge.x, view_rate),
                                    c->box.top + scale_nudge(c->nudge.y, view_rate));
    ink = {std::min(ink.left, inner.left), std::min(ink.top, inner.top), std::max(ink.right, inner.right),
           std::max(ink.bottom, inner.bottom)};
  }
  return ink;
}
