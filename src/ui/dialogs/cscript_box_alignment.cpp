/*
 * Lets the user choose an alignment mode for one level of script box, with a shift for one of the
 * modes. select() keeps mode_, the radio buttons and the shift controls in agreement, while the
 * shift exists only as text in shift_box_ and is parsed by shift() at each call. Preview writes
 * both to the document and sets previewed_, which tells reject() to restore the opening pair. The
 * default buttons read and write the profile under the keys of the level.
 */
#include "ui/dialogs/cscript_box_alignment.h"

#include <string>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialogs/alignment_dialogs.h"
#include "app/document/cvelmorant_doc.h"
#include "model/settings/script_alignment.h"
#include "platform/services.h"
#include "ui/dialogs/dialog_buttons.h"

namespace {

constexpr const char* level_names[] = {"Super/Subscript box", "Sub-subscript box", "Sub-sub-subscript box"};

}  // namespace

CScriptBoxAlignment::CScriptBoxAlignment(QWidget* parent, CVelmorantDoc* document, std::int32_t level,
                                         std::int32_t mode, std::int32_t shift)
    : QDialog(parent), document_(document), level_(level >= 0 && level <= 2 ? level : 0), opening_mode_(mode),
      opening_shift_(shift), group_(new QButtonGroup(this)), shift_box_(new QLineEdit(this)), unit_(new QComboBox(this)) {
  setWindowTitle(QStringLiteral("Sub/Superscript box alignment"));
  auto* const layout = new QHBoxLayout(this);
  auto* const left = new QVBoxLayout;
  layout->addLayout(left);
  auto* const box_level = new QComboBox(this);
  // The list gets a single row: it shows the level the dialog was opened for and offers no other.
  box_level->addItem(QString::fromLatin1(level_names[level_]));
  left->addWidget(box_level);
  const std::span<const char* const> labels = script_alignment_labels();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    auto* const button = new QRadioButton(QString::fromLatin1(labels[i]), this);
    // The button's id is its label index, which select() compares with the mode number, so the
    // order of the labels fixes the meaning of each mode.
    group_->addButton(button, static_cast<int>(i));
    left->addWidget(button);
  }
  auto* const shift_row = new QHBoxLayout;
  shift_box_->setObjectName(QStringLiteral("shift"));
  unit_->addItem(QStringLiteral("%"));
  shift_row->addWidget(shift_box_);
  shift_row->addWidget(unit_);
  shift_row->addWidget(new QLabel(QStringLiteral("(-100 through 100)"), this));
  left->addLayout(shift_row);
  connect(shift_box_, &QLineEdit::textEdited, this, [this](const QString& text) {
    int caret = shift_box_->cursorPosition();
    const std::string kept = filter_signed_digits(text.toStdString(), caret, true);
    // setText() moves the cursor to the end, so the text is replaced only if the filter changed
    // it, and the caret is then set from the variable the filter was given.
    if (kept != text.toStdString()) {
      shift_box_->setText(QString::fromStdString(kept));
      shift_box_->setCursorPosition(caret);
    }
  });
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) { select(id); });
  // select() turns an unknown mode into 0, but opening_mode_ keeps the number as passed, so a
  // restore writes back exactly what the opener gave.
  select(mode);
  set_shift(shift);

  auto* const buttons = new QVBoxLayout;
  layout->addLayout(buttons);
  const auto add = [&](const QString& text, const char* name, auto handler) {
    return add_dialog_button(*this, *buttons, text, name, handler);
  };
  // The result is dereferenced without a test, which relies on level_ having been limited to 0
  // through 2 in the initializer list.
  const script_alignment_keys keys = *script_alignment_profile_keys(level_);
  add(QStringLiteral("OK"), "ok", [this] { accept(); })->setDefault(true);
  add(QStringLiteral("Cancel"), "cancel", [this] { reject(); });
  add(QStringLiteral("&Preview"), "preview", [this] {
    if (document_ == nullptr) return;
    // this-> is needed because the constructor's parameter shift hides the member function of that
    // name.
    document_->editor().set_script_alignment(mode_, this->shift());
    document_->Refresh();
    previewed_ = true;
  });
  add(QStringLiteral("&Factory Setting"), "factory", [this] {
    select(0);
    set_shift(0);
  });
  add(QStringLiteral("&Use Default"), "use_default", [this, keys] {
    const platform::profile& profile = platform::current_services().app_profile;
    select(profile.get_int(platform::settings_section, keys.mode, 0));
    set_shift(profile.get_int(platform::settings_section, keys.shift, 0));
  });
  add(QStringLiteral("&Make Default"), "make_default", [this, keys] {
    platform::profile& profile = platform::current_services().app_profile;
    profile.write_int(platform::settings_section, keys.mode, mode_);
    profile.write_int(platform::settings_section, keys.shift, this->shift());
  });
  buttons->addStretch();
}

// An empty box or a lone minus sign does not parse, and toInt() then gives 0.
std::int32_t CScriptBoxAlignment::shift() const { return shift_box_->text().toInt(); }

void CScriptBoxAlignment::select(std::int32_t mode) {
  mode_ = mode >= 0 && mode <= script_alignment_shift_mode ? mode : 0;
  // setChecked() does not raise idClicked, so this loop does not call select() again.
  for (QAbstractButton* const button : group_->buttons()) button->setChecked(group_->id(button) == mode_);
  shift_box_->setEnabled(mode_ == script_alignment_shift_mode);
  unit_->setEnabled(mode_ == script_alignment_shift_mode);
}

void CScriptBoxAlignment::set_shift(std::int32_t shift) { shift_box_->setText(QString::number(shift)); }

// The Escape key also ends here, so it undoes a preview just as Cancel does.
void CScriptBoxAlignment::reject() {
  if (previewed_ && document_ != nullptr) {
    document_->editor().set_script_alignment(opening_mode_, opening_shift_);
    document_->Refresh();
  }
  QDialog::reject();
}
