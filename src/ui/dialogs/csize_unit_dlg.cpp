/*
 * Offers the units of size_bar_units and passes each pick to the model at once, where the opener
 * reads it after OK. Make Default hands the model's current unit to the callback given at
 * construction.
 */
#include "ui/dialogs/csize_unit_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/bars/size_bar_fields.h"

CSizeUnitDlg::CSizeUnitDlg(QWidget* parent, std::optional<std::int32_t> document_unit,
                           std::function<void(std::int32_t)> make_default)
    : QDialog(parent), model_(document_unit), units_(new QComboBox(this)) {
  setWindowTitle(QStringLiteral("Change Size Unit"));
  units_->setObjectName(QStringLiteral("unit"));
  // Without a document the list stays empty: there is no unit to change.
  if (model_.selected()) {
    for (const size_bar_unit& entry : size_bar_units) {
      units_->addItem(QString::fromLatin1(entry.text.data(), static_cast<qsizetype>(entry.text.size())));
    }
    units_->setCurrentIndex(*model_.selected());
  }
  // Connected only after the list is filled and preselected: the first addItem() makes row 0
  // current, and an earlier connection would pass that to the model as a choice.
  connect(units_, &QComboBox::currentIndexChanged, this, [this](int index) { model_.choose(index); });
  auto* const layout = new QVBoxLayout(this);
  auto* const row = new QHBoxLayout;
  auto* const label = new QLabel(QStringLiteral("Measurement unit for Font size: "), this);
  label->setBuddy(units_);
  row->addWidget(label);
  row->addWidget(units_);
  layout->addLayout(row);
  auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* const make = buttons->addButton(QStringLiteral("&Make Default"), QDialogButtonBox::ActionRole);
  make->setObjectName(QStringLiteral("make_default"));
  make->setEnabled(model_.selected().has_value());
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The lambda takes over the callback, since the parameter is gone once the constructor returns
  // while the button can be clicked much later. Calling an empty std::function throws, hence the
  // test of make_default beside that of the unit.
  connect(make, &QPushButton::clicked, this, [this, make_default = std::move(make_default)] {
    if (const std::optional<std::int32_t> chosen = model_.unit(); chosen && make_default) make_default(*chosen);
  });
}
