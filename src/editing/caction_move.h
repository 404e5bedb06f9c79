/*
 * Declares the caret keys as commands, one small class for each key. The classes add only their
 * caret_move value; execute in the shared base picks the caret operation from it and, through the
 * move table, the refreshes that follow. None of them keeps anything for undo.
 */
#pragma once

#include <cstdint>

#include "model/editstate/ceqn_action.h"

class ceqn_editor;

// The caret movement keys: each collapses a selection to one of its ends, or moves the caret by
// one caret operation, then refreshes what its row of the move table names. Not undoable.
enum class caret_move : std::uint8_t { left, right, up, down, home, end, top, bottom, tab, backtab };

class caction_move : public ceqn_action {
 public:
  bool execute() override;
  // Undo and redo both refuse, as the command stores no earlier caret to go back to.
  bool undo() override { return false; }
  bool redo() override { return false; }

 protected:
  // Protected, so that caction_move itself is not created directly, only as the base of a key's
  // class.
  caction_move(ceqn_editor* editor, caret_move move);

 private:
  // Not owned; execute answers false when it is null.
  ceqn_editor* editor_;
  // Also the index of this command's row in the move table.
  caret_move move_;
};

class caction_left final : public caction_move {
 public:
  explicit caction_left(ceqn_editor* editor) : caction_move(editor, caret_move::left) {}
};
class caction_right final : public caction_move {
 public:
  explicit caction_right(ceqn_editor* editor) : caction_move(editor, caret_move::right) {}
};
class caction_up final : public caction_move {
 public:
  explicit caction_up(ceqn_editor* editor) : caction_move(editor, caret_move::up) {}
};
class caction_down final : public caction_move {
 public:
  explicit caction_down(ceqn_editor* editor) : caction_move(editor, caret_move::down) {}
};
class caction_home final : public caction_move {
 public:
  explicit caction_home(ceqn_editor* editor) : caction_move(editor, caret_move::home) {}
};
class caction_end final : public caction_move {
 public:
  explicit caction_end(ceqn_editor* editor) : caction_move(editor, caret_move::end) {}
};
class caction_top final : public caction_move {
 public:
  explicit caction_top(ceqn_editor* editor) : caction_move(editor, caret_move::top) {}
};
class caction_bottom final : public caction_move {
 public:
  explicit caction_bottom(ceqn_editor* editor) : caction_move(editor, caret_move::bottom) {}
};
class caction_tab final : public caction_move {
 public:
  explicit caction_tab(ceqn_editor* editor) : caction_move(editor, caret_move::tab) {}
};
class caction_backtab final : public caction_move {
 public:
  explicit caction_backtab(ceqn_editor* editor) : caction_move(editor, caret_move::backtab) {}
};
