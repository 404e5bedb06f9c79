/*
 * Shows a preference_values record as controls and reads it back from them. The constructor loads
 * the record and gives it to show_values(), and the factory button sends the factory record the
 * same way. Nothing is stored before accept(), which collects the controls through values() and
 * passes them to store_preferences(), so Cancel drops the edits, a factory reset included. A new
 * setting needs its line in both show_values() and values().
 */
#include "ui/dialogs/cpreference_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/clock.h"
#include "platform/services.h"

// Members are initialized in the order the header declares them, and Qt's default tab order
// follows the creation of the widgets. Moving a declaration therefore also moves that control in
// the tab order.
CPreferenceDlg::CPreferenceDlg(QWidget* parent, application_settings& application)
    : QDialog(parent), application_(application), zoom_(new QComboBox(this)),
      western_(new QRadioButton(QStringLiteral("Western - Numerator first"), this)),
      eastern_(new QRadioButton(QStringLiteral("Eastern - Denominator first"), this)),
      anti_aliasing_off_(new QCheckBox(QStringLiteral("Turn Off Anti-Aliasing for Text"), this)),
      keep_selection_(new QCheckBox(QStringLiteral("Keep the selection when inserting a template"), this)),
      confirm_delete_(new QCheckBox(QStringLiteral("Confirm before deleting Buttons from UserItem"), this)),
      alert_diff_format_(new QCheckBox(QStringLiteral("Alert different file format version when opening files"), this)),
      check_missing_font_(new QCheckBox(QStringLiteral("Check missing fonts while launching or opening files"), this)),
      auto_save_(new QCheckBox(QStringLiteral("Auto Save equations when Velmorant app is suspended"), this)),
      auto_recover_(new QCheckBox(QStringLiteral("Auto Recovery for unsaved windows after crash"), this)),
      auto_check_update_(new QCheckBox(QStringLiteral("Notify if a newer version is available for download"), this)) {
  setWindowTitle(QStringLiteral("Application-wide Preferences"));
  // The row number itself is used as zoom_index by show_values() and values(), so the rows must
  // keep the order of zoom_rates.
  for (const int rate : preference_values::zoom_rates) zoom_->addItem(QStringLiteral("%1%").arg(rate));
  zoom_->setObjectName(QStringLiteral("zoom"));
  confirm_delete_->setObjectName(QStringLiteral("confirm_delete"));
  auto_check_update_->setObjectName(QStringLiteral("auto_check_update"));
  auto* const layout = new QVBoxLayout(this);
  auto* const form = new QFormLayout;
  form->addRow(QStringLiteral("View rate for New Window:"), zoom_);
  layout->addLayout(form);
  auto* const fractions = new QGroupBox(this);
  auto* const fraction_layout = new QVBoxLayout(fractions);
  // Adding both radio buttons to this layout makes the group box their parent. Radio buttons with
  // the same parent exclude each other, so no QButtonGroup is needed.
  fraction_layout->addWidget(western_);
  fraction_layout->addWidget(eastern_);
  layout->addWidget(fractions);
  // auto_check_update_ is not in this list because it goes below the note about the shift key.
  for (QCheckBox* const box : {anti_aliasing_off_, keep_selection_, confirm_delete_, alert_diff_format_,
                               check_missing_font_, auto_save_, auto_recover_}) {
    layout->addWidget(box);
  }
  layout->addWidget(new QLabel(QStringLiteral("(shift key while launching discards un-recoved files.)"), this));
  layout->addWidget(auto_check_update_);
  layout->addWidget(new QLabel(QStringLiteral("Some changes will be applied when opening a new window."), this));
  // clicked comes from the user's action only, not from setChecked(). With toggled, the message
  // would also appear when show_values() clears the box.
  connect(confirm_delete_, &QCheckBox::clicked, this, [this](bool on) {
    if (on) return;
    QMessageBox::information(this, QStringLiteral("Velmorant"),
                             QStringLiteral("UnChecking this option allows deleting buttons from the palette\nwithout "
                                            "confirmation. please be careful if this option is off."));
  });
  auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // A button with ResetRole raises neither accepted nor rejected, so the dialog stays open after
  // it.
  QPushButton* const factory = buttons->addButton(QStringLiteral("&Factory Setting"), QDialogButtonBox::ResetRole);
  factory->setObjectName(QStringLiteral("factory"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(factory, &QPushButton::clicked, this, [this] { show_values(preference_values::factory()); });
  const platform::services& services = platform::current_services();
  show_values(load_preferences(services.app_profile, services.state.settings, application_));
}

void CPreferenceDlg::show_values(const preference_values& values) {
  zoom_->setCurrentIndex(values.zoom_index);
  western_->setChecked(values.western);
  // Both calls are needed. Qt does not let the checked button of an exclusive pair be unchecked
  // directly, so when western is false and western_ is checked, the call above changes nothing and
  // this one moves the mark.
  eastern_->setChecked(!values.western);
  anti_aliasing_off_->setChecked(values.anti_aliasing_off);
  keep_selection_->setChecked(values.keep_selection);
  confirm_delete_->setChecked(values.confirm_delete);
  alert_diff_format_->setChecked(values.alert_diff_format);
  check_missing_font_->setChecked(values.check_missing_font);
  auto_save_->setChecked(values.auto_save_when_suspended);
  auto_recover_->setChecked(values.auto_recover);
  auto_check_update_->setChecked(values.auto_check_update);
}

preference_values CPreferenceDlg::values() const {
  preference_values values;
  values.zoom_index = zoom_->currentIndex();
  // eastern_ need not be read: the pair is exclusive and show_values() has checked one of the two,
  // so it is the opposite of western_.
  values.western = western_->isChecked();
  values.anti_aliasing_off = anti_aliasing_off_->isChecked();
  values.keep_selection = keep_selection_->isChecked();
  values.confirm_delete = confirm_delete_->isChecked();
  values.alert_diff_format = alert_diff_format_->isChecked();
  values.check_missing_font = check_missing_font_->isChecked();
  values.auto_save_when_suspended = auto_save_->isChecked();
  values.auto_recover = auto_recover_->isChecked();
  values.auto_check_update = auto_check_update_->isChecked();
  return values;
}

// The settings are stored before the base class closes the dialog, so code that runs on its
// accepted result already finds the new values.
void CPreferenceDlg::accept() {
  const platform::services& services = platform::current_services();
  store_preferences(values(), services.app_profile, services.state.settings, application_, services.clock_source.now());
  QDialog::accept();
}
