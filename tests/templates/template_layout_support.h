#pragma once

#include <vector>

#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "templates/layout_snapshot.h"

namespace template_layout {

using ::placed;
using ::set_laid_out;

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
