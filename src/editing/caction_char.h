#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "editing/insert_undo.h"
#include "model/editstate/ceqn_action.h"

class ceqn_editor;

// A typed character; a typing run adds its later characters to the same command, which undoes
// and redoes them together.
class caction_char final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 6;

  explicit caction_char(ceqn_editor* editor);

  bool execute() override { return false; }
  // Types the first character of the run.
  bool execute(std::uint16_t character, bool shift);
  // Types one more character of the run; the command stays done.
  bool add_char(std::uint16_t character, bool shift);
  bool undo() override;
  bool redo() override;

 private:
  bool type(std::uint16_t character, bool shift);
  // The wide text a typed dash-code character is held as at the caret; empty for any other.
  std::string_view typed_wide_text(std::uint16_t character) const;
  // Inserts one character at the caret as typed.
  bool insert(std::uint16_t character, bool shift);
  // Keeps an insert's result for undo and refreshes after it; false for a result that changed nothing.
  bool keep(std::unique_ptr<ceqn_do_info> info);
  // Lays out what the character changed and refreshes the format and the caret.
  void refresh();

  ceqn_editor& typing_editor_;
  std::vector<std::unique_ptr<insert_undo>> inserts_;  // in typing order
};
