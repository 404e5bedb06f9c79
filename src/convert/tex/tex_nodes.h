#pragma once

#include <cstdint>
#include <utility>

#include "convert/tex/tex_parse_context.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_search.h"

class ceq;

// Node helpers of the TeX import. Chains are sibling lists given by their first node.

// A chain built by appending unlinked chains at its end; appending costs the length of what is
// appended, so a chain of single nodes grows in constant time each.
struct tex_chain_builder {
  ceq_ptr first;
  ceq* last = nullptr;

  void add(ceq_ptr chain);
};
// Links chain b after chain a; answers the whole.
ceq_ptr tex_chain_join(ceq_ptr a, ceq_ptr b);

// A node made by a factory, handed on; a null one records the failure in the context.
inline ceq_ptr tex_need(tex_parse_context& c, ceq_ptr node) {
  if (node == nullptr && c.action_failure == 0) c.action_failure = tex_failure_memory;
  return node;
}
ceq_ptr tex_new_box(tex_parse_context& c);
// A chain of one box or multibox, which box(x) keeps as it is.
bool tex_is_box(const ceq* chain);
// box(x): a lone box or multibox itself, else a new box holding the chain.
ceq_ptr tex_box(tex_parse_context& c, ceq_ptr chain);
// unwrap(x): a box's children (the box freed), a multibox inside an equation template, else x.
ceq_ptr tex_unwrap(tex_parse_context& c, ceq_ptr chain);
// A template of the id holding the chain as its children.
ceq_ptr tex_template_of(tex_parse_context& c, std::uint32_t id, ceq_ptr children);
// A template of the id with the parts in order as its children; null parts (absent ones) are
// left out.
template <class... Parts>
ceq_ptr tex_template(tex_parse_context& c, std::uint32_t id, Parts&&... parts) {
  tex_chain_builder children;
  (children.add(std::forward<Parts>(parts)), ...);
  return tex_template_of(c, id, std::move(children.first));
}
ceq_ptr tex_stretchy(tex_parse_context& c, std::int32_t code);
ceq_ptr tex_stretchy_counted(tex_parse_context& c, std::int32_t code, std::int32_t count);
// Puts the chain into slot i of the template: a lone multibox takes the slot's place.
void tex_fill_slot(tex_parse_context& c, ceq* node, int i, ceq_ptr chain);
// Gives every node of the chain the current font environment.
void tex_apply(tex_parse_context& c, ceq* chain);
// The value of a chain, with its last node.
inline tex_value tex_chain_value(ceq_ptr first) {
  tex_value v;
  v.last = ceq_last_sibling(first.get());
  v.node = std::move(first);
  return v;
}
// The value of a chain that was just built: given the current font environment.
tex_value tex_built(tex_parse_context& c, ceq_ptr chain);
