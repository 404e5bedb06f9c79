/*
 * Opens the modal dialogs behind the document commands and turns their outcome into return values.
 * The choose functions report true with their output arguments filled when there is a usable
 * choice, leaving the caller to carry it out. Dialogs with a preview get the active document or a
 * callback that changes it. The remaining functions run a dialog on a given document or on the
 * settings and do not pass on how it was closed, except for the matrix dialog, which yields a new
 * object.
 */
#include "ui/dialogs/qt_command_dialogs.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/document/cvelmorant_doc.h"
#include "app/dialogs/matrix_dialog_layout.h"
#include "app/dialogs/size_unit_dialog_model.h"
#include "platform/fontconfig_fonts.h"
#include "platform/user_data_folders.h"
#include "templates/ctempl_matrix.h"
#include "ui/dialogs/qt_alignment_dialog.h"
#include "ui/dialogs/cadjust_fence_height.h"
#include "ui/dialogs/cfont_dlg1.h"
#include "ui/dialogs/cadjust_line_spacing.h"
#include "ui/dialogs/cmatrix_dialog.h"
#include "ui/dialogs/cother_size_dlg.h"
#include "ui/dialogs/cpreference_dlg.h"
#include "ui/dialogs/cscript_box_alignment.h"
#include "ui/dialogs/csize_unit_dlg.h"
#include "ui/dialogs/cstyle_set_dlg.h"
#include "ui/dialogs/cdefine_style_sheet.h"

bool qt_command_dialogs::choose_font(const font_request& request, font_answer& answer) {
  CVelmorantDoc* const document = host_.active_document();
  std::vector<std::string> families;
  // The font list depends on the document's font folder, so without an active document the dialog
  // gets an empty list.
  if (document != nullptr) families = platform::fontconfig_fonts(document->host().font_folder()).families();
  CFontDlg1 dialog(parent_, std::move(families), request);
  if (dialog.exec() != QDialog::Accepted) return false;
  answer = dialog.answer();
  return true;
}

bool qt_command_dialogs::choose_other_size(float& points) {
  CVelmorantDoc* const document = host_.active_document();
  COtherSizeDlg dialog(parent_, document != nullptr ? &document->editor() : nullptr);
  if (dialog.exec() != QDialog::Accepted) return false;
  const std::optional<float> result = dialog.result();
  // An accepted dialog can still have no size to give; points then keeps the caller's value.
  if (!result) return false;
  points = *result;
  return true;
}

bool qt_command_dialogs::choose_size_unit(std::int32_t current, std::int32_t& unit) {
  CVelmorantDoc* const document = host_.active_document();
  // An empty start tells the dialog that no document is there to take a unit from; current is
  // passed on just when there is one.
  std::optional<std::int32_t> start;
  if (document != nullptr) start = current;
  // The callback sets the unit on the document while the dialog is open. It captures the document
  // pointer by value and does nothing when that pointer is null.
  CSizeUnitDlg dialog(parent_, start, [document](std::int32_t chosen) {
    if (document != nullptr) set_document_size_unit(*document, chosen);
  });
  // Accepting without a unit counts as no choice, and unit is left unchanged.
  if (dialog.exec() != QDialog::Accepted || !dialog.unit()) return false;
  unit = *dialog.unit();
  return true;
}

namespace {

// The alignment dialog of a family, previewing through the active document's setter.
bool run_alignment(QWidget* parent, CVelmorantDoc* document, alignment_dialog_id id, std::int32_t current,
                   std::int32_t& chosen, void (CVelmorantDoc::*setter)(std::int32_t)) {
  // Left empty without a document, which the dialog tests before calling it. A lambda around a
  // null document would pass that test and then fail on use.
  std::function<void(std::int32_t)> apply;
  if (document != nullptr) apply = [document, setter](std::int32_t value) { (document->*setter)(value); };
  qt_alignment_dialog dialog(parent, id, current, apply);
  if (dialog.exec() != QDialog::Accepted) return false;
  // chosen is written before the check, so a caller may find -1 in it after a false return. This
  // happens when the dialog is accepted with no radio button on.
  chosen = dialog.value();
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

// alignment and second go both ways: they give the dialog its starting values and receive mode()
// and shift() after OK. On Cancel both keep what the caller passed.
bool qt_command_dialogs::choose_script_alignment(std::int32_t size_mode, std::int32_t& alignment, std::int32_t& second) {
  CScriptBoxAlignment dialog(parent_, host_.active_document(), size_mode, alignment, second);
  if (dialog.exec() != QDialog::Accepted) return false;
  alignment = dialog.mode();
  second = dialog.shift();
  return true;
}

void qt_command_dialogs::adjust_fence_height(CVelmorantDoc& document, std::int32_t height) {
  CAdjustFenceHeight dialog(parent_, &document, height, false);
  dialog.exec();
}

void qt_command_dialogs::adjust_line_spacing(CVelmorantDoc& document) {
  CAdjustLineSpacing dialog(parent_, document);
  dialog.exec();
}

// The given matrix is not modified. Its settings fill the dialog, and OK builds a new matrix
// template from the edited settings; a null result means that the user cancelled.
ceq_ptr qt_command_dialogs::change_matrix(CVelmorantDoc&, const ceq& matrix) {
  CMatrixDialog dialog(parent_, matrix_settings_from(matrix));
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return ctempl_matrix::create_from_settings(dialog.settings());
}

void qt_command_dialogs::run_style_sets(CVelmorantDoc& document) {
  const std::optional<std::filesystem::path> folder = platform::get_style_sets_folder();
  // Without a style-set folder there is nothing to list, so the command ends with no dialog.
  if (!folder) return;
  CStyleSetDlg dialog(parent_, &document, *folder);
  dialog.exec();
}

void qt_command_dialogs::run_preferences(CVelmorantDoc&) {
  CPreferenceDlg dialog(parent_, settings_);
  dialog.exec();
}

void qt_command_dialogs::define_style_sheet(CVelmorantDoc& document, std::int32_t page) {
  // The font collection is built anew from the document's font folder on each call, and being
  // declared before the sheet it outlives it.
  const platform::fontconfig_fonts fonts(document.host().font_folder());
  CDefineStyleSheet sheet(&document, page, fonts.family_kinds(), parent_);
  sheet.exec();
}
