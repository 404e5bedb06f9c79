/*
 * Asks for one line of text in a small dialog with OK and Cancel; the line is returned exactly as
 * typed, without checks, and also after Cancel, so callers must look at the dialog's result first.
 */
#include "ui/dialogs/clocal_input.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

CLocalInput::CLocalInput(QWidget* parent) : QDialog(parent), text_(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("Input local statement"));
  text_->setObjectName(QStringLiteral("text"));
  text_->setMinimumWidth(320);
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  text_->setFocus();
}

QString CLocalInput::text() const { return text_->text(); }
