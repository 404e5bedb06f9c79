#include "model/tree/ceq_extent.h"

#include <algorithm>
#include <cstdint>

#include "core/rounding.h"
#include "model/tree/ceq.h"

void ceq_size_to_children(ceq* node) {
  if (node == nullptr || node->child == nullptr) return;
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
  bool first = true;
  myrect area;
  for (const ceq* c = node->child; c != nullptr; c = c->next) {
    // Hostile settings or levels may put a box near the int limits; the sums saturate.
    std::int32_t top = clamp_to_int(std::int64_t{c->box.top} + c->extent.top);
    std::int32_t bottom = clamp_to_int(std::int64_t{c->box.top} + c->extent.bottom);
    if (c->kind == kind_box && c->child == nullptr) {
      top = c->box.top;
      bottom = c->box.bottom;
    }
    if (first) {
      area.set(c->box.left, top, c->box.right, bottom);
      first = false;
      continue;
    }
    area.set(std::min(area.left, c->box.left), std::min(area.top, top),
             std::max(area.right, c->box.right), std::max(area.bottom, bottom));
  }
  node->extent = area;
}
