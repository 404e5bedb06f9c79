/*
 * Lets the user create, rename and delete the subfolders that hold clips. The list dialog shows
 * the names and opens the name dialog for New and Rename. The name dialog does the disk work
 * itself when accepted, so the list is changed only after the folder has been. Deletion is done
 * directly from the list dialog after a question.
 */
#include "ui/clips/cmacro_item_folder_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/clips/clip_folders.h"
#include "platform/message_box.h"
#include "platform/prompt.h"
#include "platform/services.h"

CMacroItemFolderDialog::CMacroItemFolderDialog(std::filesystem::path clips_folder, QWidget* parent)
    : QDialog(parent), clips_folder_(std::move(clips_folder)) {
  setWindowTitle(QStringLiteral("Manage Clip forders"));
  auto* const layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  // With sorting on, a name added later lands in its sorted place, so OnNew and OnRename need not
  // look for a position.
  list_->setSortingEnabled(true);
  for (const std::string& name : clip_folder_names(clips_folder_)) list_->addItem(QString::fromStdString(name));
  layout->addWidget(list_);
  auto* const buttons = new QHBoxLayout;
  auto* const add = new QPushButton(QStringLiteral("New"), this);
  rename_ = new QPushButton(QStringLiteral("Rename"), this);
  delete_ = new QPushButton(QStringLiteral("Delete"), this);
  for (QPushButton* const button : {add, rename_, delete_}) {
    // Otherwise Enter could press whichever of these buttons has the focus; this way it goes to
    // Close, the default.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  auto* const close = new QDialogButtonBox(this);
  // The accept role makes exec return Accepted, which is the clips bar's cue to refill its folder
  // list.
  close->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole)->setDefault(true);
  layout->addWidget(close);
  connect(close, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(add, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(rename_, &QPushButton::clicked, this, [this] { OnRename(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { enable_buttons(); });
  // No selection signal has come yet, so the buttons get their first state here.
  enable_buttons();
}

void CMacroItemFolderDialog::enable_buttons() {
  const bool selected = !list_->selectedItems().isEmpty();
  rename_->setEnabled(selected);
  delete_->setEnabled(selected);
}

void CMacroItemFolderDialog::OnNew() {
  CMacroItemFolderNameDialog dialog(QStringLiteral("Folder Name"), QStringLiteral("Enter a folder name"), {}, clips_folder_, this);
  // By the time the dialog is accepted the folder exists, and the dialog still holds the name to
  // show.
  if (dialog.exec() == QDialog::Accepted) list_->addItem(dialog.name());
}

void CMacroItemFolderDialog::OnRename() {
  QListWidgetItem* const item = list_->currentItem();
  // The current item can be one that is not selected, so both are checked before acting on it.
  if (item == nullptr || !item->isSelected()) return;
  CMacroItemFolderNameDialog dialog(QStringLiteral("New Folder Name"), QStringLiteral("Enter a new folder name"), item->text(),
                                    clips_folder_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Deleting the item also takes it out of the list; the new name then enters as a fresh item.
  // That item is not selected, so the buttons are updated afterwards.
  delete item;
  list_->addItem(dialog.name());
  enable_buttons();
}

void CMacroItemFolderDialog::OnDelete() {
  QListWidgetItem* const item = list_->currentItem();
  if (item == nullptr || !item->isSelected()) return;
  if (platform::current_services().prompter.show("Do you want to delete the folder? ", platform::message_buttons::yes_no,
                                                 platform::message_icon::question) != platform::message_answer::yes) {
    return;
  }
  // A returned message means failure: it is shown and the entry stays. No message means the folder
  // is gone and the entry may go too.
  if (const std::optional<std::string_view> message = delete_clip_folder(clips_folder_, item->text().toStdString())) {
    platform::show_message_box(*message);
    return;
  }
  delete item;
  enable_buttons();
}

CMacroItemFolderNameDialog::CMacroItemFolderNameDialog(const QString& caption, const QString& prompt, const QString& name,
                                                       std::filesystem::path clips_folder, QWidget* parent)
    : QDialog(parent), old_name_(name), clips_folder_(std::move(clips_folder)) {
  setWindowTitle(caption);
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(prompt, this));
  edit_ = new QLineEdit(name, this);
  layout->addWidget(edit_);
  auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  // Connected to this class's own accept, so OK tries the disk work first; Cancel closes without
  // touching the disk.
  connect(buttons, &QDialogButtonBox::accepted, this, &CMacroItemFolderNameDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString CMacroItemFolderNameDialog::name() const { return edit_->text(); }

void CMacroItemFolderNameDialog::accept() {
  const std::string name = edit_->text().toStdString();
  // The old name selects the work: an empty one creates the folder, while "Algebra" with
  // "Calculus" typed renames it.
  const std::optional<std::string_view> message = old_name_.isEmpty()
                                                      ? create_clip_folder(clips_folder_, name)
                                                      : rename_clip_folder(clips_folder_, old_name_.toStdString(), name);
  if (message) {
    platform::show_message_box(*message);
    return;
  }
  // Only the base call closes the dialog. Returning before it keeps the typed name on screen for
  // another try.
  QDialog::accept();
}
