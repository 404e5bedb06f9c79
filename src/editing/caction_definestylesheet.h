#pragma once

#include <array>
#include <cstdint>

#include "model/editstate/ceqn_action.h"
#include "core/mystring.h"
#include "model/settings/arrowhead.h"
#include "model/settings/ceqn_style.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/class_matrix.h"
#include "model/settings/cunit.h"

class ceqn_editor;

// Everything the style-sheet dialog edits: sizes, styles, spacings, the spacing-class matrix, the
// font names, the sum and integral shapes, the arrowheads and the space codes of the Space and
// Shift+Space keys ("Space2", "SpaceShift"), so that one undo step takes all of it back.
struct ceqn_settings_tables {
  std::array<cunit, ceqn_table::size_count> sizes{};
  std::array<ceqn_style, ceqn_table::style_count> styles{};
  std::array<cunit, ceqn_table::spacing_count> spacings{};
  ::class_matrix class_matrix{};
  std::array<mystring, ceqn_table::font_count> font_names{};
  std::int32_t sum_shape = ceqn_table::default_sum_setting;
  std::int32_t integral_shape = ceqn_table::default_int_setting;
  ceqn_glyph left_arrowhead;
  ceqn_glyph right_arrowhead;
  std::int32_t space_code = 5;
  std::int32_t shift_space_code = 6;

  friend bool operator==(const ceqn_settings_tables&, const ceqn_settings_tables&) = default;
};

// The equation's tables as they stand, with the process-wide space codes.
ceqn_settings_tables settings_tables_of(const ceqn_editor& editor);

// Puts the tables into the equation without an undo step; the space codes are left to the caller.
void install_settings_tables(ceqn_editor& editor, const ceqn_settings_tables& tables);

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
