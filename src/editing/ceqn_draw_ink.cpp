#include "editing/ceqn_draw_geometry.h"
#include "model/tree/ceq.h"
#include "model/settings/view_scale.h"

namespace {

template <class ChildInk>
myrect ink_over_children(const ceq& node, std::uint32_t view_rate, ChildInk child_ink) {
  if (node.kind == kind_box && node.child == nullptr) return {0, 0, node.box.width(), node.box.height()};
  myrect ink = node.extent;
  for (const ceq* c = node.child; c != nullptr; c = c->next) {
    const myrect inner = moved_rect(child_ink(*c), c->box.left + scale_nudge(c->nudge().x, view_rate),
                                    c->box.top + scale_nudge(c->nudge().y, view_rate));
    ink = united(ink, inner);
  }
  return ink;
}

}  // namespace

myrect node_ink(const ceq& node, std::uint32_t view_rate) {
  // Painted, or recorded outside the view, and unchanged since: it inks as recorded then.
  if ((node.flags & flag_drawn) != 0 && node.box == node.drawn().box) return node.drawn().ink;
  return ink_over_children(node, view_rate, [view_rate](const ceq& c) { return node_ink(c, view_rate); });
}

myrect node_ink_from_drawn_children(const ceq& node, std::uint32_t view_rate) {
  return ink_over_children(node, view_rate, [](const ceq& c) { return c.drawn().ink; });
}

myrect node_ink_from_read_lines(const ceq& node, std::uint32_t view_rate, const std::vector<ceq*>& lines) {
  myrect ink = node.extent;
  // A long box's walk reads only some lines while no line is nudged.
  for (const ceq* line : lines) ink = united(ink, placed_extent(line->box, line->drawn().ink));
  // Reaching every side of the ink recorded at the last paint, it holds what the other lines add,
  // which lies inside that.
  const myrect& before = node.drawn().ink;
  if (ink.left <= before.left && ink.top <= before.top && ink.right >= before.right && ink.bottom >= before.bottom) {
    return ink;
  }
  return node_ink_from_drawn_children(node, view_rate);
}
