/*
 * Runs one caret key as a command: execute either collapses a selection or makes one caret move,
 * then refreshes what the key's table row asks for. The same row supplies the command's type id.
 * The editor's move functions at the end only name a command class and hand its construction to
 * run_navigation, which gets a factory instead of a finished command.
 */
#include "editing/caction_move.h"

#include <cstddef>
#include <memory>

#include "editing/caret_move_table.h"
#include "editing/ceqn_editor.h"

namespace {

// The enumerator's value is the index, so the rows must stand in the order of caret_move.
const caret_move_row& row_of(caret_move move) { return caret_move_rows[static_cast<std::size_t>(move)]; }

}  // namespace

caction_move::caction_move(ceqn_editor* editor, caret_move move)
    : ceqn_action(editor, row_of(move).type_id, false), editor_(editor), move_(move) {}

bool caction_move::execute() {
  if (state != action_new || editor_ == nullptr) return false;
  ceqn_editor& e = *editor_;
  const caret_move_row& row = row_of(move_);
  const caret_position before{e.caret_box, e.caret_node};
  // A key that only drops a selection counts as a change even if the caret stays where it was.
  const bool had_selection = e.has_selection != 0;
  // A plain key press on a selection only collapses it: the caret goes to one end and makes no
  // further move.
  if (e.extending == 0 && e.has_selection == 1) {
    if (row.collapse_to_end) {
      e.collapse_selection_to_end();
    } else {
      e.collapse_selection_to_start();
    }
    e.has_selection = 0;
  } else {
    // Only left and right differ while extending; the other keys make the same call either way.
    const bool stepping = e.keyboard_extending != 0 || e.extending != 0;
    switch (move_) {
      case caret_move::left: stepping ? e.step_left() : e.caret_left(); break;
      case caret_move::right: stepping ? e.step_right() : e.caret_right(); break;
      case caret_move::up: e.step_up(e.goal_x); break;
      case caret_move::down: e.step_down(e.goal_x); break;
      case caret_move::home: e.caret_to_box_start(); break;
      case caret_move::end: e.caret_to_box_end(); break;
      case caret_move::top: e.caret_to_top(); break;
      case caret_move::bottom: e.caret_to_bottom(); break;
      case caret_move::tab: e.step_next_slot(); break;
      case caret_move::backtab: e.caret_backtab(); break;
    }
  }
  e.format_stale = 1;
  if (row.refresh_format) e.update_format_state();
  if (row.refresh_caret_rect) e.update_caret_rect();
  if (row.refresh_goal) e.update_goal_column();
  // A move that changed nothing fails, so that it does not end a typing run.
  return had_selection || before != caret_position{e.caret_box, e.caret_node};
}

namespace {

template <class Move>
bool run_move(ceqn_editor& editor) {
  return editor.run_navigation([&editor] { return std::make_unique<Move>(&editor); });
}

}  // namespace

bool ceqn_editor::move_top() { return run_move<caction_top>(*this); }
bool ceqn_editor::move_bottom() { return run_move<caction_bottom>(*this); }
bool ceqn_editor::move_home() { return run_move<caction_home>(*this); }
bool ceqn_editor::move_end() { return run_move<caction_end>(*this); }
bool ceqn_editor::move_left() { return run_move<caction_left>(*this); }
bool ceqn_editor::move_right() { return run_move<caction_right>(*this); }
bool ceqn_editor::move_up() { return run_move<caction_up>(*this); }
bool ceqn_editor::move_down() { return run_move<caction_down>(*this); }
bool ceqn_editor::tab_forward() { return run_move<caction_tab>(*this); }
bool ceqn_editor::tab_backward() { return run_move<caction_backtab>(*this); }
