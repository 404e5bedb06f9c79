#pragma once

#include <array>
#include <cstdint>

#include <QDialog>

#include "model/settings/cunit.h"

class CVelmorantDoc;
class QComboBox;
class QLineEdit;

// "Adjust Line Spacing for the current Line": the space before and after the caret's line and
// the minimum gap between lines. Preview and OK apply through the document's undoable line-spacing
// command; Cancel puts the gap entry and the line's spaces back.
class CAdjustLineSpacing final : public QDialog {
 public:
  CAdjustLineSpacing(QWidget* parent, CVelmorantDoc& document);
  void accept() override;
  void reject() override;

 private:
  enum field { leading = 0, trailing = 1, gap = 2 };
  void apply();
  void unit_changed(int field, int index);
  void edited(int field);
  std::int32_t unit_of(int field) const;
  float value_of(int field) const;

  CVelmorantDoc& document_;
  std::int32_t gap_entry_ = 65;
  cunit opening_leading_;
  cunit opening_trailing_;
  cunit opening_gap_;
  bool has_line_ = false;
  std::array<QLineEdit*, 3> boxes_{};
  std::array<QComboBox*, 3> units_{};
  std::array<std::int32_t, 3> written_in_{};
};
