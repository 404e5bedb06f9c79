/*
 * Lets the user pick one value of an alignment family by radio button and try it on the document
 * before deciding. Clicks, Factory Setting and Use Default go through select(), which keeps
 * current_ and the buttons in step. The document changes when Preview calls apply_, and reject()
 * calls it again with the opening value if a preview took place. For the fence family that opening
 * value travels through the profile instead of the member.
 */
#include "ui/dialogs/qt_alignment_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/services.h"
#include "ui/dialogs/dialog_buttons.h"

qt_alignment_dialog::qt_alignment_dialog(QWidget* parent, alignment_dialog_id id, std::int32_t current,
                                         std::function<void(std::int32_t)> apply)
    : QDialog(parent), id_(id), kind_(alignment_dialog(id)), opening_(current), current_(current),
      apply_(std::move(apply)), group_(new QButtonGroup(this)) {
  setWindowTitle(QString::fromLatin1(kind_.caption.data(), static_cast<qsizetype>(kind_.caption.size())));
  auto* const layout = new QHBoxLayout(this);
  auto* const choices = new QVBoxLayout;
  layout->addLayout(choices);
  for (std::size_t i = 0; i < kind_.labels.size(); ++i) {
    const std::string_view label = kind_.labels[i];
    auto* const button = new QRadioButton(QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size())), this);
    // The button's id is its index in kind_.labels, and that same number is the alignment value
    // passed to apply_ and returned by value().
    group_->addButton(button, static_cast<int>(i));
    choices->addWidget(button);
  }
  if (!kind_.note.empty()) {
    auto* const note = new QLabel(QString::fromLatin1(kind_.note.data(), static_cast<qsizetype>(kind_.note.size())), this);
    note->setWordWrap(true);
    choices->addWidget(note);
  }
  choices->addStretch();
  // An exclusive group refuses to uncheck its checked button, so select() could not show a state
  // with no choice. With exclusivity off, select() itself has to keep at most one button on.
  group_->setExclusive(false);
  select(current);
  // In a non-exclusive group a click on the checked button turns it off; select() turns it on
  // again. idClicked comes from user clicks and not from setChecked(), so select() does not call
  // itself.
  connect(group_, &QButtonGroup::idClicked, this, [this](int value) { select(value); });

  auto* const buttons = new QVBoxLayout;
  layout->addLayout(buttons);
  const auto add = [&](const QString& text, const char* name, auto handler) {
    return add_dialog_button(*this, *buttons, text, name, handler);
  };
  add(QStringLiteral("OK"), "ok", [this] { accept(); })->setDefault(true);
  add(QStringLiteral("Cancel"), "cancel", [this] { reject(); });
  add(QStringLiteral("&Preview"), "preview", [this] {
    // A negative value means no alignment is chosen, and then there is nothing to apply.
    if (!apply_ || current_ < 0) return;
    apply_(current_);
    previewed_ = true;
  });
  add(id == alignment_dialog_id::fence ? QStringLiteral("&Factory Setting") : QStringLiteral("&Factory Settting"),
      "factory", [this] { select(kind_.factory); });
  add(QStringLiteral("&Make Default"), "make_default", [this] {
    const platform::services& services = platform::current_services();
    make_default_alignment(services.app_profile, services.state.settings, kind_, group_->checkedId());
  });
  if (kind_.has_use_default) {
    add(QStringLiteral("&Use Default"), "use_default",
        [this] { select(default_alignment(platform::current_services().app_profile, kind_)); });
  }
  buttons->addStretch();
  // The fence dialog keeps its opening value in the profile, where Cancel reads it back.
  if (id == alignment_dialog_id::fence) {
    platform::current_services().app_profile.write_int(platform::settings_section, "FUndoApply", opening_);
  }
}

// With value 1 the button with id 1 goes on and the others go off. With -1 no id matches, so all
// buttons are cleared and Preview does nothing.
void qt_alignment_dialog::select(std::int32_t value) {
  current_ = value;
  for (QAbstractButton* const button : group_->buttons()) button->setChecked(group_->id(button) == value);
}

void qt_alignment_dialog::reject() {
  // Without a preview the document was not touched from here, so Cancel leaves it alone.
  if (previewed_ && apply_) {
    const std::int32_t back = id_ == alignment_dialog_id::fence
                                  ? platform::current_services().app_profile.get_int(platform::settings_section, "FUndoApply", 0)
                                  : opening_;
    apply_(back);
  }
  QDialog::reject();
}
