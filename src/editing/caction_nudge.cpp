/*
 * Moves the selection by a nudge and keeps enough to take it back. A run calls begin, which stores
 * the selection and caret pointers and a copy of the selection, then the editor's nudge, then
 * finish, which records the moves and lays the equation out. Undo and redo share replay, which
 * selects the same nodes again and applies the recorded moves backwards or forwards.
 */
#include "editing/caction_nudge.h"

#include <utility>

#include "editing/ceqn_editor.h"
#include "model/tree/ceq_subtree_flags.h"

namespace {

// The selection and caret a nudge command keeps for its undo and redo.
constexpr std::array<ceq* ceqn_edit_state::*, 8> kept_fields = {
    &ceqn_edit_state::sel_anchor_box, &ceqn_edit_state::sel_end_box, &ceqn_edit_state::sel_anchor_node,
    &ceqn_edit_state::sel_end_node,   &ceqn_edit_state::caret_box,   &ceqn_edit_state::caret_node,
    &ceqn_edit_state::anchor_box,     &ceqn_edit_state::anchor_node,
};

}  // namespace

caction_nudge::caction_nudge(ceqn_editor* editor, std::int32_t type)
    : ceqn_action(editor, type, true), nudging_editor_(*editor) {}

// Only a copy that was saved in full is released here; begin has already released a failed one.
caction_nudge::~caction_nudge() {
  if (copy_saved_) nudging_editor_.free_selection_copy(copy_);
}

bool caction_nudge::begin() {
  ceqn_editor& e = nudging_editor_;
  if (state != action_new || e.has_selection == 0) return false;
  for (std::size_t i = 0; i < kept_fields.size(); ++i) kept_[i] = e.*kept_fields[i];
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
  for (std::size_t i = 0; i < kept_fields.size(); ++i) e.*kept_fields[i] = kept_[i];
  e.has_selection = 1;
}

bool caction_nudge::replay(bool back, std::int32_t from, std::int32_t to) {
  // Undo accepts only action_done and redo only action_undone, so neither can apply the moves
  // twice in a row.
  if (state != from || !copy_saved_) return false;
  // apply_nudge_moves is given only the moves, so the selection they belong to has to be in place
  // first.
  restore_selection();
  nudging_editor_.apply_nudge_moves(moves_, back);
  relayout();
  state = to;
  return true;
}

bool caction_nudge::undo() { return replay(true, action_done, action_undone); }

bool caction_nudge::redo() { return replay(false, action_undone, action_done); }

bool caction_nudge::step(nudge_direction way) {
  // Without a selection, or on a second run, this ends with nothing moved.
  if (!begin()) return false;
  ceqn_editor& e = nudging_editor_;
  switch (way) {
    case nudge_direction::left:
      return finish(e.nudge_selection_left());
    case nudge_direction::right:
      return finish(e.nudge_selection_right());
    case nudge_direction::up:
      return finish(e.nudge_selection_up());
    case nudge_direction::down:
      return finish(e.nudge_selection_down());
  }
  return false;
}

bool caction_nudge_set::execute(std::int16_t x, std::int16_t y) {
  if (!begin()) return false;
  return finish(nudging_editor_.set_selection_nudge(x, y));
}
