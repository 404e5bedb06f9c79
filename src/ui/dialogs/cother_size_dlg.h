#pragma once

#include <optional>

#include <QDialog>

#include "app/dialogs/other_size_dialog_model.h"

class QComboBox;
class QLineEdit;

// "Other Size": a size typed in a unit of the list; result() is it in points after OK. Leaving
// the box makes its size the editor's current size.
class COtherSizeDlg final : public QDialog {
 public:
  COtherSizeDlg(QWidget* parent, ceqn_editor* editor);
  ~COtherSizeDlg() override;
  COtherSizeDlg(const COtherSizeDlg&) = delete;
  COtherSizeDlg& operator=(const COtherSizeDlg&) = delete;

  std::optional<float> result() const { return model_.result(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  other_size_dialog_model model_;
  QLineEdit* size_;
  QComboBox* units_;
};
