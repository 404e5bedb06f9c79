#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"

namespace ceq_test {

using owned_tree = ceq_ptr;

// Tree builders: each hands over the node it makes as an owner, and takes owned children. Keep a
// link with .get() or linked() before moving a node into its parent.
inline owned_tree make(std::int32_t kind, std::uint32_t subtype = 0, std::uint32_t code = 0) {
  return ceq::create(kind, subtype, code);
}

inline owned_tree make_box() {
  owned_tree box = make(kind_box);
  box->set_info(std::make_unique<cinfo_box>());
  return box;
}

inline owned_tree make_char(std::uint32_t code) {
  owned_tree chr = make(kind_char, char_text, code);
  chr->set_info(std::make_unique<cinfo_char>());
  return chr;
}

// Hands the node on and keeps a link to it: box_of(linked(make_char('x'), x)).
inline owned_tree linked(owned_tree node, ceq*& link) {
  link = node.get();
  return node;
}

// Links the node after the chain that `first` owns, or makes it the chain.
inline void append_owned(owned_tree& first, owned_tree node) {
  if (first == nullptr) {
    first = std::move(node);
  } else {
    ceq_append_siblings(first.get(), std::move(node));
  }
}

// A chain of the given nodes, linked in order, owned through its first.
template <class... Nodes>
owned_tree chain(Nodes... nodes) {
  owned_tree first;
  (append_owned(first, std::move(nodes)), ...);
  return first;
}

// A box holding the nodes as its row.
template <class... Nodes>
owned_tree box_of(Nodes... nodes) {
  owned_tree box = make_box();
  ceq_set_children(box.get(), chain(std::move(nodes)...));
  return box;
}

// A template with the given id holding the nodes as its children.
template <class... Nodes>
owned_tree template_of(std::uint32_t id, Nodes... nodes) {
  owned_tree templ = make(kind_template, id);
  templ->set_info(std::make_unique<cinfo_align>());
  ceq_set_children(templ.get(), chain(std::move(nodes)...));
  return templ;
}

}  // namespace ceq_test
