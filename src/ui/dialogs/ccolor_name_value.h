#pragma once

#include <array>

#include <QDialog>

class color_definition;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// "Edit Color Name & Color Value": a colour's name and its values in one of four models, over a
// colour definition that keeps the state (and stays the caller's across reopenings).
class CColorNameValue : public QDialog {
  Q_OBJECT

 public:
  CColorNameValue(color_definition& definition, QWidget* parent);

  QLineEdit& name_edit() { return *name_; }
  QComboBox& mode_combo() { return *mode_; }
  QComboBox& named_combo() { return *named_; }
  QLineEdit& value_edit(int field) { return *values_.at(static_cast<std::size_t>(field)); }
  QLabel& alias_label() { return *alias_; }
  QLabel& swatch() { return *swatch_; }

 private:
  void show_state();
  void value_edited(int field);

  color_definition& definition_;
  QLineEdit* name_;
  QCheckBox* automatic_;
  QComboBox* mode_;
  QComboBox* named_;
  std::array<QLabel*, 4> labels_{};
  std::array<QLineEdit*, 4> values_{};
  std::array<QLabel*, 4> units_{};
  QLabel* alias_;
  QLabel* swatch_;
  bool showing_ = false;
};
