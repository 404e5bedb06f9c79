#include <utility>

#include "model/elements/auto_style.h"
#include "model/editstate/caction_blockdelete.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/editstate/ceqn_selection_copy.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;

// Moves a node's children into a box after a node (null: at its start); the last moved node.
ceq* move_children_after(ceq* from, ceq* box, ceq* after) {
  ceq_ptr list = ceq_detach_children(from);
  if (list == nullptr) return after;
  ceq* const last = ceq_last_sibling(list.get());
  link_children_after(box, after, std::move(list));
  return last;
}

void take_back_color(ceq* box, const ceq* from) {
  if (box->back_color() == 0) box->set_back_color(from->back_color());
}

}  // namespace

bool ceqn_edit_state::insert_subtree_at_caret(ceq_ptr owned, ceqn_node_range& range) {
  ceq* const source = owned.get();
  range.clear();
  if (has_selection != 0 || source == nullptr || source->child == nullptr || caret_box == nullptr) return false;
  if (source->kind != kind_box && source->kind != kind_multibox) return false;
  ceq* const box = caret_box;
  ceq_ptr right = cut_children_after(box, caret_node);
  if (source->kind == kind_box) {
    range = {box, box, source->child, ceq_last_sibling(source->child)};
    ceq* const last = move_children_after(source, box, caret_node);
    ceq_insert_after(last, std::move(right));
    take_back_color(box, source);
    owned.reset();
    ceq_set_subtree_flags(box, mask_laid_out_and_drawn, false);
    apply_auto_styles(box);
    invalidate(range.start_node);
    caret_box = range.end_box;
    caret_node = range.end_node;
    return true;
  }
  ceq* const first_line = source->child;
  ceq* const last_line = ceq_last_sibling(first_line);
  range = {box, last_line, first_line->child, ceq_last_sibling(last_line->child)};
  if (first_line == last_line) range.end_box = box;
  ceq* const last_moved = move_children_after(first_line, box, caret_node);
  if (first_line == last_line) {
    link_children_after(box, last_moved, std::move(right));
  } else {
    ceq_append_child(last_line, std::move(right));
  }
  ceq* lines = nullptr;
  if (box->parent != nullptr && box->parent->kind == kind_multibox) {
    lines = box->parent;
    ceq* after = box;
    for (ceq* line = first_line->next; line != nullptr;) {
      ceq* const next = line->next;
      after = ceq_insert_after(after, ceq_detach(line));
      line = next;
    }
    take_back_color(box, first_line);
    ceq_delete(first_line);
    owned.reset();
  } else {
    lines = source;
    ceq_insert_before(first_line, take_node_place(*this, box, std::move(owned)));
    take_back_color(box, first_line);
    ceq_delete(first_line);
  }
  ceq_set_subtree_flags(lines, mask_laid_out_and_drawn, false);
  for (ceq* line = lines->child; line != nullptr; line = line->next) apply_auto_styles(line);
  invalidate(range.start_node != nullptr ? range.start_node : box);
  caret_box = range.end_box;
  caret_node = range.end_node;
  return true;
}

ceq_ptr ceqn_edit_state::replace_node(ceq* old_node, ceq_ptr new_node) {
  if (old_node == nullptr || new_node == nullptr || old_node->kind != new_node->kind) return nullptr;
  return take_node_place(*this, old_node, std::move(new_node));
}
