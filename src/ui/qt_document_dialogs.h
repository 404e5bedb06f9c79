#pragma once

#include <string>
#include <string_view>

#include "app/document_host.h"

class QWidget;

// The Save As and Save Copy As dialogs with the fifteen save types, and the notices with their
// "Do not show again." box, over Qt.
class qt_document_dialogs final : public document_dialogs {
 public:
  explicit qt_document_dialogs(QWidget* parent) : parent_(parent) {}
  bool prompt_save_file_name(std::string& path, int title_id, int& type) override;
  bool prompt_save_copy_name(std::string& path, int& filter_index) override;
  void show_notice(std::string_view text, std::string_view key) override;

 private:
  QWidget* parent_;
};
