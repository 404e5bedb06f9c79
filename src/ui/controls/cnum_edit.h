#pragma once

#include <QLineEdit>

// The edit of a number field: the letters a-z and A-Z are refused with a beep; every other
// character (digits, signs, the point, control keys) reaches the edit.
class CNumEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CNumEdit(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
