/*
 * Inserts an item of a command table at the caret as one undoable step. The table's group does the
 * insertion and fills a result, from which an insert_undo is built; that object performs undo and
 * redo, while the command keeps the state and refreshes the editor. Layout runs before the caret
 * rectangles are updated, as they depend on it.
 */
#include "editing/caction_insert.h"

#include <new>
#include <utility>

#include "editing/ceqn_do.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/editstate/ceqn_do_info.h"

caction_insert::caction_insert(ceqn_editor* editor, std::int32_t type, const std::vector<ceqn_do>& table)
    : ceqn_action(editor, type, true), insert_editor_(*editor), table_(table) {}

caction_template::caction_template(ceqn_editor* editor) : caction_insert(editor, type_id, editor->template_table) {}

caction_symbol::caction_symbol(ceqn_editor* editor) : caction_insert(editor, type_id, editor->symbol_table) {}

bool caction_insert::execute(std::int32_t group, std::int32_t item) {
  if (state != action_new) return false;
  ceqn_editor& e = insert_editor_;
  if (e.has_selection == 1 && e.caret_node != nullptr && e.caret_node->parent != nullptr &&
      (e.caret_node->parent->kind == kind_template || e.caret_node->parent->kind == kind_char)) {
    return false;
  }
  if (group < 0 || static_cast<std::size_t>(group) >= table_.size()) return false;
  auto result = std::make_unique<ceqn_do_info>();
  // A call that succeeds without leaving a record counts as nothing inserted, since there would be
  // nothing to undo. The state stays new.
  if (!table_[static_cast<std::size_t>(group)].insert_item(*result, item) || result->record() == nullptr) return false;
  insert_ = std::make_unique<insert_undo>(e, std::move(result));
  // Invalidation starts at the caret node, or at the first node of the row when the caret is at
  // its start, or at the box when the row is empty.
  e.invalidate(e.caret_node != nullptr ? e.caret_node : e.caret_box != nullptr && e.caret_box->child != nullptr ? e.caret_box->child : e.caret_box);
  e.update_layout(e.root());
  insert_->keep_styles();
  if (type == caction_template::type_id) {
    e.update_format_state();
    e.format_stale = 1;
  }
  e.modified = 1;
  e.container_stale = 1;
  e.update_caret_rects();
  e.update_caret_goal_x();
  state = action_done;
  return true;
}

bool caction_insert::undo() {
  // If the insert cannot be undone, the state is left at done and nothing is refreshed.
  if (state != action_done || insert_ == nullptr || !insert_->undo()) return false;
  refresh();
  state = action_undone;
  return true;
}

bool caction_insert::redo() {
  if (state != action_undone || insert_ == nullptr || !insert_->redo()) return false;
  refresh();
  state = action_done;
  return true;
}

void caction_insert::refresh() {
  ceqn_editor& e = insert_editor_;
  e.update_layout(e.root());
  e.update_format_state();
  e.update_caret_rects();
  e.update_caret_goal_x();
  e.mark_changed();
}
