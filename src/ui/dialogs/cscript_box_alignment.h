#pragma once

#include <cstdint>

#include <QDialog>

class CVelmorantDoc;
class QButtonGroup;
class QComboBox;
class QLineEdit;

// "Sub/Superscript box alignment": the six modes, the shift of mode 5, defaults per box level.
// Preview runs the editor's command on the document; Cancel puts the opening values back after a
// preview. After OK the opener reads mode() and shift().
class CScriptBoxAlignment final : public QDialog {
 public:
  CScriptBoxAlignment(QWidget* parent, CVelmorantDoc* document, std::int32_t level, std::int32_t mode,
                      std::int32_t shift);

  std::int32_t mode() const { return mode_; }
  std::int32_t shift() const;
  void reject() override;

 private:
  void select(std::int32_t mode);
  void set_shift(std::int32_t shift);

  CVelmorantDoc* document_;
  std::int32_t level_;
  std::int32_t opening_mode_;
  std::int32_t opening_shift_;
  std::int32_t mode_ = 0;
  bool previewed_ = false;
  QButtonGroup* group_;
  QLineEdit* shift_box_;
  QComboBox* unit_;
};
