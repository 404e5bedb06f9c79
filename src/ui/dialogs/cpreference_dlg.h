#pragma once

#include <QDialog>

#include "app/settings/preferences.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

// "Application-wide Preferences". OK stores every setting to the profile and the settings kept
// in memory; Factory Setting only sets the controls.
class CPreferenceDlg final : public QDialog {
 public:
  CPreferenceDlg(QWidget* parent, application_settings& application);
  void accept() override;

 private:
  void show_values(const preference_values& values);
  preference_values values() const;

  application_settings& application_;
  QComboBox* zoom_;
  QRadioButton* western_;
  QRadioButton* eastern_;
  QCheckBox* anti_aliasing_off_;
  QCheckBox* keep_selection_;
  QCheckBox* confirm_delete_;
  QCheckBox* alert_diff_format_;
  QCheckBox* check_missing_font_;
  QCheckBox* auto_save_;
  QCheckBox* auto_recover_;
  QCheckBox* auto_check_update_;
};
