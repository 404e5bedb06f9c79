/*
 * Helpers that build, link and take apart the sibling chains from which the TeX import makes its
 * tree. Nodes are passed as raw pointers, and a function that takes a chain to place it also frees
 * it when placing fails, so callers do not clean up after a null result. Creation runs through
 * tex_need, which records a failure in the shared parse context.
 */
#include "convert/import/tex/tex_nodes.h"

#include <new>

#include "model/celem_rows.h"
#include "model/ceq.h"
#include "model/ceq_free.h"
#include "model/ceq_link.h"
#include "model/celem_lookup.h"
#include "stretchy/cvariable.h"

ceq* tex_chain_last(ceq* first) {
  if (first == nullptr) return nullptr;
  while (first->next != nullptr) first = first->next;
  return first;
}

// The node's own next pointer is not cleared, so the caller must unlink the node first, as
// split_cells does.
void tex_chain_builder::add(ceq* node) {
  if (node == nullptr) return;
  if (first == nullptr) {
    first = node;
  } else {
    last->next = node;
    node->prev = last;
  }
  last = node;
}

ceq* tex_chain_join(ceq* a, ceq* b) {
  if (a == nullptr) return b;
  if (b == nullptr) return a;
  ceq* const last = tex_chain_last(a);
  last->next = b;
  b->prev = last;
  // The joined nodes take over the parent of chain a, which is null for a chain that is still
  // loose.
  for (ceq* n = b; n != nullptr; n = n->next) n->parent = a->parent;
  return a;
}

ceq* tex_take_children(ceq* node) {
  if (node == nullptr) return nullptr;
  ceq* const first = node->child;
  node->child = nullptr;
  // The children must not keep pointing at a node that is often freed right after this call.
  for (ceq* n = first; n != nullptr; n = n->next) n->parent = nullptr;
  return first;
}

// Frees both chains of a value that will not be used, and resets it so that no dangling pointers
// remain.
void tex_free_value(tex_value& value) {
  ceq_free_chain(value.node);
  ceq_free_chain(value.upper);
  value = tex_value{};
}

ceq* tex_need(tex_parse_context& c, ceq_ptr node) {
  // Only the first failure is kept; a later one must not hide its cause.
  if (node == nullptr && c.action_failure == 0) c.action_failure = tex_failure_memory;
  return node.release();
}

ceq* tex_new_box(tex_parse_context& c) { return tex_need(c, celem_box::create(0, 0)); }

ceq* tex_box(tex_parse_context& c, ceq* chain) {
  // A lone box is reused, so boxing twice does not nest. A null chain falls through and gives an
  // empty box, which keeps an empty argument's slot.
  if (chain != nullptr && chain->next == nullptr && (chain->kind == kind_box || chain->kind == kind_multibox)) {
    return chain;
  }
  ceq* const box = tex_new_box(c);
  if (box == nullptr) {
    ceq_free_chain(chain);
    return nullptr;
  }
  ceq_set_children(box, chain);
  return box;
}

ceq* tex_unwrap(tex_parse_context& c, ceq* chain) {
  if (chain == nullptr || chain->next != nullptr) return chain;
  if (chain->kind == kind_box) {
    // The children are detached before the box is freed, since they outlive it. An empty box
    // unwraps to null.
    ceq* const children = tex_take_children(chain);
    ceq_free(chain);
    return children;
  }
  if (chain->kind == kind_multibox) return tex_template(c, 51, {chain});
  return chain;
}

ceq* tex_template(tex_parse_context& c, std::uint32_t id, std::initializer_list<ceq*> children) {
  ceq* const node = tex_need(c, ceq::create(kind_template, id, 0));
  ceq* list = nullptr;
  // The children are joined even when the node could not be made, so that one call can free them
  // all.
  for (ceq* child : children) list = tex_chain_join(list, child);
  if (node == nullptr) {
    ceq_free_chain(list);
    return nullptr;
  }
  ceq_set_children(node, list);
  return node;
}

ceq* tex_stretchy(tex_parse_context& c, std::int32_t code) {
  // A code whose behaviour is missing or of another type gives null, which tex_need records as a
  // failure.
  const auto* const behaviour = dynamic_cast<const cvariable*>(variable_behaviour(static_cast<std::uint32_t>(code)));
  return tex_need(c, behaviour != nullptr ? behaviour->create() : nullptr);
}

ceq* tex_stretchy_counted(tex_parse_context& c, std::int32_t code, std::int32_t count) {
  const auto* const behaviour =
      dynamic_cast<const cvariable_counted*>(variable_behaviour(static_cast<std::uint32_t>(code)));
  return tex_need(c, behaviour != nullptr ? behaviour->create(static_cast<std::uint32_t>(count)) : nullptr);
}

ceq* tex_child(ceq* node, int i) {
  // An index past the last child gives null, which tex_fill_slot relies on.
  ceq* child = node != nullptr ? node->child : nullptr;
  while (child != nullptr && i-- > 0) child = child->next;
  return child;
}

void tex_fill_slot(tex_parse_context& c, ceq* node, int i, ceq* chain) {
  ceq* const slot = tex_child(node, i);
  if (slot == nullptr) {
    ceq_free_chain(chain);
    return;
  }
  if (chain != nullptr && chain->next == nullptr && chain->kind == kind_multibox) {
    // The old slot marks the position, so the insertion has to come before the deletion.
    ceq_insert_before(slot, chain);
    ceq_delete(slot);
    return;
  }
  if (slot->kind == kind_multibox) {
    // The content replaces a multibox slot as a box, because its nodes would otherwise become
    // lines of that multibox.
    ceq* const box = tex_box(c, chain);
    if (box == nullptr) return;
    ceq_insert_before(slot, box);
    ceq_delete(slot);
    return;
  }
  // An ordinary slot stays in place; just its contents are exchanged.
  ceq_free_chain(tex_take_children(slot));
  ceq_set_children(slot, chain);
}

void tex_apply(tex_parse_context& c, ceq* chain) {
  if (c.environments.empty()) return;
  // Only the innermost environment counts. An empty face, a size of 0 or a style of 0 means not
  // set and leaves that property of the node alone.
  const yyenv_t& env = c.environments.back();
  for (ceq* n = chain; n != nullptr; n = n->next) {
    if (!env.face.empty()) {
      n->text.face.assign_bytes(env.face.data(), env.face.size());
      n->flags |= flag_explicit_face;
    }
    if (env.size > 0) {
      n->text.set_size(static_cast<float>(env.size));
      n->flags |= flag_explicit_point_size;
    }
    if (env.style != 0) {
      n->text.style = env.style;
      n->flags |= flag_explicit_font_style;
    }
  }
}
