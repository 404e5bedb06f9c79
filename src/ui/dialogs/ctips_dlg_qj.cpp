/*
 * Shows a tip from an owned tips_of_the_day object, with a button to step on and a check box for
 * showing tips at start. The object keeps the position in the tips, and the label holds a copy of
 * its current text that has to be set again after each step. Closing through accept() hands the
 * check box state back to the object.
 */
#include "ui/dialogs/ctips_dlg_qj.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_buttons.h"

CTipsDlgQJ::CTipsDlgQJ(QWidget* parent, platform::profile& profile, const std::filesystem::path& file)
    : QDialog(parent), tips_(std::make_unique<tips_of_the_day>(profile, file)), text_(new QLabel(this)),
      show_at_start_(new QCheckBox(QStringLiteral("&Show Tips on StartUp"), this)) {
  setWindowTitle(QStringLiteral("Tip of the Day"));
  auto* const layout = new QVBoxLayout(this);
  auto* const frame = new QWidget(this);
  frame->setAutoFillBackground(true);
  frame->setStyleSheet(QStringLiteral("background: white"));
  auto* const inner = new QVBoxLayout(frame);
  auto* const heading = new QLabel(QString::fromLatin1(tips_of_the_day::heading.data(),
                                                       static_cast<qsizetype>(tips_of_the_day::heading.size())),
                                   frame);
  QFont bold = heading->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 3);
  heading->setFont(bold);
  inner->addWidget(heading);
  text_->setObjectName(QStringLiteral("tip"));
  text_->setWordWrap(true);
  text_->setMinimumSize(360, 120);
  text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  text_->setText(QString::fromStdString(tips_->text()));
  inner->addWidget(text_);
  layout->addWidget(frame);
  show_at_start_->setObjectName(QStringLiteral("show_at_start"));
  show_at_start_->setChecked(tips_->show_at_start());
  auto* const row = new QHBoxLayout;
  row->addWidget(show_at_start_);
  row->addStretch();
  // next_tip() moves the position and text() then reads the tip there, so the order matters. The
  // button is disabled when there is no tips file to step through.
  add_dialog_button(*this, *row, QStringLiteral("&Next Tip"), "next", [this] {
    tips_->next_tip();
    text_->setText(QString::fromStdString(tips_->text()));
  })->setEnabled(tips_->has_file());
  add_dialog_button(*this, *row, QStringLiteral("&Close"), "close", [this] { accept(); })->setDefault(true);
  layout->addLayout(row);
}

// The check box is read here and nowhere else, so ticking it has no effect until the dialog is
// accepted.
void CTipsDlgQJ::accept() {
  tips_->close(show_at_start_->isChecked());
  QDialog::accept();
}
