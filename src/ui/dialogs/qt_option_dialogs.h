#pragma once

#include "app/dialogs/option_dialogs.h"

class program_services;
class QWidget;

// The option dialogs as Qt dialogs over `parent` (null at start, before the main window).
class qt_option_dialogs final : public option_dialogs {
 public:
  qt_option_dialogs(QWidget* parent, program_services& services) : parent_(parent), services_(services) {}

  bool edit_import_export_options(CImportExportSheet& sheet) override;
  void convert_files(const batch_dialog_request& request) override;
  void show_tips(const std::filesystem::path& tips_file) override;

 private:
  QWidget* parent_;
  program_services& services_;
};
