#pragma once

#include <cstdint>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_search.h"

// Linking nodes into trees. A "list" is any node of a sibling chain, taken from its first
// node. Every function does nothing when given a null node or list.

// Each function taking an owned list links it into the tree, which owns it from there on, and
// answers the list's first node, now a link; null for a null list, and for a null node, the list
// then being freed.

// The list becomes the node's child list; the previous children are neither freed nor unlinked.
ceq* ceq_set_children(ceq* node, ceq_ptr list);
// As ceq_set_children, calling visit(child) on each child, in order, as it is linked: a caller
// with work of its own on every child walks a long list once, where each walk misses the cache at
// every node. The visit must not relink the list.
template <class Visit>
ceq* ceq_set_children_visiting(ceq* node, ceq_ptr list, Visit&& visit) {
  if (node == nullptr || list == nullptr) return nullptr;
  ceq* const first = ceq_first_sibling(list.release());
  node->child = first;
  for (ceq* n = first; n != nullptr; n = n->next) {
    n->parent = node;
    visit(n);
  }
  return first;
}
// Appends the list after the node's last sibling.
ceq* ceq_append_siblings(ceq* node, ceq_ptr list);
// Inserts the whole list between the node and its next sibling.
ceq* ceq_insert_after(ceq* node, ceq_ptr list);
// Inserts the whole list between the node's previous sibling and the node.
ceq* ceq_insert_before(ceq* node, ceq_ptr list);
// Links an owned list after the node's last child, or as its children when it has none.
ceq* ceq_append_child(ceq* node, ceq_ptr list);
// Takes the node out of its chain, clears its links to siblings and parent and hands it over.
[[nodiscard]] ceq_ptr ceq_detach(ceq* node);
// Takes the node's whole child list and hands it over as an owned list; the node is left empty.
[[nodiscard]] ceq_ptr ceq_detach_children(ceq* node);

// Puts a new multibox with the values a and b in the box's place and the box inside it;
// null when the node is not a box.
ceq* ceq_wrap_in_multibox(ceq* box, std::int32_t a, std::int32_t b);
ceq* ceq_wrap_box_in_multibox(ceq* box);

// Gives a box new content: the children of a box or multibox list (whose wrapper node is
// freed), or the list itself. A list given to anything but a box is freed.
void ceq_set_box_content(ceq* box, ceq_ptr list);
