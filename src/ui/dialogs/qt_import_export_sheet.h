#pragma once

#include <array>
#include <vector>

#include <QDialog>

#include "app/options/cimport_export_sheet.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;

// "Import/Export Options": seven pages over a working copy of the options. After OK the caller copies
// sheet().accept() into the options record; the three picture settings the General page shows
// are written to the profile by the sheet itself on OK.
class qt_import_export_sheet final : public QDialog {
 public:
  qt_import_export_sheet(QWidget* parent, CImportExportSheet sheet, int first_page = 0);

  const CImportExportSheet& sheet() const { return sheet_; }
  void accept() override;

 private:
  QWidget* page(int index);
  void load();
  void show_checks();
  void store();
  void update_enabling();
  void follow_switches();
  QWidget* control_of(const CImportExportSheet::enable_row& row) const;

  CImportExportSheet sheet_;
  QTabWidget* tabs_;
  std::vector<QCheckBox*> checks_;  // one per check row
  std::vector<QComboBox*> lists_;   // one per list row
  QComboBox* text_format_ = nullptr;
  QButtonGroup* ole_format_ = nullptr;
  QComboBox* copy_rate_ = nullptr;
  QComboBox* export_rate_ = nullptr;
  QComboBox* png_resolution_ = nullptr;
  QListWidget* packages_ = nullptr;
  QButtonGroup* speech_use_ = nullptr;
  QLineEdit* speech_link_ = nullptr;
  std::array<QCheckBox*, 3> use_path_{};
  std::array<QLineEdit*, 3> path_{};
};
