#pragma once

#include <cstddef>
#include <vector>

#include "model/tree/ceq.h"

// The children a walk of the painter reads: every child of the node, or the given lines of a
// multi-line box (ceqn_draw::lines_to_read), in order. `at` counts the lines read.
inline ceq* first_read(const ceq* node, const std::vector<ceq*>* lines) {
  if (lines == nullptr) return node->child;
  return lines->empty() ? nullptr : lines->front();
}

inline ceq* next_read(const ceq* child, const std::vector<ceq*>* lines, std::size_t& at) {
  if (lines == nullptr) return child->next;
  return ++at < lines->size() ? (*lines)[at] : nullptr;
}
