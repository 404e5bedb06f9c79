#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/tree/ceq_free.h"
#include "model/editstate/ceqn_action.h"
#include "model/tree/cinfo.h"

class ceq;
class ceqn_editor;

// Where a matrix's rule lines sit in one state of a shape command: each entry's span and a link
// to its line. The lines are owned by the matrix record or, while out of the tree, the command.
struct matrix_rule_run {
  std::int32_t first = 0;
  std::int32_t last = 0;
  const ceq* line = nullptr;
};
struct matrix_rule_place {
  std::int32_t first = 0;
  std::int32_t last = 0;
  const ceq* line = nullptr;
  std::vector<matrix_rule_run> more;  // the entry's further runs
};
struct matrix_rule_layout {
  std::array<matrix_rule_place, cinfo_matrix::rule_count> hlines{};
  std::array<matrix_rule_place, cinfo_matrix::rule_count> vlines{};
};

// The caret, selection and selection flag a matrix command exchanges with the editor's.
struct matrix_editor_place {
  ceq* sel_anchor_box = nullptr;
  ceq* sel_end_box = nullptr;
  ceq* sel_anchor_node = nullptr;
  ceq* sel_end_node = nullptr;
  ceq* caret_box = nullptr;
  ceq* caret_node = nullptr;
  std::uint8_t has_selection = 0;
};

// Adds or deletes a row or column of the matrix around the caret.
class caction_matrix_shape : public ceqn_action {
 public:
  static constexpr std::int32_t what_row = 1;
  static constexpr std::int32_t what_column = 2;

  bool execute() override { return false; }
  bool undo() override;
  bool redo() override;

 protected:
  caction_matrix_shape(ceqn_editor* editor, std::int32_t type, bool adds);
  // Finds the caret's cell and keeps where the command works; false, changing nothing, when the
  // caret is in no matrix cell or the matrix cannot take the change.
  bool begin(std::int32_t what, bool before);
  // Inserts the held (or new) cells at the kept index; removes them and holds them.
  bool insert_cells(bool make_new);
  void remove_cells();
  void finish(std::int32_t next_state);
  // Puts the record's rule lines where the layout says, exchanging them with spare_lines_.
  void place_rules(cinfo_matrix& record, const matrix_rule_layout& layout);

  ceqn_editor& editor_;
  bool adds_;
  ceq* matrix_ = nullptr;
  std::int32_t what_ = 0;
  bool before_ = false;
  std::int32_t column_ = 0;
  std::int32_t row_ = 0;
  std::int32_t index_ = 0;  // the added or deleted row or column
  matrix_editor_place place_;
  matrix_rule_layout rules_with_;     // the rule tables with the row or column in the matrix
  matrix_rule_layout rules_without_;  // and without it
  std::vector<ceq_ptr> held_;         // the cells or the column out of the tree
  std::vector<ceq_ptr> spare_lines_;  // rule lines the record's current layout leaves out
};

class caction_matrix_add final : public caction_matrix_shape {
 public:
  static constexpr std::int32_t type_id = 43;
  explicit caction_matrix_add(ceqn_editor* editor) : caction_matrix_shape(editor, type_id, true) {}
  using caction_matrix_shape::execute;
  // What 1 row, 2 column; a non-zero `where` adds before the caret's cell, 0 after it.
  bool execute(std::int32_t what, std::int32_t where);
};

class caction_matrix_del final : public caction_matrix_shape {
 public:
  static constexpr std::int32_t type_id = 44;
  explicit caction_matrix_del(ceqn_editor* editor) : caction_matrix_shape(editor, type_id, false) {}
  using caction_matrix_shape::execute;
  bool execute(std::int32_t what);
};

// Replaces the matrix by one built in the matrix dialog, keeping the cells both have.
class caction_matrix_change final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 45;
  explicit caction_matrix_change(ceqn_editor* editor);
  ~caction_matrix_change() override;
  bool execute() override { return false; }
  // A replacement that cannot go in is freed.
  bool execute(ceq* matrix, ceq_ptr replacement);
  bool undo() override;
  bool redo() override;

 private:
  bool exchange(std::int32_t next_state);

  ceqn_editor& editor_;
  ceq* in_tree_ = nullptr;
  ceq_ptr held_;
  matrix_editor_place place_;
};
