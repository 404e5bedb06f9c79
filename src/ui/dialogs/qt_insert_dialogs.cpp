/*
 * Runs the insert dialogs modally and hands what the user chose back through reference parameters,
 * which are written only after the dialog is accepted; on cancel the caller's record stays as it
 * was. The fence, frame and matrix dialogs live on the stack of their method, so their values are
 * read before it returns. The style sheet goes through the command host instead.
 */
#include "ui/dialogs/qt_insert_dialogs.h"

#include "app/commands/command_host.h"
#include "model/settings/matrix_settings.h"
#include "platform/key_state.h"
#include "platform/services.h"
#include "platform/virtual_keys.h"
#include "ui/dialogs/cfence_type_dlg.h"
#include "ui/dialogs/cframe_corner_dlg.h"
#include "ui/dialogs/cmatrix_dialog.h"

bool qt_insert_dialogs::shift_held() { return platform::current_services().keys.is_down(platform::vk_shift); }

bool qt_insert_dialogs::choose_fence(fence_choice& choice) {
  CFenceTypeDlg dialog(parent_, host_.active_document());
  if (dialog.exec() != QDialog::Accepted) return false;
  choice.left = dialog.left_code();
  choice.right = dialog.right_code();
  choice.height = dialog.level();
  choice.change = dialog.change_current();
  return true;
}

bool qt_insert_dialogs::choose_frame(std::int32_t style, bool existing_frame, frame_choice& choice) {
  // A new frame starts at type 10 whatever style was passed; only an existing frame offers its
  // own.
  CFrameCornerDlg dialog(parent_, existing_frame ? style : 10, existing_frame);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice.style = dialog.type();
  choice.change = dialog.change_current();
  return true;
}

bool qt_insert_dialogs::choose_matrix(std::int32_t columns, std::int32_t rows, matrix_settings& settings) {
  matrix_settings start;
  start.columns = columns;
  start.rows = rows;
  CMatrixDialog dialog(parent_, start);
  if (dialog.exec() != QDialog::Accepted) return false;
  settings = dialog.settings();
  return true;
}

void qt_insert_dialogs::show_style_sheet(std::int32_t page) {
  // With no active document the call does nothing.
  if (CVelmorantDoc* const document = host_.active_document()) {
    host_.dialogs_of_commands().define_style_sheet(*document, page);
  }
}

