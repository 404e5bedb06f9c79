/*
 * Edits the height level of a fence and, on request, the size of one level step, with a live
 * readout. A change in the controls only runs update_readout, which computes texts; the document
 * is written by Preview, OK and Cancel. Preview and OK store the step first and then set the
 * level. Cancel puts the step back and, if a preview was made and the rules allow touching the
 * fence, the opening level too. Those rules come from fence_height_enabled, fed with the check
 * box, has_fence_ and return_only_.
 */
#include "ui/dialogs/cadjust_fence_height.h"

#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/alignment_dialogs.h"
#include "app/document/cvelmorant_doc.h"
#include "app/dialogs/fence_grid.h"
#include "app/commands/template_families.h"
#include "model/elements/geometry_rows.h"
#include "ui/dialogs/dialog_buttons.h"

namespace {

// The order matters: the row plus one is the unit number given to cunit, so "%" is 1 and "pica" is
// 6.
constexpr const char* unit_names[] = {"%", "pt", "q", "mm", "inch", "pica"};

QComboBox* unit_list(QWidget* parent) {
  auto* const list = new QComboBox(parent);
  for (const char* name : unit_names) list->addItem(QString::fromLatin1(name));
  return list;
}

}  // namespace

// The opening level is kept as passed, without the clamp used for the list, so a level of 12 shows
// as +10 but can still be put back as 12.
CAdjustFenceHeight::CAdjustFenceHeight(QWidget* parent, CVelmorantDoc* document, std::int32_t level,
                                       bool return_only)
    : QDialog(parent), document_(document), return_only_(return_only), opening_level_(level),
      levels_(new QComboBox(this)), display_unit_(unit_list(this)),
      change_increment_(new QCheckBox(QStringLiteral("Change the incremental Unit Value"), this)),
      increment_value_(new QLineEdit(this)), increment_unit_(unit_list(this)), per_end_(new QLabel(this)),
      total_(new QLabel(this)), preview_(new QPushButton(QStringLiteral("&Preview"), this)) {
  setWindowTitle(QStringLiteral("Adjust Fence Height"));
  // The null test comes first, as editor() is called through the pointer. Without a document there
  // is no fence.
  has_fence_ = document_ != nullptr && target_template(document_->editor(), family_fences) != nullptr;
  if (document_ != nullptr) opening_increment_ = document_->editor().spacing(increment_entry);
  for (int l = 10; l >= -10; --l) levels_->addItem(l > 0 ? QStringLiteral("+%1").arg(l) : QString::number(l));
  levels_->setObjectName(QStringLiteral("level"));
  // Rows run from +10 down to -10, so level 3 is row 10 - 3 = 7, and level() turns row 7 back into
  // 3.
  levels_->setCurrentIndex(10 - std::clamp(level, -10, 10));
  change_increment_->setObjectName(QStringLiteral("change_increment"));
  increment_value_->setObjectName(QStringLiteral("increment"));
  // The field shows whole numbers only: a step of 12.5 appears as 12.
  increment_value_->setText(QString::number(static_cast<int>(opening_increment_.value())));
  // A unit outside 1 to 6 is moved to the nearest end, so 0 selects the first row.
  increment_unit_->setCurrentIndex(std::clamp(opening_increment_.unit(), 1, 6) - 1);
  per_end_->setObjectName(QStringLiteral("per_end"));
  total_->setObjectName(QStringLiteral("total"));

  auto* const layout = new QVBoxLayout(this);
  auto* const form = new QFormLayout;
  layout->addLayout(form);
  form->addRow(QStringLiteral("Increase/Decrease level for this Fence:"), levels_);
  form->addRow(QStringLiteral("Display unit:"), display_unit_);
  form->addRow(QStringLiteral("Adjusted Height on each end:"), per_end_);
  form->addRow(QStringLiteral("Total Fence Height:"), total_);
  layout->addWidget(change_increment_);
  auto* const increment_row = new QHBoxLayout;
  increment_row->addWidget(increment_value_);
  increment_row->addWidget(increment_unit_);
  layout->addLayout(increment_row);
  auto* const buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  preview_->setObjectName(QStringLiteral("preview"));
  follow_rules();
  buttons->addWidget(preview_);
  add_dialog_button(*this, *buttons, QStringLiteral("OK"), "ok", [this] { accept(); })->setDefault(true);
  add_dialog_button(*this, *buttons, QStringLiteral("Cancel"), "cancel", [this] { reject(); });
  connect(preview_, &QPushButton::clicked, this, [this] {
    store_increment();
    // The constructor's parameter hides the method of the same name, so this-> is needed to read
    // the level chosen in the list.
    document_->SetFenceHeight(this->level());
    // Tells reject that the fence may differ from its opening level.
    previewed_ = true;
  });
  connect(change_increment_, &QCheckBox::toggled, this, [this] {
    follow_rules();
    update_readout();
  });
  connect(increment_value_, &QLineEdit::textEdited, this, [this](const QString& text) {
    int caret = increment_value_->cursorPosition();
    const std::string kept = filter_signed_digits(text.toStdString(), caret, false);
    // The text is set again only when the filter dropped something, because setText moves the
    // cursor and clears the undo history. The caret is then put back by hand.
    if (kept != text.toStdString()) {
      increment_value_->setText(QString::fromStdString(kept));
      increment_value_->setCursorPosition(caret);
    }
    update_readout();
  });
  connect(levels_, &QComboBox::currentIndexChanged, this, [this] { update_readout(); });
  connect(display_unit_, &QComboBox::currentIndexChanged, this, [this] { update_readout(); });
  connect(increment_unit_, &QComboBox::currentIndexChanged, this, [this] { update_readout(); });
  update_readout();
}

std::int32_t CAdjustFenceHeight::level() const { return 10 - levels_->currentIndex(); }

// Worked out at each call, since the check box takes part in the answer and can change while the
// dialog is open.
bool CAdjustFenceHeight::touches_fence() const {
  return fence_height_enabled(change_increment_->isChecked(), has_fence_, return_only_).touches_fence;
}

void CAdjustFenceHeight::follow_rules() {
  const fence_height_enables enables = fence_height_enabled(change_increment_->isChecked(), has_fence_, return_only_);
  increment_value_->setEnabled(enables.increment);
  increment_unit_->setEnabled(enables.increment);
  preview_->setEnabled(enables.touches_fence);
}

void CAdjustFenceHeight::update_readout() {
  // Until the box is checked the readout uses the exact opening step, not the whole number in the
  // field. Once checked, the field counts, and an empty one or a lone minus sign reads as 0.
  cunit increment = opening_increment_;
  if (change_increment_->isChecked()) {
    increment = cunit(increment_unit_->currentIndex() + 1, increment_value_->text().toFloat());
  }
  double height = 0;
  if (document_ != nullptr) {
    const ceq* const fence = target_template(document_->editor(), family_fences);
    // The cast drops the fraction, so a result of 0.6 becomes 0 and is replaced by the full size.
    // Without a document the height stays 0.
    height = static_cast<int>(fence_height_percent(fence, document_->editor().view_rate));
    if (height == 0) height = document_->editor().full_size_points();
  }
  const fence_height_readout readout =
      read_fence_height(level(), increment.unit(), increment.value(), display_unit_->currentIndex() + 1, height);
  per_end_->setText(QString::fromStdString(readout.per_end));
  total_->setText(QString::fromStdString(readout.total));
}

void CAdjustFenceHeight::store_increment() {
  // With the box unchecked, the step in the document is left alone, whatever the field holds.
  if (document_ == nullptr || !change_increment_->isChecked()) return;
  document_->editor().set_spacing(increment_entry,
                                  cunit(increment_unit_->currentIndex() + 1, increment_value_->text().toFloat()));
}

void CAdjustFenceHeight::accept() {
  store_increment();
  if (touches_fence()) document_->SetFenceHeight(level());
  QDialog::accept();
}

// Escape and the window's close button end up here as well as Cancel. The step is written back
// even when no preview changed it; the level only after one.
void CAdjustFenceHeight::reject() {
  if (document_ != nullptr) document_->editor().set_spacing(increment_entry, opening_increment_);
  if (touches_fence() && previewed_) document_->SetFenceHeight(opening_level_);
  QDialog::reject();
}
