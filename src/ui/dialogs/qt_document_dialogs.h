#pragma once

#include <ctime>
#include <span>
#include <string>
#include <string_view>

#include <QFileDialog>
#include <QStringList>

#include "app/document/document_host.h"
#include "app/document/save_name_panel.h"

class CImportExportOptions;
class QLineEdit;
class QRadioButton;
class QWidget;
struct file_filter;

// A type list as a file dialog's filters: "Label (*.a *.b)".
QStringList file_filter_texts(std::span<const file_filter> filters);

// The Save As dialog with the file-name panel below the system's controls: the default format or
// a user format with macros, and the next value of its number macro. The file-name box follows
// every change of the panel.
class CNamingMacroSaveFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  // initial_name is the document's title; local_time the date and time the macros read.
  CNamingMacroSaveFileDialog(QWidget* parent, const QString& title, const QStringList& filters,
                             const std::string& initial_name, const save_name_settings& settings,
                             const std::tm& local_time);
  // The panel's values as they stand.
  save_name_settings GetNameSettings() const;
  // The name the panel proposes for its values.
  std::string BuildFileName() const;
  QRadioButton& default_format() { return *default_format_; }
  QRadioButton& user_format() { return *user_format_; }
  QLineEdit& format_edit() { return *format_; }
  QLineEdit& next_value_edit() { return *next_value_; }

 private:
  void rebuild_name();

  std::string document_name_;
  std::tm local_time_;
  QRadioButton* default_format_;
  QRadioButton* user_format_;
  QLineEdit* format_;
  QLineEdit* next_value_;
};

// The Save As and Save Copy As dialogs with the fifteen save types, and the notices with their
// "Do not show again." box, over Qt.
class qt_document_dialogs final : public document_dialogs {
 public:
  qt_document_dialogs(QWidget* parent, CImportExportOptions& options) : parent_(parent), options_(options) {}
  bool prompt_save_file_name(std::string& path, int title_id, int& type) override;
  bool prompt_save_copy_name(std::string& path, int& filter_index) override;
  void show_notice(std::string_view text, std::string_view key) override;

 private:
  QWidget* parent_;
  CImportExportOptions& options_;
};
