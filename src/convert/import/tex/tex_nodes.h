#pragma once

#include <cstdint>
#include <initializer_list>

#include "convert/import/tex/tex_parse_context.h"
#include "model/ceq_free.h"

class ceq;

// Node helpers of the TeX import. Chains are sibling lists given by their first node.

ceq* tex_chain_last(ceq* first);

// A chain built by appending single unlinked nodes at its end, in constant time each.
struct tex_chain_builder {
  ceq* first = nullptr;
  ceq* last = nullptr;

  void add(ceq* node);
};
// Links chain b after chain a; answers the first node of the whole.
ceq* tex_chain_join(ceq* a, ceq* b);
// Detaches every child of a node and answers them as a chain.
ceq* tex_take_children(ceq* node);

// A node made by a factory, handed over to the parser's values; a null one records the failure in
// the context.
ceq* tex_need(tex_parse_context& c, ceq_ptr node);
ceq* tex_new_box(tex_parse_context& c);
// box(x): a lone box or multibox itself, else a new box holding the chain.
ceq* tex_box(tex_parse_context& c, ceq* chain);
// unwrap(x): a box's children (the box freed), a multibox inside an equation template, else x.
ceq* tex_unwrap(tex_parse_context& c, ceq* chain);
// A template of the id with the children in order; null children (absent parts) are left out.
ceq* tex_template(tex_parse_context& c, std::uint32_t id, std::initializer_list<ceq*> children);
ceq* tex_stretchy(tex_parse_context& c, std::int32_t code);
ceq* tex_stretchy_counted(tex_parse_context& c, std::int32_t code, std::int32_t count);
// The i-th child (0-based) or null.
ceq* tex_child(ceq* node, int i);
// Puts the chain into slot i of the template: a lone multibox takes the slot's place.
void tex_fill_slot(tex_parse_context& c, ceq* node, int i, ceq* chain);
// Gives every node of the chain the current font environment.
void tex_apply(tex_parse_context& c, ceq* chain);
