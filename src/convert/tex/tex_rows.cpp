#include "convert/tex/tex_rows.h"

#include <utility>

#include "convert/tex/tex_flags.h"
#include "convert/tex/tex_nodes.h"
#include "core/invariant.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/template_ids.h"

namespace {

// Detaches the nodes from first through last (siblings under one parent) as a chain.
ceq_ptr cut(ceq* first, ceq* last) {
  tex_chain_builder taken;
  for (ceq* n = first; n != nullptr;) {
    ceq* const next = n == last ? nullptr : n->next;
    taken.add(ceq_detach(n));
    n = next;
  }
  return std::move(taken.first);
}

// The operand slots of an infix template: the lines of the multibox in a fence pair or an
// equation template, the first two children otherwise.
ceq* operand_holder(ceq* node) {
  if (node->subtype == template_left_right || node->subtype == template_equation) {
    ceq* const multibox = node->child;
    return multibox != nullptr && multibox->kind == kind_multibox ? multibox : nullptr;
  }
  return node;
}

int operand_index(const ceq* node, bool left) {
  // A stacked fraction keeps its denominator first: the left operand is the numerator.
  if (node->subtype == template_vertical_fraction || node->subtype == template_script_vertical_fraction) {
    return left ? 1 : 0;
  }
  return left ? 0 : 1;
}

void put_operand(tex_parse_context& c, ceq* node, bool left, ceq_ptr chain) {
  ceq* const holder = operand_holder(node);
  if (holder == nullptr) return;
  tex_fill_slot(c, holder, operand_index(node, left), std::move(chain));
}

void absorb_bodies(tex_parse_context& c, ceq* holder);

void take_left(tex_parse_context& c, ceq* node) {
  ceq* const before = node->prev;
  if (before == nullptr) return;
  if (before->kind == kind_box) {
    // A braced group gives its content; the group itself is freed.
    put_operand(c, node, true, ceq_dissolve(before));
    return;
  }
  ceq* first = before;
  while (first->prev != nullptr && first->prev->kind != kind_align) first = first->prev;
  if (first->kind == kind_align) return;
  put_operand(c, node, true, cut(first, before));
}

void take_right(tex_parse_context& c, ceq* node) {
  ceq* const after = node->next;
  if (after == nullptr) return;
  ceq_ptr operand;
  if (after->kind == kind_box) {
    operand = ceq_dissolve(after);
  } else {
    ceq* last = after;
    if (last->kind == kind_align || (last->flags & tex_flag_takes_left) != 0) return;
    while (last->next != nullptr && last->next->kind != kind_align && (last->next->flags & tex_flag_takes_left) == 0) {
      last = last->next;
    }
    operand = cut(after, last);
  }
  const ceq_ptr holder = tex_new_box(c);
  if (holder == nullptr) return;
  ceq_set_children(holder.get(), std::move(operand));
  absorb_bodies(c, holder.get());
  put_operand(c, node, false, ceq_detach_children(holder.get()));
}

// Each big operator takes the siblings after it, up to the next alignment mark, into its body.
void absorb_bodies(tex_parse_context& c, ceq* holder) {
  for (ceq* n = holder->child; n != nullptr; n = n->next) {
    if ((n->flags & tex_flag_takes_body) == 0) continue;
    n->flags &= ~tex_flag_takes_body;
    ceq* last = n->next;
    if (last == nullptr || last->kind == kind_align) continue;
    while (last->next != nullptr && last->next->kind != kind_align) last = last->next;
    const ceq_ptr body = tex_new_box(c);
    if (body == nullptr) return;
    ceq_ptr taken = cut(n->next, last);
    if (taken->next == nullptr && taken->kind == kind_box) taken = ceq_detach_children(taken.get());
    ceq_set_children(body.get(), std::move(taken));
    absorb_bodies(c, body.get());
    tex_fill_slot(c, n, 0, ceq_detach_children(body.get()));
  }
}

// Unlinks the first node of a chain whose nodes have no parent and hands it over; the chain keeps
// the rest.
ceq_ptr take_first(ceq_ptr& chain) {
  ceq* const rest = chain->next;
  ceq_ptr first = ceq_detach(chain.release());
  chain.reset(rest);
  return first;
}

ceq_ptr in_equation(tex_parse_context& c, ceq_ptr multibox) {
  return tex_template(c, template_equation, std::move(multibox));
}

// Appends one node to the finished row. A multibox that shares the row with other nodes is
// wrapped in an equation template: at once when it follows a node, or, as the row's first node,
// once a second node follows it.
void add_to_row(tex_parse_context& c, tex_chain_builder& row, ceq_ptr node) {
  if (row.first != nullptr && row.first.get() == row.last && row.last->kind == kind_multibox) {
    ceq_ptr first = std::move(row.first);
    row.last = nullptr;
    row.add(in_equation(c, std::move(first)));
  }
  if (node->kind == kind_multibox && row.first != nullptr) node = in_equation(c, std::move(node));
  row.add(std::move(node));
}

// Infix commands take their operands and big operators their bodies, under a holder box that
// keeps the row's first node however the row changes.
ceq_ptr take_operands(tex_parse_context& c, ceq_ptr row) {
  const ceq_ptr holder = tex_new_box(c);
  if (holder == nullptr) return nullptr;
  ceq_set_children(holder.get(), std::move(row));
  for (ceq* n = holder->child; n != nullptr; n = n->next) {
    const std::uint32_t takes = n->flags & (tex_flag_takes_left | tex_flag_takes_right);
    if (takes == 0) continue;
    n->flags &= ~(tex_flag_takes_left | tex_flag_takes_right);
    if ((takes & tex_flag_takes_left) != 0) take_left(c, n);
    if ((takes & tex_flag_takes_right) != 0) take_right(c, n);
  }
  absorb_bodies(c, holder.get());
  return ceq_detach_children(holder.get());
}

}  // namespace

void tex_row_work::add(const ceq* node) {
  counted = true;
  if ((node->flags & (tex_flag_takes_left | tex_flag_takes_right | tex_flag_takes_body)) != 0) ++operators;
  if (node->kind == kind_box || node->kind == kind_multibox) boxes = true;
}

ceq* tex_count_row_work(tex_row_work& work, ceq* first) {
  ceq* last = nullptr;
  for (ceq* n = first; n != nullptr; n = n->next) {
    work.add(n);
    last = n;
  }
  return last;
}

// A pasted megabyte is one row of some hundred thousand nodes, and a walk over it misses the cache
// at every node: a row without operators, boxes and multiboxes is handed on as it is, and any other
// row is walked once to finish it.
tex_value tex_row_pass(tex_parse_context& c, tex_value row) {
  if (row.node == nullptr) return {};
  VELMORANT_ASSERT(row.work.counted);
  // Each operator may nest the rest of the row one level deeper; a cap keeps the tree shallow
  // enough for every recursive walk and the pass linear in the row's length.
  if (row.work.operators > tex_max_row_operators) {
    if (c.action_failure == 0) c.action_failure = tex_failure_too_many_operators;
    return {};
  }
  tex_value v;
  if (row.work.operators == 0 && !row.work.boxes) {
    v.node = std::move(row.node);
    v.last = row.last;
    return v;
  }
  ceq_ptr rest = row.work.operators > 0 ? take_operands(c, std::move(row.node)) : std::move(row.node);
  tex_chain_builder finished;
  while (rest != nullptr) {
    ceq_ptr node = take_first(rest);
    if (node->kind != kind_box) {
      add_to_row(c, finished, std::move(node));
      continue;
    }
    // A box directly in the row gives its content in its place.
    for (ceq_ptr content = ceq_detach_children(node.get()); content != nullptr;) {
      add_to_row(c, finished, take_first(content));
    }
  }
  v.last = finished.last;
  v.node = std::move(finished.first);
  return v;
}
