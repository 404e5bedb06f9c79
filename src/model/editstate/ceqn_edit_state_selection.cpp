#include <memory>

#include "model/elements/auto_style.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/editstate/ceqn_selection_copy.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;

// Position of a node among its siblings; a null node (the start of a box) comes first.
int position_of(const ceq* node) {
  if (node == nullptr) return -1;
  int index = 0;
  for (const ceq* n = node->prev; n != nullptr; n = n->prev) ++index;
  return index;
}

// The first element right of a position in a box.
ceq* first_after(const ceq* box, ceq* node) { return node != nullptr ? node->next : box->child; }

}  // namespace

bool ceqn_edit_state::selection_range(ceqn_node_range& range) const {
  range.clear();
  if (sel_anchor_box == nullptr || sel_end_box == nullptr) return false;
  if (sel_anchor_box->kind == kind_multibox) {
    range.start_box = sel_anchor_box->child;
    range.end_box = ceq_last_sibling(sel_anchor_box->child);
    range.end_node = range.end_box != nullptr ? ceq_last_sibling(range.end_box->child) : nullptr;
    return true;
  }
  const bool anchor_first = sel_anchor_box != sel_end_box
                                ? position_of(sel_anchor_box) <= position_of(sel_end_box)
                                : position_of(sel_anchor_node) <= position_of(sel_end_node);
  range.start_box = anchor_first ? sel_anchor_box : sel_end_box;
  range.start_node = anchor_first ? sel_anchor_node : sel_end_node;
  range.end_box = anchor_first ? sel_end_box : sel_anchor_box;
  range.end_node = anchor_first ? sel_end_node : sel_anchor_node;
  return true;
}

ceq* ceqn_edit_state::apply_to_selection(const selection_setter& set) {
  if (has_selection == 0) return nullptr;
  if (ceq_is_template_or_char_part(caret_node)) {
    ceq* const holder = caret_node->parent;
    invalidate(holder);
    set(caret_node, holder->parent != nullptr ? holder->parent : caret_node);
    return holder;
  }
  ceqn_node_range range;
  if (!selection_range(range)) return nullptr;
  if (sel_anchor_box->kind == kind_multibox) {
    ceq* const lines = sel_anchor_box;
    invalidate(lines);
    set(lines, lines);
    return lines;
  }
  if (range.start_box == range.end_box) {
    ceq* const box = range.start_box;
    if (range.start_node == nullptr && range.end_node == nullptr) {
      invalidate(box);
      set(box, box);
      return box;
    }
    ceq* const first = range.start_node != range.end_node ? first_after(box, range.start_node) : nullptr;
    for (ceq* n = first; n != nullptr; n = n->next) {
      set(n, box);
      if (n == range.end_node) break;
    }
    ceq_set_subtree_flags(box, mask_laid_out_and_drawn, false);
    apply_auto_styles(box);
    invalidate(box);
    return box;
  }
  ceq* const lines = range.start_box->parent;
  if (lines == nullptr) return nullptr;
  for (ceq* n = first_after(range.start_box, range.start_node); n != nullptr; n = n->next) set(n, lines);
  for (ceq* line = range.start_box->next; line != nullptr && line != range.end_box; line = line->next) {
    set(line, lines);
  }
  for (ceq* n = range.end_node; n != nullptr; n = n->prev) set(n, lines);
  ceq_set_subtree_flags(lines, mask_laid_out_and_drawn, false);
  for (ceq* line = lines->child; line != nullptr; line = line->next) apply_auto_styles(line);
  invalidate(lines);
  return lines;
}

ceq* ceqn_edit_state::normalize_selection_size() {
  return apply_to_selection([this](ceq* node, const ceq* holder) { set_subtree_level(node, holder->size_index()); });
}

namespace {

// A new box like the given one holding copies of its nodes from first up to last (null: to the
// end of the row); null when a copy fails.
ceq_ptr copy_run(const ceqn_edit_state& editor, const ceq* box, const ceq* first, const ceq* last) {
  ceq_ptr holder(ceq::create(kind_box, box->subtype, 0));
  if (!editor.copy_node_fields(box, holder.get())) return nullptr;
  ceq* tail = nullptr;
  for (const ceq* n = first; n != nullptr; n = n->next) {
    ceq_ptr copy = editor.clone_node(n);
    if (copy == nullptr) return nullptr;
    ceq* const added = copy.get();
    if (tail == nullptr) {
      ceq_set_children(holder.get(), std::move(copy));
    } else {
      ceq_insert_after(tail, std::move(copy));
    }
    tail = added;
    if (n == last) break;
  }
  return holder;
}

}  // namespace

bool ceqn_edit_state::save_selection(ceqn_selection_copy& copy) const {
  if (has_selection == 0) return false;
  free_selection_copy(copy);
  copy.selected.clear();
  if (ceq_is_template_or_char_part(caret_node)) {
    ceq_ptr part = clone_node(caret_node);
    if (part == nullptr) return false;
    copy.kind = ceqn_selection_copy::kind_part;
    copy.selected.start_node = copy.selected.end_node = caret_node;
    copy.copy.start_node = copy.copy.end_node = part.get();
    copy.copies = std::move(part);
    return true;
  }
  ceqn_node_range range;
  if (!selection_range(range)) return false;
  if (sel_anchor_box->kind == kind_multibox) {
    ceq_ptr lines = clone_node(sel_anchor_box);
    if (lines == nullptr) return false;
    copy.kind = ceqn_selection_copy::kind_whole_multibox;
    copy.selected.start_box = copy.selected.end_box = sel_anchor_box;
    copy.copy.start_box = copy.copy.end_box = lines.get();
    copy.copies = std::move(lines);
    return true;
  }
  if (range.start_box != range.end_box) {
    ceq_ptr first = copy_run(*this, range.start_box, first_after(range.start_box, range.start_node), nullptr);
    if (!first) return false;
    ceq* last_copied = first.get();
    for (const ceq* line = range.start_box->next; line != nullptr && line != range.end_box; line = line->next) {
      ceq_ptr line_copy = clone_node(line);
      if (line_copy == nullptr) return false;
      ceq* const added = line_copy.get();
      ceq_insert_after(last_copied, std::move(line_copy));
      last_copied = added;
    }
    ceq_ptr last_run = range.end_node != nullptr ? copy_run(*this, range.end_box, range.end_box->child, range.end_node)
                                                 : copy_run(*this, range.end_box, nullptr, nullptr);
    if (last_run == nullptr) return false;
    ceq* const last = last_run.get();
    ceq_insert_after(last_copied, std::move(last_run));
    copy.kind = ceqn_selection_copy::kind_lines;
    copy.selected = {range.start_box, range.end_box, first_after(range.start_box, range.start_node), range.end_node};
    copy.copy = {first.get(), last, first->child, ceq_last_sibling(last->child)};
    copy.copies = std::move(first);
    return true;
  }
  ceq* const box = range.start_box;
  if (range.start_node == nullptr && range.end_node == nullptr) {
    ceq_ptr whole = clone_node(box);
    if (whole == nullptr) return false;
    copy.kind = ceqn_selection_copy::kind_whole_box;
    copy.selected.start_box = copy.selected.end_box = box;
    copy.copy.start_box = copy.copy.end_box = whole.get();
    copy.copies = std::move(whole);
    return true;
  }
  // Two ends at one node select nothing.
  ceq* const first = range.start_node != range.end_node ? first_after(box, range.start_node) : nullptr;
  ceq_ptr run = copy_run(*this, box, first, range.end_node);
  if (run == nullptr) return false;
  copy.kind = ceqn_selection_copy::kind_run;
  copy.selected = {box, box, first, first != nullptr ? range.end_node : nullptr};
  copy.copy = {run.get(), run.get(), run->child, ceq_last_sibling(run->child)};
  copy.copies = std::move(run);
  return true;
}

void ceqn_edit_state::free_selection_copy(ceqn_selection_copy& copy) const {
  copy.copies.reset();
  copy.copy.clear();
}
