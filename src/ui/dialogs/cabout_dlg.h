#pragma once

#include <QDialog>

// Help > About: the program's picture with the version and build lines painted under it, and one
// "Close" button.
class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};
