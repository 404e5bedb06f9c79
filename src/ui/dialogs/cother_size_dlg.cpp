/*
 * Keeps a size box and a unit list in step with a model that holds the text, the unit and the
 * result. Typing goes to the model, which may ask for its own text to be shown instead; picking a
 * unit makes the box take the model's text again; and an event filter reports when the box loses
 * focus.
 */
#include "ui/dialogs/cother_size_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/bars/size_bar_fields.h"

COtherSizeDlg::COtherSizeDlg(QWidget* parent, ceqn_editor* editor)
    : QDialog(parent), model_(editor), size_(new QLineEdit(this)), units_(new QComboBox(this)) {
  setWindowTitle(QStringLiteral("Other Size"));
  size_->setObjectName(QStringLiteral("size"));
  units_->setObjectName(QStringLiteral("unit"));
  size_->setText(QString::fromStdString(model_.text()));
  for (const size_bar_unit& entry : size_bar_units) {
    units_->addItem(QString::fromLatin1(entry.text.data(), static_cast<qsizetype>(entry.text.size())));
  }
  // Rows were added in the order of size_bar_units, so the model's unit index is the row number.
  // The unit signal is connected further down, so this first choice does not reach choose_unit().
  units_->setCurrentIndex(model_.unit_index());
  auto* const layout = new QVBoxLayout(this);
  auto* const grid = new QGridLayout;
  auto* const label = new QLabel(QStringLiteral("&Size:"), this);
  label->setBuddy(size_);
  grid->addWidget(label, 0, 0);
  grid->addWidget(size_, 0, 1);
  grid->addWidget(units_, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("(1.0 ~ 127.0 pt)"), this), 1, 1, 1, 2);
  layout->addLayout(grid);
  auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // textEdited, not textChanged: the model's own rewrites of the box are not read again.
  connect(size_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (model_.edit(text.toStdString())) size_->setText(QString::fromStdString(model_.text()));
  });
  connect(units_, &QComboBox::currentIndexChanged, this, [this](int index) {
    model_.choose_unit(index);
    size_->setText(QString::fromStdString(model_.text()));
  });
  size_->installEventFilter(this);
  size_->selectAll();
}

// The box loses the focus as it goes with the dialog: the model must not hear of it by then.
COtherSizeDlg::~COtherSizeDlg() { size_->removeEventFilter(this); }

bool COtherSizeDlg::eventFilter(QObject* watched, QEvent* event) {
  // The filter only listens: the base class result is returned, so the box still handles its own
  // loss of focus.
  if (watched == size_ && event->type() == QEvent::FocusOut) model_.leave_box();
  return QDialog::eventFilter(watched, event);
}
