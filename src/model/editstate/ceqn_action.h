#pragma once

#include <cstdint>

class ceqn_edit_state;

// Command states.
inline constexpr std::int32_t action_new = 0;
inline constexpr std::int32_t action_done = 1;
inline constexpr std::int32_t action_undone = 2;

// Base of every editing command: created by an editor entry point, executed once and, when it
// is undoable and succeeded, kept for undo and redo. A successful execute or redo leaves the
// state at done, a successful undo at undone.
class ceqn_action {
 public:
  ceqn_action(ceqn_edit_state* editor, std::int32_t type, bool undoable)
      : undoable(undoable ? 1 : 0), type(type), editor(editor) {}
  virtual ~ceqn_action() = default;
  ceqn_action(const ceqn_action&) = delete;
  ceqn_action& operator=(const ceqn_action&) = delete;

  virtual bool execute() = 0;
  virtual bool undo() = 0;
  virtual bool redo() = 0;

  std::uint8_t undoable = 0;
  std::int32_t state = action_new;
  std::int32_t type = 0;
  ceqn_edit_state* editor = nullptr;  // not owned
};
