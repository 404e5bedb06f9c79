/*
 * Manages a folder of named style sets and applies them to one document. Apart from New, the
 * buttons that use the files work on selected(), the name in the current row, and fill() rebuilds
 * the list from the folder after the names may have changed. The document's settings are captured
 * as text at construction; Preview applies a set straight to the document, accept() applies the
 * selected one and closes, and reject() applies the captured text again.
 */
#include "ui/dialogs/cstyle_set_dlg.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/document/cvelmorant_doc.h"
#include "app/document/text_helpers.h"
#include "ui/controls/cicon_list_box.h"
#include "ui/dialogs/dialog_buttons.h"

namespace {

const QString select_item = QStringLiteral("Select Item");

}  // namespace

CStyleSetDlg::CStyleSetDlg(QWidget* parent, CVelmorantDoc* document, const std::filesystem::path& folder)
    : QDialog(parent), document_(document), files_(folder), list_(new CIconListBox(this)) {
  setWindowTitle(QStringLiteral("StyleSet"));
  // Taken before any button can act, so it holds the settings from before the first preview.
  // Without a document it stays empty and reject() skips the restore.
  if (document_ != nullptr) snapshot_ = settings_document_of(*document_);
  auto* const layout = new QHBoxLayout(this);
  auto* const left = new QVBoxLayout;
  layout->addLayout(left);
  list_->setObjectName(QStringLiteral("sets"));
  left->addWidget(list_);
  auto* const note = new QLabel(QStringLiteral("'New' and 'Reassign' store the settings of the topmost editor window.\n"
                                               "'Make Default' applies the selected StyleSet item to all upcomming new "
                                               "equation windows."),
                                this);
  note->setWordWrap(true);
  left->addWidget(note);
  auto* const buttons = new QVBoxLayout;
  layout->addLayout(buttons);
  const auto add = [&](const QString& text, const char* name, auto handler, bool needs_selection) {
    QPushButton* const button = add_dialog_button(*this, *buttons, text, name, handler);
    // Buttons listed here are enabled only while a row is current; the row is -1 when there is
    // none.
    if (needs_selection) need_selection_.push_back(button);
    return button;
  };
  add(QStringLiteral("Apply"), "apply", [this] { accept(); }, false)->setDefault(true);
  add(QStringLiteral("Cancel"), "cancel", [this] { reject(); }, false);
  add(QStringLiteral("&Preview"), "preview", [this] { apply_selected(); }, false);
  add(QStringLiteral("&New"), "new", [this] { add_new(); }, false);
  add(QStringLiteral("&Reassign"), "reassign", [this] { reassign(); }, true);
  add(QStringLiteral("Rename"), "rename", [this] { rename(); }, true);
  add(QStringLiteral("&Delete"), "delete", [this] { remove(); }, true);
  add(QStringLiteral("&Make Default"), "make_default", [this] { make_default(); }, true);
  buttons->addStretch();
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    for (QPushButton* const button : need_selection_) button->setEnabled(row >= 0);
  });
  // Comes last because fill() needs both the list and the complete need_selection_.
  fill();
}

void CStyleSetDlg::fill(const std::string& select) {
  list_->clear();
  for (const std::string& name : files_.names()) {
    list_->AddTextItem(QString::fromStdString(name));
    // The row just added is the last one, count() - 1. The comparison finds nothing for a name
    // that is not in the folder, and then no row is chosen here.
    if (name == select) list_->setCurrentRow(list_->count() - 1);
  }
  // currentRowChanged comes only when the row really changes. On the first fill it can stay at -1,
  // and without this line the buttons would remain enabled as they were created.
  for (QPushButton* const button : need_selection_) button->setEnabled(list_->currentRow() >= 0);
}

std::string CStyleSetDlg::selected() const {
  const QListWidgetItem* const item = list_->currentItem();
  return item != nullptr ? item->text().toStdString() : std::string();
}

void CStyleSetDlg::failed(const QString& what) {
  QMessageBox::warning(this, QStringLiteral("StyleSet"), what);
}

// Asks again until check_name() accepts the name or the user cancels. typed lives outside the
// loop, so a refused name is offered again for correction. Cancel gives an empty string, which the
// callers take as a request to stop; an accepted name is returned trimmed.
std::string CStyleSetDlg::ask_name(const QString& title, const QString& label, const std::string& start,
                                   std::optional<std::string_view> except) {
  QString typed = QString::fromStdString(start);
  for (;;) {
    bool ok = false;
    typed = QInputDialog::getText(this, title, label, QLineEdit::Normal, typed, &ok);
    if (!ok) return {};
    const style_set_files::name_check check = style_set_files::check_name(typed.toStdString(), files_.names(), except);
    if (check == style_set_files::name_check::ok) return trim_blanks(typed.toStdString());
    const std::string_view message = style_set_files::message_of(check);
    QMessageBox::information(this, QStringLiteral("StyleSet"),
                             QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
  }
}

void CStyleSetDlg::apply_selected() {
  const std::string name = selected();
  // With no row selected this does nothing and shows no message, so Apply then just closes the
  // dialog.
  if (name.empty() || document_ == nullptr) return;
  const std::optional<std::string> text = files_.read(name);
  // The text is applied only if the file was read; a failure of either step gives the same
  // message.
  if (!text || !apply_settings_document(*document_, *text)) {
    failed(QStringLiteral("The StyleSet \"%1\" could not be read.").arg(QString::fromStdString(name)));
  }
}

void CStyleSetDlg::add_new() {
  // Tested before the prompt, so no name is asked for when there are no settings to store.
  if (document_ == nullptr) return;
  const std::string name =
      ask_name(QStringLiteral("StyleSet Name"), QStringLiteral("Enter a StyleSet Name:"), {}, std::nullopt);
  if (name.empty()) return;
  if (!files_.write(name, settings_document_of(*document_))) {
    failed(QStringLiteral("The StyleSet \"%1\" could not be written.").arg(QString::fromStdString(name)));
    fill();
    return;
  }
  fill(name);
}

void CStyleSetDlg::rename() {
  const std::string old_name = selected();
  if (old_name.empty()) {
    QMessageBox::information(this, QStringLiteral("StyleSet"), select_item);
    return;
  }
  // The old name serves both as the starting text and as the exception given to check_name().
  const std::string name = ask_name(QStringLiteral("New StyleSet Name"), QStringLiteral("Enter a New StyleSet Name:"),
                                    old_name, old_name);
  if (name.empty()) return;
  if (!files_.rename(old_name, name)) {
    failed(QStringLiteral("The StyleSet \"%1\" could not be renamed.").arg(QString::fromStdString(old_name)));
  }
  fill(name);
}

void CStyleSetDlg::reassign() {
  const std::string name = selected();
  if (name.empty()) {
    QMessageBox::information(this, QStringLiteral("StyleSet"), select_item);
    return;
  }
  if (document_ == nullptr || !files_.exists(name)) return;
  // Writing under an existing name leaves the list as it is, so only a failure rebuilds it from
  // the folder.
  if (!files_.write(name, settings_document_of(*document_))) {
    failed(QStringLiteral("The StyleSet \"%1\" could not be written.").arg(QString::fromStdString(name)));
    fill();
  }
}

void CStyleSetDlg::remove() {
  const std::string name = selected();
  if (name.empty()) {
    QMessageBox::information(this, QStringLiteral("StyleSet"), select_item);
    return;
  }
  if (QMessageBox::question(this, QStringLiteral("StyleSet"), QStringLiteral("Do you really want to delete this item?"),
                            QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
    return;
  }
  if (!files_.remove(name)) failed(QStringLiteral("The StyleSet \"%1\" could not be deleted.").arg(QString::fromStdString(name)));
  // Runs after a failed delete too, so the list follows what the folder holds. No name is passed,
  // so fill() selects no row.
  fill();
}

void CStyleSetDlg::make_default() {
  const std::string name = selected();
  if (name.empty()) {
    QMessageBox::information(this, QStringLiteral("StyleSet"), select_item);
    return;
  }
  if (!files_.make_default(name)) {
    failed(QStringLiteral("The StyleSet \"%1\" could not be made the default.").arg(QString::fromStdString(name)));
  }
}

// A failed apply shows its warning first, and the dialog closes all the same.
void CStyleSetDlg::accept() {
  apply_selected();
  QDialog::accept();
}

// Restores the document whether or not a preview took place, since no flag records one. Only the
// document goes back: sets created, renamed, rewritten or deleted in the folder stay as they are.
void CStyleSetDlg::reject() {
  if (document_ != nullptr && !snapshot_.empty()) apply_settings_document(*document_, snapshot_);
  QDialog::reject();
}
