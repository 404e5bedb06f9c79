/*
 * Runs the style sheet between a document and its pages. The constructor takes a snapshot of the
 * document and fills the pages from it; read_pages later lays the pages' values over that
 * snapshot, and the buttons install the result or the snapshot itself. The class matrix takes a
 * separate path: it lives in the document while the sheet is open, so code that restores the
 * snapshot must put the matrix back as well.
 */
#include "app/options/style_sheet_model.h"

#include <vector>

#include "app/document/cvelmorant_doc.h"
#include "app/document/text_helpers.h"
#include "model/owntext/ceqn_settings_file.h"
#include "model/owntext/ceqn_settings_reader.h"
#include "model/settings/ceqn_settings.h"
#include "platform/services.h"

namespace {

constexpr std::size_t function_row = 11;
constexpr std::size_t options_column = 10;
constexpr std::int32_t factory_space_code = 5;
constexpr std::int32_t factory_shift_space_code = 6;

// A shape list index back to the shape, keeping the present shape for no valid entry.
std::int32_t shape_of(std::int32_t index, std::size_t count, std::int32_t present) {
  // Lists count from 0 and stored shapes from 1, so index 0 gives shape 1. An index of -1 or one
  // past the list leaves the present shape.
  return index >= 0 && static_cast<std::size_t>(index) < count ? index + 1 : present;
}

}  // namespace

style_sheet_model::style_sheet_model(CVelmorantDoc* document)
    : spacing(make_spacing_pages()), document_(document) {
  if (document_ == nullptr) return;
  initial_ = settings_tables_of(document_->editor());
  // The size page also needs the options cell of the matrix, because the separate integral size
  // flag is a bit in it.
  size.show(initial_.sizes, initial_.class_matrix[function_row][options_column]);
  style.styles = initial_.styles;
  style.font_set = font_set_of(initial_.font_names);
  shape.space_index = space_list_index(initial_.space_code);
  shape.shift_space_index = space_list_index(initial_.shift_space_code);
  shape.sum_index = initial_.sum_shape - 1;
  shape.integral_index = initial_.integral_shape - 1;
  shape.show_arrowheads(initial_.left_arrowhead, initial_.right_arrowhead);
  for (spacing_page_model& page : spacing) page.show(initial_.spacings);
  tex_rule.show(initial_.class_matrix);
}

std::optional<double> style_sheet_model::full_size() const {
  if (document_ == nullptr) return std::nullopt;
  return document_->editor().full_size_points();
}

class_matrix* style_sheet_model::live_matrix() {
  return document_ != nullptr ? &document_->editor().class_matrix : nullptr;
}

StyleSheetSnapshot style_sheet_model::read_pages() const {
  // Starting from the opening snapshot keeps the settings no page shows, such as the spacing
  // entries without a control.
  StyleSheetSnapshot edited = initial_;
  if (document_ == nullptr) return edited;
  for (const spacing_page_model& page : spacing) page.read_into(edited.spacings);
  edited.styles = style.styles;
  edited.font_names = font_names_of_set(style.font_set, initial_.font_names);
  size.read_into(edited.sizes);
  // The matrix comes from the document, not from the snapshot, since the TeX rule page and show()
  // have already written their changes there.
  edited.class_matrix = document_->editor().class_matrix;
  std::int32_t& options = edited.class_matrix[function_row][options_column];
  // Just the integral size bit is replaced; the other option bits, decimal comma among them, stay
  // as the live matrix has them.
  options = size.separate_integral_size ? options | class_option_integral_size : options & ~class_option_integral_size;
  edited.space_code = space_code_from_index(shape.space_index);
  edited.shift_space_code = space_code_from_index(shape.shift_space_index);
  edited.sum_shape = shape_of(shape.sum_index, sum_shape_names.size(), initial_.sum_shape);
  edited.integral_shape = shape_of(shape.integral_index, integral_shape_names.size(), initial_.integral_shape);
  edited.left_arrowhead = shape.chosen_left();
  edited.right_arrowhead = shape.chosen_right();
  return edited;
}

void style_sheet_model::apply_directly(const StyleSheetSnapshot& snapshot) {
  // The snapshot's class matrix is not installed by this function; ok and cancel assign it
  // themselves.
  install_settings_tables(document_->editor(), snapshot);
  // In memory only: the profile keeps its keys until OK stores them.
  platform::app_settings& settings = platform::current_services().state.settings;
  settings.space_type = snapshot.space_code;
  settings.shift_space_type = snapshot.shift_space_code;
}

void style_sheet_model::preview() {
  if (document_ == nullptr) return;
  apply_directly(read_pages());
  document_->Refresh();
}

void style_sheet_model::ok() {
  if (document_ == nullptr) return;
  // The pages must be read before anything is put back: read_pages takes the live matrix, and
  // restoring first would lose the picks made on the TeX rule page.
  const StyleSheetSnapshot edited = read_pages();
  // The undo step must lead back to the settings of the moment the sheet opened, not to what
  // Preview, Make Default or the TeX rule page left in the document.
  apply_directly(initial_);
  document_->editor().class_matrix = initial_.class_matrix;
  // The document is back in its opening state here, so this one call makes the whole change.
  document_->editor().define_style_sheet(edited);
  document_->Refresh();
}

void style_sheet_model::cancel() {
  if (document_ == nullptr) return;
  // This also returns the two space codes in the application settings to their opening values,
  // which Preview may have replaced.
  apply_directly(initial_);
  document_->editor().class_matrix = initial_.class_matrix;
  document_->Refresh();
}

bool style_sheet_model::make_default() {
  if (document_ == nullptr) return false;
  StyleSheetSnapshot edited = read_pages();
  // The default file keeps the arrowhead of the spins, whatever preset is shown.
  edited.left_arrowhead = left_arrowhead_of(shape.spins);
  edited.right_arrowhead = right_arrowhead_of(shape.spins);
  // A copy, not a reference: apply_directly overwrites the space codes in the live settings, and
  // the old ones are needed again below.
  const platform::app_settings settings = platform::current_services().state.settings;
  apply_directly(edited);
  // The space codes in use stay as they were; only the stored defaults change.
  platform::app_settings& in_use = platform::current_services().state.settings;
  in_use.space_type = settings.space_type;
  in_use.shift_space_type = settings.shift_space_type;
  platform::profile& profile = platform::current_services().app_profile;
  // use_default reads the space codes back from these same two keys, as they travel in the profile
  // and not through the settings file it loads.
  profile.write_int(platform::settings_section, "Space2", edited.space_code);
  profile.write_int(platform::settings_section, "SpaceShift", edited.shift_space_code);
  return document_->SaveDefaultSettings();
}

// Callers must have checked for a document, as the matrix is written straight into it. The other
// values go to the pages alone and reach the document through a later button. The opening snapshot
// is left untouched, so Cancel can still undo the matrix change.
void style_sheet_model::show(const ceqn_settings& source, std::int32_t space_code, std::int32_t shift_space_code) {
  size.show(source.sizes, source.class_matrix[function_row][options_column]);
  style.styles = source.styles;
  style.level = 0;
  style.font_set = font_set_of(source.fonts);
  for (spacing_page_model& page : spacing) page.show(source.spacings);
  // The matrix has to be in the document before the next pick or read_pages, since both work on
  // the live one and would otherwise mix in the old cells.
  document_->editor().class_matrix = source.class_matrix;
  tex_rule.show(source.class_matrix);
  shape.space_index = space_list_index(space_code);
  shape.shift_space_index = space_list_index(shift_space_code);
  shape.sum_index = source.sum_variant - 1;
  shape.integral_index = source.int_variant - 1;
  shape.preset = 0;
  shape.spins = arrow_values_of(source.left_arrowhead);
}

void style_sheet_model::factory_setting() {
  if (document_ == nullptr) return;
  ceqn_settings builtin;
  load_builtin_settings(builtin);
  show(builtin, factory_space_code, factory_shift_space_code);
}

bool style_sheet_model::use_default() {
  if (document_ == nullptr) return false;
  const std::optional<std::filesystem::path> path = default_settings_path();
  ceqn_settings from_file;
  // The path is tested first, so it is dereferenced only when there is one. A failed load may
  // leave from_file partly filled, but it is then dropped and the built-in settings are shown
  // instead.
  if (!path || read_settings_file(*path, &import_settings, from_file) != settings_file_result::loaded) {
    factory_setting();
    return false;
  }
  const platform::profile& profile = platform::current_services().app_profile;
  // A profile without these keys yields the factory codes, 5 and 6.
  show(from_file, profile.get_int(platform::settings_section, "Space2", factory_space_code),
       profile.get_int(platform::settings_section, "SpaceShift", factory_shift_space_code));
  return true;
}
