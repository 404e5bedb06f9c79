#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// "Input local statement": one line typed through the input method; text() after OK.
class qt_local_input_dialog final : public QDialog {
 public:
  explicit qt_local_input_dialog(QWidget* parent);

  QString text() const;

 private:
  QLineEdit* text_;
};
