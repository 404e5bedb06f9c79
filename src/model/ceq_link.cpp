/*
 * Does the pointer work of the node tree. Siblings form a doubly linked chain, each pointing to
 * its parent, and the parent's child points to the first. The raw-pointer functions change these
 * links; the ceq_ptr forms give up ownership to them and return the first linked node. A list to
 * be linked may be given by any of its nodes, since it is rewound to its first sibling.
 */
#include "model/ceq_link.h"

#include <memory>
#include <new>

#include "model/ceq.h"
#include "model/ceq_free.h"
#include "model/ceq_search.h"

namespace {

void set_parent_of_chain(ceq* first, ceq* parent) {
  for (ceq* n = first; n != nullptr; n = n->next) n->parent = parent;
}

}  // namespace

// The former children are neither freed nor unlinked, so the node should be empty or its old chain
// held elsewhere. A null list changes nothing and does not clear the children.
void ceq_set_children(ceq* node, ceq* list) {
  if (node == nullptr || list == nullptr) return;
  ceq* const first = ceq_first_sibling(list);
  node->child = first;
  set_parent_of_chain(first, node);
}

void ceq_append_siblings(ceq* node, ceq* list) {
  if (node == nullptr || list == nullptr) return;
  ceq* const last = ceq_last_sibling(node);
  ceq* const first = ceq_first_sibling(list);
  last->next = first;
  first->prev = last;
  set_parent_of_chain(first, node->parent);
}

void ceq_insert_after(ceq* node, ceq* list) {
  if (node == nullptr || list == nullptr) return;
  ceq* const first = ceq_first_sibling(list);
  ceq* const last = ceq_last_sibling(list);
  // The list's tail must take over node->next before that is overwritten, or the rest of the chain
  // is lost. Inserting X Y after A in A C links Y to C, then A to X, giving A X Y C.
  last->next = node->next;
  if (node->next != nullptr) node->next->prev = last;
  node->next = first;
  first->prev = node;
  // The walk runs on past the list into the old siblings, which already have this parent.
  set_parent_of_chain(first, node->parent);
}

void ceq_insert_before(ceq* node, ceq* list) {
  if (node == nullptr || list == nullptr) return;
  ceq* const first = ceq_first_sibling(list);
  ceq* const last = ceq_last_sibling(list);
  first->prev = node->prev;
  // Without a prev the node was the first child, so the parent's child pointer has to move to the
  // list.
  if (node->prev != nullptr) {
    node->prev->next = first;
  } else if (node->parent != nullptr) {
    node->parent->child = first;
  }
  last->next = node;
  node->prev = last;
  set_parent_of_chain(first, node->parent);
}

ceq* ceq_set_children(ceq* node, ceq_ptr list) {
  // Tested before the release: with a null node the list is still owned by the parameter and goes
  // away with it.
  if (node == nullptr || list == nullptr) return nullptr;
  ceq* const first = ceq_first_sibling(list.release());
  ceq_set_children(node, first);
  return first;
}

ceq* ceq_append_siblings(ceq* node, ceq_ptr list) {
  if (node == nullptr || list == nullptr) return nullptr;
  ceq* const first = ceq_first_sibling(list.release());
  ceq_append_siblings(node, first);
  return first;
}

ceq* ceq_insert_after(ceq* node, ceq_ptr list) {
  if (node == nullptr || list == nullptr) return nullptr;
  ceq* const first = ceq_first_sibling(list.release());
  ceq_insert_after(node, first);
  return first;
}

ceq* ceq_insert_before(ceq* node, ceq_ptr list) {
  if (node == nullptr || list == nullptr) return nullptr;
  ceq* const first = ceq_first_sibling(list.release());
  ceq_insert_before(node, first);
  return first;
}

// An empty node needs ceq_set_children, because ceq_append_siblings does nothing without a sibling
// to append to.
ceq* ceq_append_child(ceq* node, ceq_ptr list) {
  if (node == nullptr) return nullptr;
  return node->child == nullptr ? ceq_set_children(node, std::move(list))
                                : ceq_append_siblings(node->child, std::move(list));
}

ceq* ceq_unlink(ceq* node) {
  if (node == nullptr) return nullptr;
  // No prev does not prove that the node heads the child list: an accent has its character as
  // parent but hangs in the accent chains. Hence the test before child is changed.
  if (node->prev != nullptr) {
    node->prev->next = node->next;
  } else if (node->parent != nullptr && node->parent->child == node) {
    node->parent->child = node->next;
  }
  if (node->next != nullptr) node->next->prev = node->prev;
  node->next = nullptr;
  node->prev = nullptr;
  node->parent = nullptr;
  return node;
}

ceq_ptr ceq_detach(ceq* node) { return ceq_ptr(ceq_unlink(node)); }

// The chain stays linked in itself and is owned through its first node; a node without children
// gives null.
ceq_ptr ceq_detach_children(ceq* node) {
  if (node == nullptr) return nullptr;
  ceq* const first = node->child;
  node->child = nullptr;
  set_parent_of_chain(first, nullptr);
  return ceq_ptr(first);
}

ceq* ceq_wrap_in_multibox(ceq* box, std::int32_t a, std::int32_t b) {
  if (box == nullptr || box->kind != kind_box) return nullptr;
  ceq_ptr multibox = ceq::create(kind_multibox, 0, 0);
  if (!multibox) return nullptr;
  multibox->info.reset(new (std::nothrow) cinfo_multibox(a, b));
  if (!multibox->info) return nullptr;
  multibox->level = box->size_index();

  // Both allocations have succeeded by here, so a null return leaves the tree as it was.
  ceq* const wrapper = multibox.release();
  wrapper->parent = box->parent;
  wrapper->prev = box->prev;
  wrapper->next = box->next;
  if (box->prev != nullptr) {
    // For a box with neither prev nor parent no outside pointer changes; whoever holds it as a
    // root has to take the returned wrapper instead.
    box->prev->next = wrapper;
  } else if (box->parent != nullptr && box->parent->child == box) {
    box->parent->child = wrapper;
  }
  if (box->next != nullptr) box->next->prev = wrapper;
  // The wrapper now has the box's siblings; if the box kept its links, the multibox's child chain
  // would run on into the outer one.
  box->prev = nullptr;
  box->next = nullptr;
  box->parent = wrapper;
  wrapper->child = box;
  return wrapper;
}

ceq* ceq_wrap_box_in_multibox(ceq* box) { return ceq_wrap_in_multibox(box, 0, 0); }

// A box or multibox is only a container here: its children move into the box, possibly none, and
// the shell is deleted. A list of another kind is linked as it is.
void ceq_set_box_content(ceq* box, ceq* list) {
  if (box == nullptr || list == nullptr || list == box || box->kind != kind_box) return;
  if (list->kind != kind_box && list->kind != kind_multibox) {
    ceq_set_children(box, list);
    return;
  }
  ceq* const content = list->child;
  // Emptied first, so that deleting the shell cannot take the moved children with it.
  list->child = nullptr;
  box->child = content;
  set_parent_of_chain(content, box);
  ceq_delete(list);
}

void ceq_set_box_content(ceq* box, ceq_ptr list) {
  // Repeats the raw form's tests before the release, since its early return would leave the list
  // without an owner.
  if (box == nullptr || box->kind != kind_box) return;
  ceq_set_box_content(box, list.release());
}
