/*
 * Frees subtrees by recursion: each node goes through ceq_free, which takes its children and a
 * char's accents before deleting the node itself. In every walk the next link is read before the
 * node holding it is freed. Owning handles end up in ceq_free_chain, so they release whole sibling
 * lists.
 */
#include "model/tree/ceq_free.h"

#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"

namespace {

void free_children(ceq* node) {
  ceq* child = node->child;
  node->child = nullptr;
  while (child != nullptr) {
    ceq* const next = child->next;
    ceq_free(child);
    child = next;
  }
}

}  // namespace

void ceq_free_chain(ceq* first) {
  while (first != nullptr) {
    ceq* const next = first->next;
    first->next = nullptr;
    first->prev = nullptr;
    first->parent = nullptr;
    ceq_free(first);
    first = next;
  }
}

void ceq_free_accents(ceq* chr) {
  auto* const info = ceq_info_as<cinfo_char>(chr);
  if (info == nullptr) return;
  ceq* const first = info->first_attached;
  info->first_attached = nullptr;
  info->accents.fill(nullptr);
  ceq_free_accent_chain(first);
}

void ceq_free_accent_chain(ceq* first) {
  while (first != nullptr) {
    ceq* const next = first->next_accent();
    ceq_free(first);
    first = next;
  }
}

void ceq_free(ceq* node) {
  if (node == nullptr) return;
  free_children(node);
  if (node->kind == kind_char) ceq_free_accents(node);
  // A phantom's record frees its content, a matrix's record its rule lines.
  delete node;
}

void ceq_delete(ceq* node) { ceq_detach(node).reset(); }

ceq_ptr ceq_dissolve(ceq* node) {
  const ceq_ptr dissolved = ceq_detach(node);
  // The children leave before the handle's deleter runs at the end of the function, so only the
  // emptied node is freed.
  return ceq_detach_children(dissolved.get());
}
