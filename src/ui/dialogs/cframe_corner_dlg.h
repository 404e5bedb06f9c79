#pragma once

#include <cstdint>

#include <QDialog>

class QButtonGroup;
class QCheckBox;

// "Frame Types and Corner Options": the 37 frame types and whether the enclosing frame changes.
class CFrameCornerDlg final : public QDialog {
 public:
  CFrameCornerDlg(QWidget* parent, std::int32_t type, bool change_allowed);
  std::int32_t type() const;
  bool change_current() const;

 private:
  QButtonGroup* group_;
  QCheckBox* change_;
};
