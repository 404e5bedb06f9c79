#pragma once

#include <cstdint>

#include <QDialog>

#include "model/settings/cunit.h"

class CVelmorantDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Adjust Fence Height": the level of the fence at the caret (-10 to 10) with a read-out of the
// heights it gives, and the incremental unit (spacing entry 84). With return_only the dialog
// leaves the document's fence alone and the opener reads level().
class CAdjustFenceHeight final : public QDialog {
 public:
  CAdjustFenceHeight(QWidget* parent, CVelmorantDoc* document, std::int32_t level, bool return_only);

  std::int32_t level() const;
  void accept() override;
  void reject() override;

 private:
  static constexpr std::int32_t increment_entry = 84;
  // Enables the controls as the dialog's rules say.
  void follow_rules();
  void update_readout();
  void store_increment();
  bool touches_fence() const;

  CVelmorantDoc* document_;
  bool return_only_;
  bool has_fence_ = false;
  std::int32_t opening_level_;
  cunit opening_increment_;
  bool previewed_ = false;
  QComboBox* levels_;
  QComboBox* display_unit_;
  QCheckBox* change_increment_;
  QLineEdit* increment_value_;
  QComboBox* increment_unit_;
  QLabel* per_end_;
  QLabel* total_;
  QPushButton* preview_;
};
