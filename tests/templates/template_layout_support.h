#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "core/myrect.h"
#include "model/ceq.h"
#include "model/ceq_link.h"

namespace template_layout {

// Where a layout left a node.
struct placed {
  myrect box;
  myrect extent;
  std::int32_t baseline = 0;

  static placed of(const ceq* node) { return {node->box, node->extent, node->baseline}; }
  bool operator==(const placed&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const placed& p) {
  return out << "box(" << p.box.left << "," << p.box.top << "," << p.box.right << "," << p.box.bottom << ") extent("
             << p.extent.left << "," << p.extent.top << "," << p.extent.right << "," << p.extent.bottom
             << ") baseline " << p.baseline;
}

// A child as its own layout left it, at the template's origin.
inline void set_laid_out(ceq* node, const placed& p) {
  node->box = p.box;
  node->extent = p.extent;
  node->baseline = p.baseline;
}

// A slot as its own layout left it, with a char inside so that its extent (not its whole box)
// counts for the template.
inline void set_laid_out_content(ceq* slot, const placed& p) {
  if (slot->child == nullptr) ceq_set_children(slot, ceq::create(kind_char, 0, 'x'));
  set_laid_out(slot, p);
}

inline std::vector<placed> children_of(const ceq* node) {
  std::vector<placed> out;
  for (const ceq* c = node->child; c != nullptr; c = c->next) out.push_back(placed::of(c));
  return out;
}

}  // namespace template_layout
