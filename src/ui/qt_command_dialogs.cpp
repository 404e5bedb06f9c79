/*
 * Runs the dialogs behind the document commands, each one modal and living on the stack for the
 * length of its call. The choosers return false when the user cancels and otherwise hand the
 * answer out through a reference. The size-unit and alignment dialogs also get a function that
 * sets a value on the active document, while the run and adjust methods ignore how their dialog
 * was closed.
 */
#include "ui/qt_command_dialogs.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cvelmorant_doc.h"
#include "app/matrix_dialog_layout.h"
#include "app/size_unit_dialog.h"
#include "platform/fontconfig_fonts.h"
#include "platform/user_data_folders.h"
#include "templates/ctempl_matrix.h"
#include "ui/qt_alignment_dialog.h"
#include "ui/qt_fence_height_dialog.h"
#include "ui/qt_font_chooser.h"
#include "ui/qt_line_spacing_dialog.h"
#include "ui/qt_matrix_dialog.h"
#include "ui/qt_other_size_dialog.h"
#include "ui/qt_preference_dialog.h"
#include "ui/qt_script_alignment_dialog.h"
#include "ui/qt_size_unit_dialog.h"
#include "ui/qt_style_set_dialog.h"
#include "ui/qt_style_sheet_dialog.h"

bool qt_command_dialogs::choose_font(const font_request& request, font_answer& answer) {
  CVelmorantDoc* const document = host_.active_document();
  std::vector<std::string> families;
  // The families come from the document's own font folder; without a document the chooser gets an
  // empty list.
  if (document != nullptr) families = platform::fontconfig_fonts(document->host().font_folder()).families();
  qt_font_chooser dialog(parent_, std::move(families), request);
  if (dialog.exec() != QDialog::Accepted) return false;
  answer = dialog.answer();
  return true;
}

bool qt_command_dialogs::choose_other_size(float& points) {
  qt_other_size_dialog dialog(parent_, host_.active_document());
  if (dialog.exec() != QDialog::Accepted) return false;
  const std::optional<float> result = dialog.result();
  // An accepted dialog may still hold no size; that counts as a cancel and leaves points
  // untouched.
  if (!result) return false;
  points = *result;
  return true;
}

bool qt_command_dialogs::choose_size_unit(std::int32_t current, std::int32_t& unit) {
  CVelmorantDoc* const document = host_.active_document();
  std::optional<std::int32_t> start;
  // The current unit is passed on only when there is a document; otherwise start stays empty and
  // the callback below does nothing.
  if (document != nullptr) start = current;
  qt_size_unit_dialog dialog(parent_, start, [document](std::int32_t chosen) {
    if (document != nullptr) set_document_size_unit(*document, chosen);
  });
  if (dialog.exec() != QDialog::Accepted || !dialog.unit()) return false;
  unit = *dialog.unit();
  return true;
}

namespace {

// The alignment dialog of a family, previewing through the active document's setter.
bool run_alignment(QWidget* parent, CVelmorantDoc* document, alignment_dialog_id id, std::int32_t current,
                   std::int32_t& chosen, void (CVelmorantDoc::*setter)(std::int32_t)) {
  // Without a document apply stays an empty function, which can be told from a real one by testing
  // it; calling it would throw.
  std::function<void(std::int32_t)> apply;
  if (document != nullptr) apply = [document, setter](std::int32_t value) { (document->*setter)(value); };
  qt_alignment_dialog dialog(parent, id, current, apply);
  if (dialog.exec() != QDialog::Accepted) return false;
  chosen = dialog.value();
  // A negative value is reported like a cancel, although chosen has been written by then, so the
  // return value decides whether it counts.
  return chosen >= 0;
}

}  // namespace

bool qt_command_dialogs::choose_fence_alignment(std::int32_t current, std::int32_t& chosen) {
  return run_alignment(parent_, host_.active_document(), alignment_dialog_id::fence, current, chosen,
                       &CVelmorantDoc::SetFenceAlignment);
}

bool qt_command_dialogs::choose_template_alignment(std::int32_t current, std::int32_t& chosen) {
  return run_alignment(parent_, host_.active_document(), alignment_dialog_id::template_alignment, current, chosen,
                       &CVelmorantDoc::SetTemplateAlignment);
}

bool qt_command_dialogs::choose_largeop_alignment(std::int32_t current, std::int32_t& chosen) {
  return run_alignment(parent_, host_.active_document(), alignment_dialog_id::large_operator, current, chosen,
                       &CVelmorantDoc::SetLargeOperatorAlignment);
}

bool qt_command_dialogs::choose_script_alignment(std::int32_t size_mode, std::int32_t& alignment, std::int32_t& second) {
  // alignment and second carry the starting values in and the result out; they are assigned below
  // only after acceptance.
  qt_script_alignment_dialog dialog(parent_, host_.active_document(), size_mode, alignment, second);
  if (dialog.exec() != QDialog::Accepted) return false;
  alignment = dialog.mode();
  second = dialog.shift();
  return true;
}

void qt_command_dialogs::adjust_fence_height(CVelmorantDoc& document, std::int32_t height) {
  qt_fence_height_dialog dialog(parent_, &document, height, false);
  dialog.exec();
}

void qt_command_dialogs::adjust_line_spacing(CVelmorantDoc& document) {
  qt_line_spacing_dialog dialog(parent_, document);
  dialog.exec();
}

ceq_ptr qt_command_dialogs::change_matrix(CVelmorantDoc&, const ceq& matrix) {
  qt_matrix_dialog dialog(parent_, matrix_settings_from(matrix));
  // Null stands for a cancel. The given matrix is only read: an accepted dialog yields a new one
  // built from its settings.
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return ctempl_matrix::create_from_settings(dialog.settings());
}

void qt_command_dialogs::run_style_sets(CVelmorantDoc& document) {
  const std::optional<std::filesystem::path> folder = platform::get_style_sets_folder();
  // Without a style-set folder the command ends before a dialog opens.
  if (!folder) return;
  qt_style_set_dialog dialog(parent_, &document, *folder);
  dialog.exec();
}

void qt_command_dialogs::run_preferences(CVelmorantDoc&) {
  qt_preference_dialog dialog(parent_, settings_);
  dialog.exec();
}

void qt_command_dialogs::define_style_sheet(CVelmorantDoc& document, std::int32_t page) {
  // Declared before the sheet so that it outlives it, whatever the sheet keeps of the font data.
  const platform::fontconfig_fonts fonts(document.host().font_folder());
  CDefineStyleSheet sheet(&document, page, fonts.family_kinds(), parent_);
  sheet.exec();
}
