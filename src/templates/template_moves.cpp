/*
 * Shifts node boxes in place; only the node's own box changes, never its children's.
 */
#include "templates/template_moves.h"

#include "core/myrect.h"
#include "core/rounding.h"
#include "model/tree/ceq.h"

void move_box(ceq* node, std::int64_t dx, std::int64_t dy) {
  myrect& box = node->box;
  // The sums are 64-bit, so they are clamped before they could overflow an int.
  box.set(clamp_to_int(box.left + dx), clamp_to_int(box.top + dy), clamp_to_int(box.right + dx),
          clamp_to_int(box.bottom + dy));
}

void move_to_origin(ceq* node) { node->box.offset(-node->box.left, -node->box.top); }

void children_to_origin(ceq* node) {
  for (ceq* child = node->child; child != nullptr; child = child->next) move_to_origin(child);
}
