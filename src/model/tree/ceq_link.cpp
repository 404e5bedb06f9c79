/*
 * Changes the links between nodes while keeping three things in step: next and prev mirror each
 * other, each child points at its parent, and the parent's child link names the first sibling.
 * Insert functions release the owned list, go back to its first node and splice it in; detach
 * functions undo the links and wrap the result in a handle again. Detaching also tells a parent
 * multibox to drop its record of an edited line, which could otherwise point at a freed node.
 */
#include "model/tree/ceq_link.h"

#include <memory>
#include <utility>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_search.h"
#include "model/tree/cinfo.h"

namespace {

void set_parent_of_chain(ceq* first, ceq* parent) {
  for (ceq* n = first; n != nullptr; n = n->next) n->parent = parent;
}

// Each links an unlinked chain given by its first node.
void link_after_last(ceq* node, ceq* first) {
  ceq* const last = ceq_last_sibling(node);
  last->next = first;
  first->prev = last;
  set_parent_of_chain(first, node->parent);
}

void link_after(ceq* node, ceq* first) {
  ceq* const last = ceq_last_sibling(first);
  // The old follower is read here and on the next line before node->next is overwritten. Inserting
  // X-Y after A in A-B gives A-X-Y-B; the parent walk below then also passes B, which gets the
  // parent it already had.
  last->next = node->next;
  if (node->next != nullptr) node->next->prev = last;
  node->next = first;
  first->prev = node;
  set_parent_of_chain(first, node->parent);
}

void link_before(ceq* node, ceq* first) {
  ceq* const last = ceq_last_sibling(first);
  first->prev = node->prev;
  if (node->prev != nullptr) {
    node->prev->next = first;
  } else if (node->parent != nullptr) {
    // Without a previous sibling the node headed its parent's list, so the parent must now start
    // at the inserted chain.
    node->parent->child = first;
  }
  last->next = node;
  node->prev = last;
  set_parent_of_chain(first, node->parent);
}

// A long box records the first line edited since its layout and lays out from there; a line taken
// out moves the lines below it and may be freed before that layout, so the box forgets the line it
// recorded and is laid out whole.
void forget_edited_line(ceq* box) {
  if (box == nullptr || box->kind != kind_multibox) return;
  auto* const record = ceq_info_as<cinfo_multibox>(box);
  if (record == nullptr) return;
  record->first_changed_line = nullptr;
  record->lines_unknown = true;
}

}  // namespace

ceq* ceq_set_children(ceq* node, ceq_ptr list) {
  return ceq_set_children_visiting(node, std::move(list), [](ceq*) {});
}

ceq* ceq_append_siblings(ceq* node, ceq_ptr list) {
  if (node == nullptr || list == nullptr) return nullptr;
  // Ownership is given up before linking; a handle still holding the list would free nodes that
  // are now in the tree.
  ceq* const first = ceq_first_sibling(list.release());
  link_after_last(node, first);
  return first;
}

ceq* ceq_insert_after(ceq* node, ceq_ptr list) {
  if (node == nullptr || list == nullptr) return nullptr;
  ceq* const first = ceq_first_sibling(list.release());
  link_after(node, first);
  return first;
}

ceq* ceq_insert_before(ceq* node, ceq_ptr list) {
  if (node == nullptr || list == nullptr) return nullptr;
  ceq* const first = ceq_first_sibling(list.release());
  link_before(node, first);
  return first;
}

ceq* ceq_append_child(ceq* node, ceq_ptr list) {
  if (node == nullptr) return nullptr;
  // Setting children would overwrite the link to an existing list, so that path is taken just when
  // there is none.
  return node->child == nullptr ? ceq_set_children(node, std::move(list))
                                : ceq_append_siblings(node->child, std::move(list));
}

ceq_ptr ceq_detach(ceq* node) {
  if (node == nullptr) return nullptr;
  // Must come before the links are cleared, since it needs the parent.
  forget_edited_line(node->parent);
  if (node->prev != nullptr) {
    node->prev->next = node->next;
  } else if (node->parent != nullptr && node->parent->child == node) {
    // Reached when the parent's list starts at this node. A node that has a parent but is neither
    // first in its list nor linked to a previous sibling leaves the child link untouched.
    node->parent->child = node->next;
  }
  if (node->next != nullptr) node->next->prev = node->prev;
  node->next = nullptr;
  node->prev = nullptr;
  node->parent = nullptr;
  return ceq_ptr(node);
}

ceq_ptr ceq_detach_children(ceq* node) {
  if (node == nullptr) return nullptr;
  forget_edited_line(node);
  ceq* const first = node->child;
  node->child = nullptr;
  // Only the parent links are cleared; next and prev stay, so the handle owns the children as one
  // chain.
  set_parent_of_chain(first, nullptr);
  return ceq_ptr(first);
}

ceq* ceq_wrap_in_multibox(ceq* box, std::int32_t a, std::int32_t b) {
  if (box == nullptr || box->kind != kind_box) return nullptr;
  ceq_ptr multibox = ceq::create(kind_multibox, 0, 0);
  multibox->set_info(std::make_unique<cinfo_multibox>(a, b));
  multibox->level = box->size_index();

  ceq* const wrapper = multibox.release();
  // The wrapper copies the box's links before they are cleared: A-box-C becomes A-wrapper-C, with
  // the box as the wrapper's only child.
  wrapper->parent = box->parent;
  wrapper->prev = box->prev;
  wrapper->next = box->next;
  if (box->prev != nullptr) {
    box->prev->next = wrapper;
  } else if (box->parent != nullptr && box->parent->child == box) {
    box->parent->child = wrapper;
  }
  if (box->next != nullptr) box->next->prev = wrapper;
  // If the box kept its sibling links, the wrapper's child list would run on into the wrapper's
  // own neighbours.
  box->prev = nullptr;
  box->next = nullptr;
  box->parent = wrapper;
  wrapper->child = box;
  return wrapper;
}

ceq* ceq_wrap_box_in_multibox(ceq* box) { return ceq_wrap_in_multibox(box, 0, 0); }

void ceq_set_box_content(ceq* box, ceq_ptr list) {
  if (box == nullptr || list == nullptr || box->kind != kind_box) return;
  if (list->kind != kind_box && list->kind != kind_multibox) {
    ceq_set_children(box, std::move(list));
    return;
  }
  // Only the contents move over; the emptied wrapper is still owned by the list handle and is
  // freed when the function returns. The kind of the list's first node alone decides between this
  // path and the one above.
  ceq_set_children(box, ceq_detach_children(list.get()));
}
