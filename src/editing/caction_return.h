#pragma once

#include <cstdint>
#include <memory>

#include "model/editstate/caction_blockdelete.h"
#include "model/tree/ceq_free.h"
#include "model/editstate/ceqn_action.h"

class ceq;

// Return: splits the caret's line at the caret into two lines of a multi-line box, wrapping the
// line in a new one when it stands alone. A run of Returns runs execute again on the same command,
// adding one more line each time; undo joins them all back into one line.
class caction_return final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 27;

  enum : std::int32_t {
    mode_none = 0,
    mode_wrapped = 1,  // the command wrapped the line in a new multi-line box
    mode_in_lines = 2, // the line already was a line of a multi-line box
  };

  explicit caction_return(ceqn_edit_state* editor) : ceqn_action(editor, type_id, true) {}

  bool execute() override;
  bool undo() override;
  bool redo() override;

  // A further Return continues this run: done, caret at the start of the last added line, no
  // selection.
  bool continues_at_caret() const;

  std::int32_t mode = mode_none;
  ceq* line = nullptr;       // the line that was split
  ceq* split = nullptr;      // the node the line was split after; null: split at its start
  ceq* first_new = nullptr;  // first and last line the command added
  ceq* last_new = nullptr;
  ceq* lines = nullptr;      // the multi-line box holding the lines
  std::unique_ptr<caction_blockdelete> replaced;  // deleted the selection the Return replaced

 private:
  // Makes the new line and clears the way through a selection; null, changing nothing, on failure.
  ceq_ptr make_new_line();
  // Moves everything of the line after the node into the (empty) target line.
  void split_into(ceq* source, ceq* node, ceq* target);
  // The common end: the document changed, laid out, format and caret refreshed, the new state.
  void finish(std::int32_t new_state);

  ceq_ptr held_lines_;    // the added lines while undone
  ceq_ptr held_wrapper_;  // the multi-line box this command made, while undone
};
