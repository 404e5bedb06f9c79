#include "editing/caction_nudge.h"

#include <utility>

#include "editing/ceqn_editor.h"
#include "model/ceq_subtree_flags.h"

caction_nudge::caction_nudge(ceqn_editor* editor, std::int32_t type)
    : ceqn_action(editor, type, true), nudging_editor_(*editor) {}

caction_nudge::~caction_nudge() {
  if (copy_saved_) nudging_editor_.free_selection_copy(copy_);
}

bool caction_nudge::begin() {
  ceqn_editor& e = nudging_editor_;
  if (state != action_new || e.has_selection == 0) return false;
  sel_anchor_box_ = e.sel_anchor_box;
  sel_end_box_ = e.sel_end_box;
  sel_anchor_node_ = e.sel_anchor_node;
  sel_end_node_ = e.sel_end_node;
  caret_box_ = e.caret_box;
  caret_node_ = e.caret_node;
  anchor_box_ = e.anchor_box;
  anchor_node_ = e.anchor_node;
  if (!e.save_selection(copy_)) {
    e.free_selection_copy(copy_);
    return false;
  }
  copy_saved_ = true;
  return true;
}

void caction_nudge::relayout() const {
  ceqn_editor& e = nudging_editor_;
  e.modified = 1;
  e.container_stale = 1;
  ceq_set_subtree_flags(e.root(), flag_changed, true);
  ceq_set_subtree_flags(e.root(), flag_laid_out | flag_drawn, false);
  e.relayout(e.root());
}

bool caction_nudge::finish(std::vector<nudge_move> moves) {
  moves_ = std::move(moves);
  relayout();
  state = action_done;
  return true;
}

void caction_nudge::restore_selection() const {
  ceqn_editor& e = nudging_editor_;
  e.sel_anchor_box = sel_anchor_box_;
  e.sel_end_box = sel_end_box_;
  e.sel_anchor_node = sel_anchor_node_;
  e.sel_end_node = sel_end_node_;
  e.caret_box = caret_box_;
  e.caret_node = caret_node_;
  e.anchor_box = anchor_box_;
  e.anchor_node = anchor_node_;
  e.has_selection = 1;
}

bool caction_nudge::undo() {
  if (state != action_done || !copy_saved_) return false;
  restore_selection();
  nudging_editor_.apply_nudge_moves(moves_, true);
  relayout();
  state = action_undone;
  return true;
}

bool caction_nudge::redo() {
  if (state != action_undone || !copy_saved_) return false;
  restore_selection();
  nudging_editor_.apply_nudge_moves(moves_, false);
  relayout();
  state = action_done;
  return true;
}

bool caction_nudge_step::execute() {
  if (!begin()) return false;
  ceqn_editor& e = nudging_editor_;
  std::vector<nudge_move> moves;
  switch (way_) {
    case left:
      moves = e.nudge_selection_left();
      break;
    case right:
      moves = e.nudge_selection_right();
      break;
    case up:
      moves = e.nudge_selection_up();
      break;
    case down:
      moves = e.nudge_selection_down();
      break;
  }
  return finish(std::move(moves));
}

bool caction_nudge_set::execute(std::int16_t x, std::int16_t y) {
  if (!begin()) return false;
  return finish(nudging_editor_.set_selection_nudge(x, y));
}
