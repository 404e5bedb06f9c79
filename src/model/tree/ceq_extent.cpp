/*
 * Derives a node's box and extent from its direct children alone, so the children's own boxes and
 * extents must already be final when these run. The two whole-node passes walk the child list
 * once, and the accumulator serves layouts that walk it themselves.
 */
#include "model/tree/ceq_extent.h"

#include <algorithm>
#include <cstdint>

#include "core/rounding.h"
#include "model/tree/ceq.h"

void ceq_size_to_children(ceq* node) {
  if (node == nullptr || node->child == nullptr) return;
  // Starting at 0 keeps the edges from going negative: children ending at -5 and -2 give a right
  // edge of 0.
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  for (const ceq* c = node->child; c != nullptr; c = c->next) {
    right = std::max(right, c->box.right);
    bottom = std::max(bottom, c->box.bottom);
  }
  node->box.set(0, 0, right, bottom);
}

void ceq_compute_extent(ceq* node) {
  if (node == nullptr || node->child == nullptr) return;
  ceq_extent_union area;
  for (const ceq* c = node->child; c != nullptr; c = c->next) area.add(c);
  node->extent = area.area();
}

myrect ceq_extent_part(const ceq* child) {
  if (child->kind == kind_box && child->child == nullptr) return child->box;
  // Hostile settings or levels may put a box near the int limits; the sums saturate.
  return {child->box.left, clamp_to_int(std::int64_t{child->box.top} + child->extent.top), child->box.right,
          clamp_to_int(std::int64_t{child->box.top} + child->extent.bottom)};
}

void ceq_extent_union::add(const myrect& part) {
  if (empty_) {
    // The first part replaces the rectangle outright, so the initial value of area_ never enters
    // the union.
    area_ = part;
    empty_ = false;
    return;
  }
  area_ = united(area_, part);
}
