#pragma once

#include <QDialog>
#include <QWidget>

#include "app/dialogs/matrix_dialog_layout.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

// The picture of the matrix cells where the user draws the rule lines.
class CMatrixView final : public QWidget {
 public:
  CMatrixView(QWidget* parent, matrix_settings& settings);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  matrix_settings& settings_;
  matrix_picture_editor editor_;
};

// "Matrix": size, row and column alignment and the rule lines of a matrix.
class CMatrixDialog final : public QDialog {
 public:
  CMatrixDialog(QWidget* parent, const matrix_settings& start);
  const matrix_settings& settings() const { return settings_; }
  void accept() override;

 private:
  void size_edited(QLineEdit* box, std::int32_t& count);

  matrix_settings settings_;
  QLineEdit* columns_;
  QLineEdit* rows_;
  QButtonGroup* row_alignment_;
  QButtonGroup* column_alignment_;
  QCheckBox* same_width_;
  CMatrixView* picture_;
};
