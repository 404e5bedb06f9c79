#pragma once

#include <array>
#include <cstdint>

#include "model/editstate/ceqn_action.h"
#include "model/settings/ceqn_style.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/class_matrix.h"
#include "model/settings/cunit.h"

class ceqn_editor;

// The tables the style-sheet dialog edits: sizes, styles, spacings and the spacing-class matrix.
struct ceqn_settings_tables {
  std::array<cunit, ceqn_table::size_count> sizes{};
  std::array<ceqn_style, ceqn_table::style_count> styles{};
  std::array<cunit, ceqn_table::spacing_count> spacings{};
  ::class_matrix class_matrix{};
};

// The equation's tables as they stand.
ceqn_settings_tables settings_tables_of(const ceqn_editor& editor);

// Puts new style-sheet tables into the equation; undo and redo exchange them with the kept ones.
class caction_definestylesheet final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 40;
  explicit caction_definestylesheet(ceqn_editor* editor);

  bool execute() override { return false; }
  bool execute(const ceqn_settings_tables& tables);
  bool undo() override { return state == action_done && exchange(action_undone); }
  bool redo() override { return state == action_undone && exchange(action_done); }

 private:
  bool exchange(std::int32_t next_state);
  void lay_out_again();

  ceqn_editor& editor_;
  ceqn_settings_tables other_;  // the old tables while done, the new ones while undone
};
