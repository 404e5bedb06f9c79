/*
 * Shows the spaces before and after the caret's line and the gap entry as three rows, each a value
 * box beside a unit list. The constructor reads the opening values from the caret box's record and
 * the editor's spacing table and keeps them for reject(). Typing goes through edited() and a unit
 * switch through unit_changed(), which touch just the boxes; the document changes when apply()
 * runs, from Preview or from accept(). Without a record at the caret has_line_ stays false, so
 * neither apply() nor reject() writes to the document.
 */
#include "ui/dialogs/cadjust_line_spacing.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/alignment_dialogs.h"
#include "app/document/cvelmorant_doc.h"
#include "app/options/unit_text.h"
#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"
#include "platform/printf_format.h"
#include "ui/dialogs/dialog_buttons.h"

namespace {

// The space boxes list the units from pt, the gap box from percent.
constexpr std::array<const char*, 6> unit_names = {"%", "pt", "q", "mm", "inch", "pica"};

QString number_text(float value) { return QString::fromStdString(platform::format_text<double>("%g", value)); }

}  // namespace

CAdjustLineSpacing::CAdjustLineSpacing(QWidget* parent, CVelmorantDoc& document)
    : QDialog(parent), document_(document) {
  setWindowTitle(QStringLiteral("Adjust Line Spacing for the current Line"));
  auto* const layout = new QVBoxLayout(this);
  auto* const form = new QFormLayout;
  layout->addLayout(form);
  const char* const labels[] = {"Space before this line:", "Space after this line:", "Minimum Gap between Lines:"};
  const char* const names[] = {"leading", "trailing", "gap"};
  for (int f = leading; f <= gap; ++f) {
    auto* const row = new QHBoxLayout;
    boxes_[f] = new QLineEdit(this);
    boxes_[f]->setObjectName(QString::fromLatin1(names[f]));
    // Room for a value such as "1234.567" whatever the form leaves over beside the longest label.
    boxes_[f]->setMinimumWidth(boxes_[f]->fontMetrics().horizontalAdvance(QStringLiteral("01234.567")));
    units_[f] = new QComboBox(this);
    units_[f]->setObjectName(QString::fromLatin1(names[f]) + QStringLiteral("_unit"));
    // Starting at 1 leaves "%" out of the space lists, so index 0 means pt there and percent in
    // the gap list. unit_of() and edited() add that offset back, so the three places must change
    // together.
    for (std::size_t u = f == gap ? 0 : 1; u < unit_names.size(); ++u) units_[f]->addItem(QString::fromLatin1(unit_names[u]));
    row->addWidget(boxes_[f]);
    row->addWidget(units_[f]);
    form->addRow(QString::fromLatin1(labels[f]), row);
  }
  // Stays null both when there is no caret box and when the box's info is not a cinfo_box.
  const auto* const record = document.editor().caret_box != nullptr
                                 ? dynamic_cast<const cinfo_box*>(document.editor().caret_box->info())
                                 : nullptr;
  has_line_ = record != nullptr;
  if (has_line_) {
    opening_leading_ = record->line_space_1;
    opening_trailing_ = record->line_space_2;
    gap_entry_ = line_gap_entry(document.editor().caret_box->size_index());
    opening_gap_ = document.editor().spacing(gap_entry_);
    const std::array<cunit, 3> shown = {opening_leading_, opening_trailing_, opening_gap_};
    for (int f = leading; f <= gap; ++f) {
      const std::int32_t first = f == gap ? cunit::percent : cunit::pt;
      std::int32_t unit = shown[f].unit();
      // A unit the list cannot show, such as percent for a space, is shown as pt with its number
      // unchanged. This also keeps the index set below within the list.
      if (unit < first || unit > cunit::pc) unit = cunit::pt;
      written_in_[f] = unit;
      units_[f]->setCurrentIndex(unit - first);
      boxes_[f]->setText(number_text(shown[f].value()));
    }
  }
  // Connected after the rows are filled, since setting the opening units would otherwise run
  // unit_changed() and convert the texts.
  for (int f = leading; f <= gap; ++f) {
    connect(units_[f], &QComboBox::currentIndexChanged, this, [this, f](int index) { unit_changed(f, index); });
    connect(boxes_[f], &QLineEdit::textEdited, this, [this, f] { edited(f); });
  }
  auto* const buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  const auto add = [&](const QString& text, const char* name, auto handler) {
    return add_dialog_button(*this, *buttons, text, name, handler);
  };
  add(QStringLiteral("&Preview"), "preview", [this] { apply(); });
  add(QStringLiteral("OK"), "ok", [this] { accept(); })->setDefault(true);
  add(QStringLiteral("Cancel"), "cancel", [this] { reject(); });
}

std::int32_t CAdjustLineSpacing::unit_of(int f) const {
  return units_[f]->currentIndex() + (f == gap ? cunit::percent : cunit::pt);
}

float CAdjustLineSpacing::value_of(int f) const { return parse_measure(boxes_[f]->text().toStdString()); }

// The kind counts units from percent as 0 for both sorts of list: pt is index 0 in a space list
// and 1 in the gap list, and gives 1 either way. textEdited comes from typing alone, so the reset
// text does not call this again.
void CAdjustLineSpacing::edited(int f) {
  const int kind = units_[f]->currentIndex() + (f == gap ? 0 : 1);
  const std::optional<number_field_fix> fix = validate_number_field(kind, value_of(f));
  if (!fix) return;
  QMessageBox::information(this, QStringLiteral("Velmorant"),
                           QString::fromLatin1(fix->message.data(), static_cast<qsizetype>(fix->message.size())));
  boxes_[f]->setText(QString::fromLatin1(fix->reset_text.data(), static_cast<qsizetype>(fix->reset_text.size())));
}

// By the time the signal arrives the list already shows the new unit, so the old one is known only
// from written_in_. It must be updated after the conversion, or the next switch would convert from
// the wrong unit.
void CAdjustLineSpacing::unit_changed(int f, int) {
  const std::int32_t to = unit_of(f);
  const std::string text = convert_unit_text(boxes_[f]->text().toStdString(), 32, written_in_[f], to,
                                             document_.editor().full_size_points());
  boxes_[f]->setText(QString::fromStdString(text));
  written_in_[f] = to;
}

// Passes the boxes' values themselves and not differences, so pressing Preview repeatedly does not
// add up.
void CAdjustLineSpacing::apply() {
  if (!has_line_) return;
  document_.editor().set_spacing(gap_entry_, cunit(unit_of(gap), value_of(gap)));
  document_.SetLineSpacing(unit_of(leading), value_of(leading), unit_of(trailing), value_of(trailing));
}

void CAdjustLineSpacing::accept() {
  apply();
  QDialog::accept();
}

// Writes the opening values back whether or not Preview was pressed. Escape comes here too, as
// QDialog turns it into reject().
void CAdjustLineSpacing::reject() {
  if (has_line_) {
    document_.editor().set_spacing(gap_entry_, opening_gap_);
    document_.SetLineSpacing(opening_leading_.unit(), opening_leading_.value(), opening_trailing_.unit(),
                             opening_trailing_.value());
  }
  QDialog::reject();
}
