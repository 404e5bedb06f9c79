#include "editing/caction_definestylesheet.h"

#include <memory>
#include <utility>

#include "editing/ceqn_editor.h"
#include "editing/recorded_command.h"
#include "model/tree/ceq_subtree_flags.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;
constexpr std::uint32_t mask_layout_pending = flag_new | flag_changed;

void store_tables(ceqn_editor& editor, const ceqn_settings_tables& tables) {
  for (std::int32_t i = 0; i < ceqn_table::size_count; ++i) editor.set_size_entry(i, tables.sizes[i]);
  for (std::int32_t i = 0; i < ceqn_table::style_count; ++i) editor.set_style(i, tables.styles[i]);
  for (std::int32_t i = 0; i < ceqn_table::spacing_count; ++i) editor.set_spacing(i, tables.spacings[i]);
  editor.class_matrix = tables.class_matrix;
}

}  // namespace

ceqn_settings_tables settings_tables_of(const ceqn_editor& editor) {
  ceqn_settings_tables tables;
  for (std::int32_t i = 0; i < ceqn_table::size_count; ++i) tables.sizes[i] = editor.size_entry(i);
  for (std::int32_t i = 0; i < ceqn_table::style_count; ++i) tables.styles[i] = editor.style(i);
  for (std::int32_t i = 0; i < ceqn_table::spacing_count; ++i) tables.spacings[i] = editor.spacing(i);
  tables.class_matrix = editor.class_matrix;
  return tables;
}

caction_definestylesheet::caction_definestylesheet(ceqn_editor* editor)
    : ceqn_action(editor, type_id, true), editor_(*editor) {}

void caction_definestylesheet::lay_out_again() {
  editor_.mark_changed();
  ceq_set_subtree_flags(editor_.root(), mask_layout_pending, true);
  ceq_set_subtree_flags(editor_.root(), mask_laid_out_and_drawn, false);
  editor_.update_layout(editor_.root());
}

bool caction_definestylesheet::execute(const ceqn_settings_tables& tables) {
  if (state != action_new) return false;
  other_ = settings_tables_of(editor_);
  store_tables(editor_, tables);
  lay_out_again();
  editor_.update_format_state();
  editor_.update_caret_rects();
  state = action_done;
  return true;
}

bool caction_definestylesheet::exchange(std::int32_t next_state) {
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
