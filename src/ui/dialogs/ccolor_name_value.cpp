/*
 * Edits a colour definition owned by the caller; the widgets hold no state of their own beyond
 * what they display. A change to the mode, a value, the automatic-name switch or the chosen colour
 * goes to definition_ first, and show_state() then refreshes the controls from it, so whatever the
 * definition adjusts in response becomes visible at once. showing_ is set during that refresh to
 * stop the controls' own signals from being taken as user input.
 */
#include "ui/dialogs/ccolor_name_value.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialogs/color_models.h"
#include "app/dialogs/named_colors.h"

// The definition is held by reference and must outlive the dialog. Edits reach it as they are
// made, before OK is pressed, and Cancel changes just the dialog's result.
CColorNameValue::CColorNameValue(color_definition& definition, QWidget* parent) : QDialog(parent), definition_(definition) {
  setWindowTitle(QStringLiteral("Edit Color Name & Color Value"));
  auto* const layout = new QVBoxLayout(this);
  auto* const name_box = new QGroupBox(QStringLiteral("Color Name"), this);
  auto* const name_layout = new QVBoxLayout(name_box);
  name_ = new QLineEdit(name_box);
  automatic_ = new QCheckBox(QStringLiteral("Name Automatically using Color Value"), name_box);
  name_layout->addWidget(name_);
  name_layout->addWidget(automatic_);
  layout->addWidget(name_box);

  auto* const mode_box = new QGroupBox(QStringLiteral("Color Mode"), this);
  auto* const grid = new QGridLayout(mode_box);
  mode_ = new QComboBox(mode_box);
  for (const std::string_view mode : color_mode_names) mode_->addItem(QString::fromLatin1(mode.data(), static_cast<qsizetype>(mode.size())));
  grid->addWidget(mode_, 0, 1);
  alias_ = new QLabel(mode_box);
  alias_->setAlignment(Qt::AlignCenter);
  grid->addWidget(alias_, 0, 3);
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    labels_[i] = new QLabel(mode_box);
    labels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    values_[i] = new QLineEdit(mode_box);
    // The validator and the length bound the typing to three digits whatever the mode; the mode's
    // own limit is checked in value_edited().
    values_[i]->setValidator(new QIntValidator(0, 999, values_[i]));
    values_[i]->setMaxLength(3);
    values_[i]->setFixedWidth(48);
    units_[i] = new QLabel(mode_box);
    grid->addWidget(labels_[i], row, 0);
    grid->addWidget(values_[i], row, 1);
    grid->addWidget(units_[i], row, 2);
    const int field = static_cast<int>(i);
    connect(values_[i], &QLineEdit::textEdited, this, [this, field] { value_edited(field); });
  }
  swatch_ = new QLabel(mode_box);
  swatch_->setFixedSize(63, 57);
  swatch_->setFrameShape(QFrame::Box);
  grid->addWidget(swatch_, 1, 3, 3, 1);
  auto* const pick = new QPushButton(QStringLiteral("Pick Color..."), mode_box);
  // Keeps Enter from pressing this button in place of OK.
  pick->setAutoDefault(false);
  grid->addWidget(pick, 4, 3);
  named_ = new QComboBox(mode_box);
  // Takes index 0, so the named colours start at 1 and a list index can be handed to pick_named()
  // and taken from named_entry() without conversion.
  named_->addItem(QStringLiteral("Custom color"));
  for (int entry = 1; entry <= named_color_count; ++entry) named_->addItem(QString::fromStdString(named_color_entry_text(entry)));
  grid->addWidget(named_, 5, 0, 1, 3);
  layout->addWidget(mode_box);

  const color_definition::enables enables = definition_.enabled_controls();
  auto* const separation = new QGroupBox(QStringLiteral("Color Separation in EPS/Printing"), this);
  auto* const separation_layout = new QHBoxLayout(separation);
  auto* const process = new QRadioButton(QStringLiteral("Process"), separation);
  auto* const spot = new QRadioButton(QStringLiteral("Spot"), separation);
  (definition_.separation_index() == 1 ? spot : process)->setChecked(true);
  separation_layout->addWidget(process);
  separation_layout->addWidget(spot);
  separation->setEnabled(enables.separation);
  layout->addWidget(separation);
  auto* const overprint = new QGroupBox(QStringLiteral("Overprint"), this);
  auto* const overprint_layout = new QHBoxLayout(overprint);
  const std::array<const char*, 3> overprints = {"Default", "Off", "On"};
  for (std::size_t i = 0; i < overprints.size(); ++i) {
    auto* const button = new QRadioButton(QString::fromLatin1(overprints[i]), overprint);
    button->setChecked(static_cast<int>(i) == definition_.overprint_index());
    overprint_layout->addWidget(button);
  }
  overprint->setEnabled(enables.overprint);
  layout->addWidget(overprint);
  auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // Needs no showing_ check, because textEdited is not sent for setText(). There is no refresh
  // either, so the text being typed is left alone.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { definition_.set_name(text.toStdString()); });
  connect(automatic_, &QCheckBox::toggled, this, [this](bool on) {
    // show_state() sets this box itself, and that emits toggled too; without the check the refresh
    // would write to the definition and start another refresh inside itself. The two list handlers
    // below check for the same reason.
    if (showing_) return;
    definition_.set_automatic_name(on);
    show_state();
  });
  connect(mode_, &QComboBox::currentIndexChanged, this, [this](int mode) {
    if (showing_) return;
    definition_.set_mode(mode);
    show_state();
  });
  connect(named_, &QComboBox::currentIndexChanged, this, [this](int entry) {
    if (showing_) return;
    definition_.pick_named(entry);
    show_state();
  });
  connect(pick, &QPushButton::clicked, this, [this] {
    const color_rgb8 now = definition_.preview();
    const QColor chosen = QColorDialog::getColor(QColor(now.r, now.g, now.b), this);
    // An invalid colour means the picker was cancelled, so the definition stays as it was.
    if (!chosen.isValid()) return;
    definition_.pick_rgb(chosen.red(), chosen.green(), chosen.blue());
    show_state();
  });
  // Comes last because it touches controls created throughout the constructor.
  show_state();
}

// toUInt() gives 0 for empty text, so clearing a box counts as entering 0. The refresh at the end
// also tidies what was typed: 007 is read as 7 and rewritten so.
void CColorNameValue::value_edited(int field) {
  const unsigned value = values_[static_cast<std::size_t>(field)]->text().toUInt();
  if (!definition_.set_value(field, value)) {
    // Above the mode's limit: the previous value comes back, the caret where it was.
    QLineEdit& edit = *values_[static_cast<std::size_t>(field)];
    // Typing a digit moved the caret one place on, so one is taken off again. If a box held 25 and
    // a refused 9 was typed at its end, the caret goes from 3 back to 2, behind the restored 25.
    // The min() covers a restored text shorter than that position.
    const int caret = std::max(edit.cursorPosition() - 1, 0);
    edit.setText(QString::number(definition_.values()[static_cast<std::size_t>(field)]));
    edit.setCursorPosition(std::min(caret, static_cast<int>(edit.text().size())));
  }
  show_state();
}

void CColorNameValue::show_state() {
  // Has to be set before the first control changes and cleared after the last one, since the
  // signals arrive during the calls in between.
  showing_ = true;
  const bool web = definition_.mode() == color_mode_web;
  const color_definition::enables enables = definition_.enabled_controls();
  // setText() moves the caret to the end, so text that already matches is not set again. The value
  // boxes below are compared for the same reason: otherwise typing in the middle of a number would
  // throw the caret to its end after each digit.
  if (name_->text().toStdString() != definition_.name()) name_->setText(QString::fromStdString(definition_.name()));
  automatic_->setChecked(definition_.automatic_name());
  mode_->setCurrentIndex(definition_.mode());
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const int field = static_cast<int>(i);
    const std::string_view label = definition_.label(field);
    // An empty label marks a field the current mode does not use; its label, box and unit are
    // hidden together.
    const bool visible = !label.empty();
    labels_[i]->setText(QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size())));
    units_[i]->setText(QString::fromStdString(definition_.unit_text(field)));
    const QString value = QString::number(definition_.values()[i]);
    if (values_[i]->text() != value) values_[i]->setText(value);
    labels_[i]->setVisible(visible);
    values_[i]->setVisible(visible);
    values_[i]->setEnabled(enables.values[i]);
    units_[i]->setVisible(visible);
  }
  // The named colours and the alias are shown in web mode alone, but are kept up to date in the
  // other modes as well.
  named_->setVisible(web);
  alias_->setVisible(web);
  named_->setCurrentIndex(definition_.named_entry());
  alias_->setText(QString::fromStdString(definition_.alias_text()));
  const color_rgb8 preview = definition_.preview();
  swatch_->setStyleSheet(QStringLiteral("background: %1").arg(QColor(preview.r, preview.g, preview.b).name()));
  showing_ = false;
}
