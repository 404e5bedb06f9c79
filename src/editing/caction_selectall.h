#pragma once

#include <cstdint>

#include "model/editstate/ceqn_action.h"

// Select All: the whole equation, from the start of its first line to the end of its last, with
// the caret at the start of the first line. Not undoable; fails on an empty equation.
class caction_selectall final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 29;

  explicit caction_selectall(ceqn_edit_state* editor) : ceqn_action(editor, type_id, false) {}

  bool execute() override;
  bool undo() override { return false; }
  bool redo() override { return false; }
};
