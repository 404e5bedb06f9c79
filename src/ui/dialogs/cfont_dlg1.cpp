/*
 * Offers a face, a style and a size with a live sample. The font_chooser_model decides what is
 * chosen: list clicks and typed text go into it, and show_choices then selects the matching rows
 * and redraws the sample. Feedback loops are avoided in two ways, as row changes made by the
 * program are blocked and the text lines report only what the user types. accept copies the
 * model's answer out, or keeps the dialog open when there is none.
 */
#include "ui/dialogs/cfont_dlg1.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/message_box.h"

namespace {

QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Selects a row, or none, without telling the model.
void select_row(QListWidget& list, std::optional<std::size_t> row) {
  // Without the blocker, setCurrentRow would emit currentRowChanged, and the handler would feed
  // the row back to the model as if the user had picked it.
  const QSignalBlocker blocker(list);
  if (!row) {
    list.clearSelection();
    // Clearing the selection alone keeps the current item. With the current row at -1, a click on
    // that same row counts as a change again and reaches the handler.
    list.setCurrentRow(-1);
    return;
  }
  list.setCurrentRow(static_cast<int>(*row));
  list.scrollToItem(list.currentItem());
}

QListWidget* make_list(QWidget* parent, const char* name) {
  auto* const list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

}  // namespace

// The families are moved into the model, so from here on their names are read from
// model_.families().
CFontDlg1::CFontDlg1(QWidget* parent, std::vector<std::string> families,
                     const command_dialogs::font_request& request)
    : QDialog(parent), model_(std::move(families), request), face_text_(new QLineEdit(this)),
      faces_(make_list(this, "faces")), styles_(make_list(this, "styles")), size_text_(new QLineEdit(this)),
      sizes_(make_list(this, "sizes")), sample_(new QLabel(QStringLiteral("AaBbYyZz"), this)) {
  setWindowTitle(QStringLiteral("Font"));
  face_text_->setObjectName(QStringLiteral("face"));
  size_text_->setObjectName(QStringLiteral("size"));
  sample_->setObjectName(QStringLiteral("sample"));
  // Rows are added in the model's own order, without sorting, because the handlers pass the row
  // number to the model as its index. The same holds for the styles and sizes.
  for (const std::string& family : model_.families()) faces_->addItem(QString::fromStdString(family));
  for (const std::string_view style : font_chooser_model::styles) styles_->addItem(text_of(style));
  for (const int points : font_chooser_model::sizes) sizes_->addItem(QString::number(points));
  if (model_.face()) face_text_->setText(QString::fromStdString(model_.families()[*model_.face()]));
  size_text_->setText(QString::fromStdString(model_.size_text()));

  auto* const layout = new QVBoxLayout(this);
  auto* const grid = new QGridLayout;
  // Each column has its caption in row 0, a text line in row 1 and its list in row 2. Styles have
  // no text line, so their row 1 stays empty.
  const auto add_column = [this, grid](int column, const QString& caption, QWidget* buddy, QWidget* top, QWidget* list) {
    auto* const label = new QLabel(caption, this);
    label->setBuddy(buddy);
    grid->addWidget(label, 0, column);
    if (top != nullptr) grid->addWidget(top, 1, column);
    grid->addWidget(list, 2, column);
  };
  add_column(0, QStringLiteral("&Font:"), face_text_, face_text_, faces_);
  add_column(1, QStringLiteral("Font st&yle:"), styles_, nullptr, styles_);
  add_column(2, QStringLiteral("&Size:"), size_text_, size_text_, sizes_);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 1);
  faces_->setMinimumWidth(200);
  styles_->setMinimumWidth(110);
  sizes_->setMinimumWidth(60);
  // Fits the style list exactly to its rows plus the frame above and below. The row height comes
  // from item 0, so the lists must be filled before this point.
  styles_->setFixedHeight(styles_->sizeHintForRow(0) * static_cast<int>(font_chooser_model::styles.size()) +
                          2 * styles_->frameWidth());
  grid->setAlignment(styles_, Qt::AlignTop);
  // Eight rows of the face and size lists at least; long family names are cut, not scrolled.
  const int list_height = faces_->sizeHintForRow(0) * 8 + 2 * faces_->frameWidth();
  faces_->setMinimumHeight(list_height);
  sizes_->setMinimumHeight(list_height);
  faces_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  faces_->setTextElideMode(Qt::ElideRight);
  layout->addLayout(grid, 1);
  auto* const sample_group = new QGroupBox(QStringLiteral("Sample"), this);
  auto* const sample_layout = new QVBoxLayout(sample_group);
  sample_->setAlignment(Qt::AlignCenter);
  // A large size is cut by the box rather than growing the dialog.
  sample_->setFixedHeight(64);
  sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  sample_layout->addWidget(sample_);
  layout->addWidget(sample_group);
  auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // A row of -1 means no current item and must not reach the cast, where it would become a huge
  // index. The setText call does not emit textEdited, so the picked face is not sent to the model
  // a second time as typed text.
  connect(faces_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    model_.choose_face(static_cast<std::size_t>(row));
    face_text_->setText(faces_->item(row)->text());
    show_choices();
  });
  // The text line is not rewritten here or in show_choices, so the cursor stays where the user is
  // typing.
  connect(face_text_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.type_face(text.toStdString());
    show_choices();
  });
  connect(styles_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    model_.choose_style(static_cast<std::size_t>(row));
    show_choices();
  });
  connect(sizes_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    model_.choose_size(static_cast<std::size_t>(row));
    size_text_->setText(QString::fromStdString(model_.size_text()));
    show_choices();
  });
  connect(size_text_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.type_size(text.toStdString());
    show_choices();
  });
  show_choices();
}

// Selects the model's rows and rebuilds the sample font from the dialog's font each time, so a
// choice that has been dropped leaves no trace in the sample.
void CFontDlg1::show_choices() {
  select_row(*faces_, model_.face());
  select_row(*styles_, model_.style());
  select_row(*sizes_, model_.size_entry());
  // Parts without a choice show as the dialog's own font has them.
  QFont font = this->font();
  if (model_.face()) font.setFamily(QString::fromStdString(model_.families()[*model_.face()]));
  if (const std::optional<std::size_t> style = model_.style()) {
    // The style's row number holds both traits: odd rows are italic, rows from 2 up are bold. Row
    // 1 is italic only, row 2 bold only, and row 3 both.
    font.setItalic((*style & 1) != 0);
    font.setBold(*style >= 2);
  }
  // While the model has no valid answer, for example in the middle of typing, the sample keeps the
  // default size.
  if (const std::optional<command_dialogs::font_answer> answer = model_.answer(); answer && answer->size_chosen) {
    font.setPointSize(answer->points);
  }
  sample_->setFont(font);
}

// Without an answer from the model the dialog stays open, with the size text selected for
// retyping. answer_ is set only on success, so it is meaningful only after OK.
void CFontDlg1::accept() {
  const std::optional<command_dialogs::font_answer> answer = model_.answer();
  if (!answer) {
    platform::show_message_box(font_chooser_model::size_message);
    size_text_->setFocus();
    size_text_->selectAll();
    return;
  }
  answer_ = *answer;
  QDialog::accept();
}
