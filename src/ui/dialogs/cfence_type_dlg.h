#pragma once

#include <array>
#include <cstdint>

#include <QDialog>

#include "app/dialogs/fence_grid.h"

class CVelmorantDoc;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

// "Fence Types": the left and right delimiter from two grids of 26, symmetry, whether the fence
// at the caret changes, and its height level through the Adjust Fence Height dialog.
class CFenceTypeDlg final : public QDialog {
 public:
  CFenceTypeDlg(QWidget* parent, CVelmorantDoc* document);

  std::int32_t left_code() const { return fence_code_at(choice_.left()); }
  std::int32_t right_code() const { return fence_code_at(choice_.right()); }
  bool change_current() const { return choice_.change_current(); }
  std::int32_t level() const { return choice_.level(); }
  void accept() override;

 private:
  void show_choice();

  CVelmorantDoc* document_;
  fence_type_choice choice_;
  std::array<QToolButton*, fence_positions> left_{};
  std::array<QToolButton*, fence_positions> right_{};
  QCheckBox* symmetrical_;
  QCheckBox* change_;
  QPushButton* height_;
  QLabel* preview_;
};
