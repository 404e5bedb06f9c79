/*
 * Shows the option dialogs modally over parent_, drawing options and profile from services_. Only
 * the import/export sheet gives the caller an answer.
 */
#include "ui/dialogs/qt_option_dialogs.h"

#include "app/options/cimport_export_sheet.h"
#include "ui/frames/program_services.h"
#include "ui/dialogs/cconvert_file_dialog.h"
#include "ui/dialogs/qt_import_export_sheet.h"
#include "ui/dialogs/ctips_dlg_qj.h"

bool qt_option_dialogs::edit_import_export_options(CImportExportSheet& sheet) {
  // The sheet is taken by value, so edits stay in the dialog's copy and a cancel leaves the
  // caller's untouched.
  qt_import_export_sheet dialog(parent_, sheet);
  if (dialog.exec() != QDialog::Accepted) return false;
  sheet = dialog.sheet();
  return true;
}

void qt_option_dialogs::convert_files(const batch_dialog_request& request) {
  CConvertFileDialog dialog(parent_, services_.options(), request.folder, request.style_set_folder, request.log_file,
                            request.font_folder);
  dialog.exec();
}

void qt_option_dialogs::show_tips(const std::filesystem::path& tips_file) {
  CTipsDlgQJ dialog(parent_, services_.profile(), tips_file);
  dialog.exec();
}
