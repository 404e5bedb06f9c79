#include "convert/tex/tex_rows.h"

#include <utility>

#include "convert/tex/tex_flags.h"
#include "convert/tex/tex_nodes.h"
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

}  // namespace

ceq_ptr tex_row_pass(tex_parse_context& c, ceq_ptr row) {
  if (row == nullptr) return nullptr;
  // Each operator may nest the rest of the row one level deeper; a cap keeps the tree shallow
  // enough for every recursive walk and the pass linear in the row's length.
  int operators = 0;
  for (const ceq* n = row.get(); n != nullptr; n = n->next) {
    if ((n->flags & (tex_flag_takes_left | tex_flag_takes_right | tex_flag_takes_body)) != 0) ++operators;
  }
  if (operators > tex_max_row_operators) {
    if (c.action_failure == 0) c.action_failure = tex_failure_too_many_operators;
    return nullptr;
  }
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
  for (ceq* n = holder->child; n != nullptr;) {
    ceq* const next = n->next;
    if (n->kind == kind_box) {
      ceq_insert_before(n, ceq_detach_children(n));
      ceq_delete(n);
    }
    n = next;
  }
  const bool alone = holder->child != nullptr && holder->child->next == nullptr;
  for (ceq* n = holder->child; n != nullptr && !alone; n = n->next) {
    if (n->kind != kind_multibox) continue;
    ceq_ptr wrapper = tex_template(c, template_equation);
    if (wrapper == nullptr) break;
    ceq* const wrapping = ceq_insert_before(n, std::move(wrapper));
    ceq_set_children(wrapping, ceq_detach(n));
    n = wrapping;
  }
  return ceq_detach_children(holder.get());
}
