#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// "Input local statement": one line typed through the input method; text() after OK.
class CLocalInput final : public QDialog {
 public:
  explicit CLocalInput(QWidget* parent);

  QString text() const;

 private:
  QLineEdit* text_;
};
