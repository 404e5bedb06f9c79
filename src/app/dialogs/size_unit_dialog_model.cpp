/*
 * Maps between unit codes and positions in size_bar_units, so the dialog can keep a list index
 * while the document stores a code. The constructor turns the code into an index, choose moves it,
 * and unit turns it back. set_document_size_unit then writes the code to the editor and the
 * profile.
 */
#include "app/dialogs/size_unit_dialog_model.h"

#include "app/document/cvelmorant_doc.h"
#include "app/bars/size_bar_fields.h"
#include "platform/app_settings.h"
#include "platform/services.h"

namespace {

std::optional<int> entry_of_unit(std::int32_t unit) {
  for (std::size_t i = 0; i < size_bar_units.size(); ++i) {
    if (size_bar_units[i].unit == unit) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

size_unit_dialog_model::size_unit_dialog_model(std::optional<std::int32_t> document_unit) {
  // A unit the list does not hold shows as points, the unit every other code counts as.
  if (document_unit) selected_ = entry_of_unit(*document_unit).value_or(0);
}

void size_unit_dialog_model::choose(int index) {
  // Without a document the model stays empty, so no index can be chosen; otherwise an index
  // outside the list leaves the old choice.
  if (!selected_ || index < 0 || index >= static_cast<int>(size_bar_units.size())) return;
  selected_ = index;
}

std::optional<std::int32_t> size_unit_dialog_model::unit() const {
  if (!selected_) return std::nullopt;
  return size_bar_units[static_cast<std::size_t>(*selected_)].unit;
}

void set_document_size_unit(CVelmorantDoc& document, std::int32_t unit) {
  if (!entry_of_unit(unit)) return;
  document.editor().size_unit = unit;
  platform::current_services().app_profile.write_int(platform::settings_section, "SizeUnit", unit);
  document.UpdateFirstView(true);
}
