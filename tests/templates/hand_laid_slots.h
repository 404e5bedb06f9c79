#pragma once

#include <cstdint>
#include <vector>

#include "core/myrect.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"

// A slot as its own layout would leave it, set by hand so that a template's layout can be checked
// against numbers worked out from its rules: the box from the origin, the baseline and the ink
// extent.
struct slot_geometry {
  myrect box;
  std::int32_t baseline;
  myrect extent;
};

// Gives the slot the geometry. An empty box counts with its whole box in a template's extent, so
// the slot gets a stand-in child first.
inline void lay_out_by_hand(ceq* slot, const slot_geometry& g) {
  if (slot->child == nullptr) ceq_set_children(slot, ceq::create(kind_char, 0, 'x'));
  slot->box = g.box;
  slot->baseline = g.baseline;
  slot->extent = g.extent;
}

// The boxes of the template's children, in order.
inline std::vector<myrect> child_boxes(const ceq* node) {
  std::vector<myrect> boxes;
  for (const ceq* c = node->child; c != nullptr; c = c->next) boxes.push_back(c->box);
  return boxes;
}
