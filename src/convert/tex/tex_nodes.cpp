/*
 * Builds and links the model nodes of the import. Chains are owned through the ceq_ptr to their
 * first node, and passing one to a helper gives it away. Nodes come from factories through
 * tex_need, which notes a null node as a failure in the context; the first failure noted there
 * stays. tex_built finishes a chain by stamping the current font environment on it and wrapping it
 * as a parser value.
 */
#include "convert/tex/tex_nodes.h"

#include <utility>

#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/elements/celem_lookup.h"
#include "model/tree/template_ids.h"
#include "stretchy/cvariable.h"

void tex_chain_builder::add(ceq_ptr chain) {
  if (chain == nullptr) return;
  // Kept raw because the chain is moved away before its last node is looked up. Searching from
  // here rather than from first keeps the cost to the appended part.
  ceq* const added = chain.get();
  if (first == nullptr) {
    first = std::move(chain);
  } else {
    ceq_insert_after(last, std::move(chain));
  }
  last = ceq_last_sibling(added);
}

ceq_ptr tex_chain_join(ceq_ptr a, ceq_ptr b) {
  if (a == nullptr) return b;
  ceq_append_siblings(a.get(), std::move(b));
  return a;
}

ceq_ptr tex_new_box(tex_parse_context& c) { return tex_need(c, celem_box::create(0, 0)); }

// A box with siblings does not count, because the chain is then more than that one box.
bool tex_is_box(const ceq* chain) {
  return chain != nullptr && chain->next == nullptr && (chain->kind == kind_box || chain->kind == kind_multibox);
}

// An empty chain yields a new, empty box.
ceq_ptr tex_box(tex_parse_context& c, ceq_ptr chain) {
  if (tex_is_box(chain.get())) return chain;
  ceq_ptr box = tex_new_box(c);
  ceq_set_children(box.get(), std::move(chain));
  return box;
}

// An empty chain or one of several nodes comes back unchanged.
ceq_ptr tex_unwrap(tex_parse_context& c, ceq_ptr chain) {
  if (chain == nullptr || chain->next != nullptr) return chain;
  if (chain->kind == kind_box) return ceq_detach_children(chain.get());
  if (chain->kind == kind_multibox) return tex_template(c, template_equation, std::move(chain));
  return chain;
}

ceq_ptr tex_template_of(tex_parse_context& c, std::uint32_t id, ceq_ptr children) {
  ceq_ptr node = tex_need(c, ceq::create(kind_template, id, 0));
  ceq_set_children(node.get(), std::move(children));
  return node;
}

ceq_ptr tex_stretchy(tex_parse_context& c, std::int32_t code) {
  // The cast gives null when the code's behaviour is of another class; tex_need then records a
  // failure instead of a node being made.
  const auto* const behaviour = dynamic_cast<const cvariable*>(variable_behaviour(static_cast<std::uint32_t>(code)));
  return tex_need(c, behaviour != nullptr ? behaviour->create() : nullptr);
}

ceq_ptr tex_stretchy_counted(tex_parse_context& c, std::int32_t code, std::int32_t count) {
  const auto* const behaviour =
      dynamic_cast<const cvariable_counted*>(variable_behaviour(static_cast<std::uint32_t>(code)));
  return tex_need(c, behaviour != nullptr ? behaviour->create(static_cast<std::uint32_t>(count)) : nullptr);
}

void tex_fill_slot(tex_parse_context& c, ceq* node, int i, ceq_ptr chain) {
  ceq* const slot = ceq_nth_child(node, i);
  // Without such a slot the chain is freed on return.
  if (slot == nullptr) return;
  if (chain != nullptr && chain->next == nullptr && chain->kind == kind_multibox) {
    // The new node goes in first, because the old slot marks the place; only then is the slot
    // deleted.
    ceq_insert_before(slot, std::move(chain));
    ceq_delete(slot);
    return;
  }
  if (slot->kind == kind_multibox) {
    // A plain chain cannot stay directly in a multibox slot, so a box takes the slot's place. If
    // no box could be made, the old slot stays.
    ceq_ptr box = tex_box(c, std::move(chain));
    if (box == nullptr) return;
    ceq_insert_before(slot, std::move(box));
    ceq_delete(slot);
    return;
  }
  // Holds the slot's former children, which are freed when the function returns.
  const ceq_ptr replaced = ceq_detach_children(slot);
  ceq_set_children(slot, std::move(chain));
}

void tex_apply(tex_parse_context& c, ceq* chain) {
  if (c.environments.empty()) return;
  // The last environment is the one in force. An empty face, a size of 0 or below and a style of 0
  // mean that it does not set that property.
  const yyenv_t& env = c.environments.back();
  if (env.face.empty() && env.size <= 0 && env.style == 0) return;
  for (ceq* n = chain; n != nullptr; n = n->next) {
    n->change_text([&](mychar& text) {
      // Only properties that are set are written, each with its flag, so the others keep what the
      // node had.
      if (!env.face.empty()) {
        text.face.assign_bytes(env.face.data(), env.face.size());
        n->flags |= flag_explicit_face;
      }
      if (env.size > 0) {
        text.set_size(static_cast<float>(env.size));
        n->flags |= flag_explicit_point_size;
      }
      if (env.style != 0) {
        text.style = env.style;
        n->flags |= flag_explicit_font_style;
      }
    });
  }
}

tex_value tex_built(tex_parse_context& c, ceq_ptr chain) {
  // Has to run before the chain is moved into the value.
  tex_apply(c, chain.get());
  return tex_chain_value(std::move(chain));
}
