#pragma once

#include <span>
#include <string>
#include <string_view>

#include <QStringList>

#include "app/document_host.h"

class QWidget;
struct file_filter;

// A type list as a file dialog's filters: "Label (*.a *.b)".
QStringList file_filter_texts(std::span<const file_filter> filters);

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
