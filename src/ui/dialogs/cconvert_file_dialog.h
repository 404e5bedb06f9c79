#pragma once

#include <filesystem>
#include <vector>

#include <QDialog>

#include "app/batch/batch_dialog_model.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// "Convert files and folders": the files of one folder filtered by type, the target format, the
// naming rules, the style set, the log and the Word picture option. Convert runs the batch over
// the selected files, shows the count and closes; the opener then stores the naming mode, name
// template, next number and log switch.
class CConvertFileDialog final : public QDialog {
 public:
  CConvertFileDialog(QWidget* parent, CImportExportOptions& options, const std::filesystem::path& folder,
                     const std::filesystem::path& style_set_folder, const std::filesystem::path& log_path,
                     const std::filesystem::path& font_folder);

  void set_folder(const std::filesystem::path& folder);
  // The message of the last run, empty before one.
  const std::string& result_message() const { return result_; }

 private:
  void fill_files();
  void type_changed(int index);
  void update_controls();
  void convert();
  std::vector<std::filesystem::path> selected_files() const;

  CImportExportOptions& options_;
  std::filesystem::path folder_;
  std::filesystem::path log_path_;
  std::filesystem::path font_folder_;
  std::vector<batch_file_type> types_;
  batch_dialog_model model_;
  std::string result_;
  QLineEdit* folder_box_;
  QListWidget* files_;
  QComboBox* type_;
  QComboBox* target_;
  QButtonGroup* naming_;
  QCheckBox* rename_;
  QLineEdit* next_number_;
  QLineEdit* name_template_;
  QCheckBox* style_set_flag_;
  QCheckBox* all_styles_;
  QComboBox* style_set_;
  QCheckBox* log_;
  QCheckBox* images_;
  QPushButton* convert_;
};
