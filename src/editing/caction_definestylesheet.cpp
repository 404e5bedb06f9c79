/*
 * Swaps all of an equation's style-sheet tables as one undoable step. The command copies the
 * tables in force, installs the new ones and keeps the copy, so that undo and redo are one and the
 * same exchange between the editor and the kept set. The two space codes are held in the
 * process-wide settings and not in the editor, so reading and storing touch both places. An
 * exchange ends with a new layout of the whole tree, followed by the caret rectangles that depend
 * on it.
 */
#include "editing/caction_definestylesheet.h"

#include <memory>
#include <utility>

#include "editing/ceqn_editor.h"
#include "editing/recorded_command.h"
#include "model/tree/ceq_subtree_flags.h"
#include "platform/services.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;
constexpr std::uint32_t mask_layout_pending = flag_new | flag_changed;

void store_tables(ceqn_editor& editor, const ceqn_settings_tables& tables) {
  install_settings_tables(editor, tables);
  // The space codes live in memory and in the profile; both follow the tables.
  const platform::services& services = platform::current_services();
  platform::app_settings& settings = services.state.settings;
  // A code is written when it differs from the one in memory, so a sheet that leaves the space
  // codes alone causes no profile write.
  if (settings.space_type != tables.space_code) settings.set(services.app_profile, "Space2", tables.space_code);
  if (settings.shift_space_type != tables.shift_space_code) {
    settings.set(services.app_profile, "SpaceShift", tables.shift_space_code);
  }
}

}  // namespace

void install_settings_tables(ceqn_editor& editor, const ceqn_settings_tables& tables) {
  for (std::int32_t i = 0; i < ceqn_table::size_count; ++i) editor.set_size_entry(i, tables.sizes[i]);
  for (std::int32_t i = 0; i < ceqn_table::style_count; ++i) editor.set_style(i, tables.styles[i]);
  for (std::int32_t i = 0; i < ceqn_table::spacing_count; ++i) editor.set_spacing(i, tables.spacings[i]);
  editor.class_matrix = tables.class_matrix;
  for (std::int32_t i = 0; i < ceqn_table::font_count; ++i) editor.set_font_name(i, tables.font_names[i]);
  editor.sum_variant = tables.sum_shape;
  editor.int_variant = tables.integral_shape;
  editor.left_arrowhead = tables.left_arrowhead;
  editor.right_arrowhead = tables.right_arrowhead;
}

ceqn_settings_tables settings_tables_of(const ceqn_editor& editor) {
  ceqn_settings_tables tables;
  for (std::int32_t i = 0; i < ceqn_table::size_count; ++i) tables.sizes[i] = editor.size_entry(i);
  for (std::int32_t i = 0; i < ceqn_table::style_count; ++i) tables.styles[i] = editor.style(i);
  for (std::int32_t i = 0; i < ceqn_table::spacing_count; ++i) tables.spacings[i] = editor.spacing(i);
  tables.class_matrix = editor.class_matrix;
  for (std::int32_t i = 0; i < ceqn_table::font_count; ++i) tables.font_names[i] = editor.font_name(i);
  tables.sum_shape = editor.sum_variant;
  tables.integral_shape = editor.int_variant;
  tables.left_arrowhead = editor.left_arrowhead;
  tables.right_arrowhead = editor.right_arrowhead;
  const platform::app_settings& settings = platform::current_services().state.settings;
  tables.space_code = settings.space_type;
  tables.shift_space_code = settings.shift_space_type;
  return tables;
}

caction_definestylesheet::caction_definestylesheet(ceqn_editor* editor)
    : ceqn_action(editor, type_id, true), editor_(*editor) {}

void caction_definestylesheet::lay_out_again() {
  editor_.mark_changed();
  // New tables can change the look of nodes nobody edited, so the whole tree is marked as pending
  // and loses its laid-out and drawn bits before the layout runs.
  ceq_set_subtree_flags(editor_.root(), mask_layout_pending, true);
  ceq_set_subtree_flags(editor_.root(), mask_laid_out_and_drawn, false);
  editor_.update_layout(editor_.root());
}

bool caction_definestylesheet::execute(const ceqn_settings_tables& tables) {
  if (state != action_new) return false;
  // The old tables must be copied before the new ones go in; taken later, the copy would hold the
  // new tables and undo would change nothing.
  other_ = settings_tables_of(editor_);
  store_tables(editor_, tables);
  lay_out_again();
  editor_.update_format_state();
  editor_.update_caret_rects();
  state = action_done;
  return true;
}

bool caction_definestylesheet::exchange(std::int32_t next_state) {
  // With tables A in the editor and B in other_, this ends with B in the editor and A in other_.
  // The copy has to come first, because installing B overwrites A.
  ceqn_settings_tables current = settings_tables_of(editor_);
  store_tables(editor_, other_);
  other_ = std::move(current);
  lay_out_again();
  editor_.update_caret_rects();
  state = next_state;
  return true;
}

bool ceqn_editor::define_style_sheet(const ceqn_settings_tables& tables) {
  return run_recorded_command<caction_definestylesheet>(*this, tables);
}
