/*
 * Carries out a Return in the equation tree, with its undo and redo. execute gets an empty line
 * from make_new_line, which may delete a selection first, inserts it after the caret's line and
 * lets split_into move the tail across. When it runs again on the same object, line, split,
 * first_new and mode keep their first values and only last_new and the tree move on. undo hangs
 * the content back on the first line and keeps the added lines in held_lines_, from which redo
 * puts them back.
 */
#include "editing/caction_return.h"

#include <new>
#include <utility>

#include "model/elements/auto_style.h"
#include "model/editstate/caret_insert.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/elements/celem_rows.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;

bool is_line(const ceq* box) { return box->parent != nullptr && box->parent->kind == kind_multibox; }

bool is_part_of_template_or_char(const ceq* node) {
  return node != nullptr && node->parent != nullptr &&
         (node->parent->kind == kind_template || node->parent->kind == kind_char);
}

// A selection that marks more than a place: two boxes, a filled root, or an end node.
bool selects_something(const ceqn_edit_state& editor) {
  const ceq* const box = editor.sel_anchor_box;
  return box != editor.sel_end_box || (box == editor.root() && box->child != nullptr) ||
         editor.sel_anchor_node != nullptr || editor.sel_end_node != nullptr;
}

}  // namespace

bool caction_return::continues_at_caret() const {
  return state == action_done && editor->has_selection == 0 && editor->caret_box == last_new &&
         editor->caret_node == nullptr;
}

ceq_ptr caction_return::make_new_line() {
  if (editor->has_selection != 1) {
    if (editor->caret_box == nullptr) return nullptr;
    return celem_box::create(editor->caret_box->subtype, editor->caret_box->level);
  }
  // A Return merged into a run never replaces a selection.
  if (state != action_new || is_part_of_template_or_char(editor->caret_node)) return nullptr;
  const ceq* const model = editor->sel_anchor_box;
  if (model == nullptr || editor->sel_end_box == nullptr) return nullptr;
  ceq_ptr fresh(celem_box::create(model->subtype, model->level));
  if (selects_something(*editor)) {
    replaced = delete_selection(*editor);
    if (replaced == nullptr) return nullptr;
  } else {
    drop_empty_selection(*editor);
    editor->mark_changed();
  }
  return fresh;
}

bool caction_return::execute() {
  if (editor == nullptr || (state != action_new && state != action_done)) return false;
  if (state == action_done && !continues_at_caret()) return false;
  ceq_ptr new_line = make_new_line();
  if (new_line == nullptr) return false;
  // Read only after make_new_line, because deleting a selection can change the caret.
  ceq* const box = editor->caret_box;
  if (state == action_new) {
    line = box;
    split = editor->caret_node;
  }
  bool wrapped = false;
  ceq* const fresh = insert_line_after(*editor, box, std::move(new_line), wrapped);
  if (fresh == nullptr) {
    if (replaced != nullptr) {
      replaced->undo();
      replaced.reset();
    }
    return false;
  }
  // Set on the first Return only. A later one finds the line already inside a multi-line box, and
  // overwriting the mode would make undo forget the wrapper.
  if (state == action_new) mode = wrapped ? mode_wrapped : mode_in_lines;
  lines = box->parent;
  // With the caret after b in "abcd", the first Return gives "ab" and "cd". A second has a null
  // caret node, so all of "cd" moves on and leaves "ab", an empty line and "cd".
  split_into(box, editor->caret_node, fresh);
  ceq_set_subtree_flags(box, mask_laid_out_and_drawn, false);
  ceq_set_subtree_flags(fresh, mask_laid_out_and_drawn, false);
  editor->invalidate(box);
  last_new = fresh;
  if (state == action_new) first_new = fresh;
  editor->caret_box = fresh;
  editor->caret_node = nullptr;
  finish(action_done);
  return true;
}

void caction_return::split_into(ceq* source, ceq* node, ceq* target) {
  link_children_after(target, nullptr, cut_children_after(source, node));
  // With a null node the content moves as a whole, so no neighbours were separated.
  if (node == nullptr) return;
  apply_auto_styles(source);
  apply_auto_styles(target);
}

bool caction_return::undo() {
  if (editor == nullptr || state != action_done) return false;
  // Each further Return emptied the line it started from, so only last_new holds content to bring
  // back.
  link_children_after(line, ceq_last_sibling(line->child), cut_children_after(last_new, nullptr));
  held_lines_ = detach_chain(lines, first_new, last_new);
  // Only a wrapper this command made goes: a multi-line box of one line from a file stays.
  if (mode == mode_wrapped && line->prev == nullptr && line->next == nullptr) {
    held_wrapper_ = take_node_place(*editor, lines, ceq_detach(line));
  }
  editor->clear_selection();
  editor->extending = 0;
  editor->caret_box = line;
  editor->caret_node = split;
  ceq_set_subtree_flags(line, mask_laid_out_and_drawn, false);
  editor->invalidate(line);
  editor->update_layout(editor->root());
  // The deleted selection comes back selected; a deletion that is done always undoes.
  if (replaced != nullptr) replaced->undo();
  finish(action_undone);
  return true;
}

bool caction_return::redo() {
  if (editor == nullptr || state != action_undone) return false;
  // The selection was deleted before the split, so it goes first here too; if that fails, the
  // lines are untouched and the state stays undone.
  if (replaced != nullptr && !replaced->redo()) return false;
  // Wraps again only when undo took the wrapper away, which is the case in which held_wrapper_ was
  // filled.
  if (mode == mode_wrapped && !is_line(line)) {
    ceq_set_children(lines, take_node_place(*editor, line, std::move(held_wrapper_)));
  }
  ceq_insert_after(line, std::move(held_lines_));
  split_into(line, split, last_new);
  // Stops at last_new, since lines below it took no part in the split.
  for (ceq* l = line; l != nullptr; l = l->next) {
    ceq_set_subtree_flags(l, mask_laid_out_and_drawn, false);
    if (l == last_new) break;
  }
  editor->invalidate(line);
  editor->clear_selection();
  editor->extending = 0;
  editor->caret_box = last_new;
  editor->caret_node = nullptr;
  finish(action_done);
  return true;
}

void caction_return::finish(std::int32_t new_state) {
  editor->refresh_after_change();
  state = new_state;
}
