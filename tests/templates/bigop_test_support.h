/*
 * Flattens a node's sibling-linked children into a vector of borrowed pointers.
 */
#pragma once

#include <vector>

#include "model/tree/ceq.h"
#include "templates/layout_snapshot.h"

// The template's children in order.
inline std::vector<ceq*> children_of(const ceq* node) {
  // Stays empty for a childless node; node itself must not be null.
  std::vector<ceq*> out;
  for (ceq* child = node->child; child != nullptr; child = child->next) out.push_back(child);
  return out;
}
