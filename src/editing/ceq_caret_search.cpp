/*
 * Finds the nearest template or box for a caret move by following sibling links, starting with the
 * given node itself.
 */
#include "editing/ceq_caret_search.h"

#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"

namespace {

bool holds_lines(const ceq* node) { return node->kind == kind_multibox || node->kind == kind_rowbox; }

}  // namespace

ceq* ceq_prev_template(ceq* node) {
  for (; node != nullptr; node = node->prev) {
    if (node->kind == kind_template) return node;
  }
  return nullptr;
}

ceq* ceq_next_template(ceq* node) {
  for (; node != nullptr; node = node->next) {
    if (node->kind == kind_template) return node;
  }
  return nullptr;
}

ceq* ceq_prev_box(ceq* node) {
  while (node != nullptr) {
    if (node->kind == kind_box) return node;
    // An empty container is passed over like a plain sibling. The walk never climbs back: once
    // inside a container, running out of siblings there gives null, even if the container has
    // earlier siblings.
    node = holds_lines(node) && node->child != nullptr ? ceq_last_sibling(node->child) : node->prev;
  }
  return nullptr;
}

ceq* ceq_next_box(ceq* node) {
  while (node != nullptr) {
    if (node->kind == kind_box) return node;
    node = holds_lines(node) && node->child != nullptr ? node->child : node->next;
  }
  return nullptr;
}
