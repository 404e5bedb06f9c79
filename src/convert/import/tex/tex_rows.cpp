#include "convert/import/tex/tex_rows.h"

#include "convert/import/tex/tex_flags.h"
#include "convert/import/tex/tex_nodes.h"
#include "model/ceq.h"
#include "model/ceq_free.h"
#include "model/ceq_link.h"

namespace {

// Unlinks the nodes from first through last (siblings under one parent) as a chain.
ceq* cut(ceq* first, ceq* last) {
  if (first == nullptr) return nullptr;
  ceq* const parent = first->parent;
  ceq* const before = first->prev;
  ceq* const after = last->next;
  if (before != nullptr) before->next = after;
  else if (parent != nullptr) parent->child = after;
  if (after != nullptr) after->prev = before;
  first->prev = nullptr;
  last->next = nullptr;
  for (ceq* n = first; n != nullptr; n = n->next) n->parent = nullptr;
  return first;
}

// The operand slots of an infix template: the lines of the multibox in a fence pair or an
// equation template, the first two children otherwise.
ceq* operand_holder(ceq* node) {
  if (node->subtype == 0 || node->subtype == 51) {
    ceq* const multibox = node->child;
    return multibox != nullptr && multibox->kind == kind_multibox ? multibox : nullptr;
  }
  return node;
}

int operand_index(const ceq* node, bool left) {
  // A stacked fraction keeps its denominator first: the left operand is the numerator.
  if (node->subtype == 6 || node->subtype == 7) return left ? 1 : 0;
  return left ? 0 : 1;
}

void put_operand(tex_parse_context& c, ceq* node, bool left, ceq* chain) {
  ceq* const holder = operand_holder(node);
  if (holder == nullptr) {
    ceq_free_chain(chain);
    return;
  }
  tex_fill_slot(c, holder, operand_index(node, left), chain);
}

// Takes the operand content of a braced group: its children, the group freed.
ceq* group_content(ceq* box) {
  cut(box, box);
  ceq* const children = tex_take_children(box);
  ceq_free(box);
  return children;
}

void absorb_bodies(tex_parse_context& c, ceq* holder);

void take_left(tex_parse_context& c, ceq* node) {
  ceq* const before = node->prev;
  if (before == nullptr) return;
  if (before->kind == kind_box) {
    put_operand(c, node, true, group_content(before));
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
  ceq* operand = nullptr;
  if (after->kind == kind_box) {
    operand = group_content(after);
  } else {
    ceq* last = after;
    if (last->kind == kind_align || (last->flags & tex_flag_takes_left) != 0) return;
    while (last->next != nullptr && last->next->kind != kind_align && (last->next->flags & tex_flag_takes_left) == 0) {
      last = last->next;
    }
    operand = cut(after, last);
  }
  ceq* const holder = tex_new_box(c);
  if (holder == nullptr) {
    ceq_free_chain(operand);
    return;
  }
  ceq_set_children(holder, operand);
  absorb_bodies(c, holder);
  put_operand(c, node, false, tex_take_children(holder));
  ceq_free(holder);
}

// Each big operator takes the siblings after it, up to the next alignment mark, into its body.
void absorb_bodies(tex_parse_context& c, ceq* holder) {
  for (ceq* n = holder->child; n != nullptr; n = n->next) {
    if ((n->flags & tex_flag_takes_body) == 0) continue;
    n->flags &= ~tex_flag_takes_body;
    ceq* last = n->next;
    if (last == nullptr || last->kind == kind_align) continue;
    while (last->next != nullptr && last->next->kind != kind_align) last = last->next;
    ceq* const body = tex_new_box(c);
    if (body == nullptr) return;
    ceq* taken = cut(n->next, last);
    if (taken->next == nullptr && taken->kind == kind_box) taken = group_content(taken);
    ceq_set_children(body, taken);
    absorb_bodies(c, body);
    tex_fill_slot(c, n, 0, tex_take_children(body));
    ceq_free(body);
  }
}

}  // namespace

ceq* tex_row_pass(tex_parse_context& c, ceq* row) {
  if (row == nullptr) return nullptr;
  // Each operator may nest the rest of the row one level deeper; a cap keeps the tree shallow
  // enough for every recursive walk and the pass linear in the row's length.
  int operators = 0;
  for (const ceq* n = row; n != nullptr; n = n->next) {
    if ((n->flags & (tex_flag_takes_left | tex_flag_takes_right | tex_flag_takes_body)) != 0) ++operators;
  }
  if (operators > tex_max_row_operators) {
    ceq_free_chain(row);
    if (c.action_failure == 0) c.action_failure = tex_failure_too_many_operators;
    return nullptr;
  }
  ceq* const holder = tex_new_box(c);
  if (holder == nullptr) {
    ceq_free_chain(row);
    return nullptr;
  }
  ceq_set_children(holder, row);
  for (ceq* n = holder->child; n != nullptr; n = n->next) {
    const std::uint32_t takes = n->flags & (tex_flag_takes_left | tex_flag_takes_right);
    if (takes == 0) continue;
    n->flags &= ~(tex_flag_takes_left | tex_flag_takes_right);
    if ((takes & tex_flag_takes_left) != 0) take_left(c, n);
    if ((takes & tex_flag_takes_right) != 0) take_right(c, n);
  }
  absorb_bodies(c, holder);
  for (ceq* n = holder->child; n != nullptr;) {
    ceq* const next = n->next;
    if (n->kind == kind_box) {
      ceq* const children = tex_take_children(n);
      if (children != nullptr) ceq_insert_before(n, children);
      ceq_delete(n);
    }
    n = next;
  }
  const bool alone = holder->child != nullptr && holder->child->next == nullptr;
  for (ceq* n = holder->child; n != nullptr && !alone; n = n->next) {
    if (n->kind != kind_multibox) continue;
    ceq* const wrapper = tex_template(c, 51, {});
    if (wrapper == nullptr) break;
    ceq_insert_before(n, wrapper);
    ceq_unlink(n);
    ceq_set_children(wrapper, n);
    n = wrapper;
  }
  ceq* const result = tex_take_children(holder);
  ceq_free(holder);
  return result;
}
