#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editing/insert_undo.h"
#include "model/editstate/ceqn_action.h"

class ceqn_do;
class ceqn_editor;

// An item of an insert table put in at the caret: the insert its group made, undone and redone
// as one step.
class caction_insert : public ceqn_action {
 public:
  bool execute() override { return false; }
  // Runs the item of the group of the command's table; false, nothing recorded, when the group
  // does not exist, the caret is inside a template part or an accent while a selection exists,
  // or the item inserted nothing.
  bool execute(std::int32_t group, std::int32_t item);
  bool undo() override;
  bool redo() override;

 protected:
  caction_insert(ceqn_editor* editor, std::int32_t type, const std::vector<ceqn_do>& table);

 private:
  void refresh();

  ceqn_editor& insert_editor_;
  const std::vector<ceqn_do>& table_;
  std::unique_ptr<insert_undo> insert_;
};

// An item of the template table.
class caction_template final : public caction_insert {
 public:
  static constexpr std::int32_t type_id = 33;
  explicit caction_template(ceqn_editor* editor);
};

// An item of the symbol table.
class caction_symbol final : public caction_insert {
 public:
  static constexpr std::int32_t type_id = 31;
  explicit caction_symbol(ceqn_editor* editor);
};
