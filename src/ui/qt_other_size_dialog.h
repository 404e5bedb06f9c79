#pragma once

#include <optional>

#include <QDialog>

#include "app/other_size_dialog.h"

class QComboBox;
class QLineEdit;

// "Other Size": a size typed in a unit of the list; result() is it in points after OK. Leaving
// the box makes its size the editor's current size.
class qt_other_size_dialog final : public QDialog {
 public:
  qt_other_size_dialog(QWidget* parent, ceqn_editor* editor);
  ~qt_other_size_dialog() override;
  qt_other_size_dialog(const qt_other_size_dialog&) = delete;
  qt_other_size_dialog& operator=(const qt_other_size_dialog&) = delete;

  std::optional<float> result() const { return model_.result(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  other_size_dialog_model model_;
  QLineEdit* size_;
  QComboBox* units_;
};
