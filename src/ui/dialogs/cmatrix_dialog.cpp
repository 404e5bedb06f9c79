/*
 * Edits a matrix's size, alignments and rules, with a picture in which the rules are set by mouse.
 * The dialog owns one matrix_settings, and the picture works on that same object, so a typed size
 * or a click in the picture shows up at the next repaint. Mouse events go to the view's editor_,
 * which decides whether anything changed; paintEvent then redraws everything from the settings.
 * Edits are stored at once, with accept adding only the same-width box.
 */
#include "ui/dialogs/cmatrix_dialog.h"

#include <span>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int picture_size = 179;

// Style 0 and unknown numbers give a solid line.
Qt::PenStyle pen_style(std::int32_t style) {
  switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

// The order is part of the data: an entry's index is both its button id and the value stored in
// the settings, so "Bottom" is stored as 2. Reordering the names would change the meaning of
// stored values.
constexpr const char* row_alignments[] = {"Baseline", "Top", "Bottom"};
constexpr const char* column_alignments[] = {"Left", "Center", "Right", "At =", "At = (from the sign)", "At .", "At ,"};

}  // namespace

// Holds on to the caller's settings, which must outlive the view.
CMatrixView::CMatrixView(QWidget* parent, matrix_settings& settings)
    : QWidget(parent), settings_(settings), editor_(settings) {
  setFixedSize(picture_size, picture_size);
  setObjectName(QStringLiteral("picture"));
}

void CMatrixView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // A size without a layout leaves just the white background.
  const std::optional<matrix_layout> layout = compute_matrix_layout(settings_.columns, settings_.rows);
  if (!layout) return;
  const std::int32_t columns = settings_.columns;
  const std::int32_t rows = settings_.rows;
  // The guide lines through gaps without a rule.
  painter.setPen(QColor(200, 200, 200));
  // Only gaps between rows get a guide line, so three rows have two. A gap whose rule counts is
  // skipped, as its line is drawn further down.
  for (std::int32_t i = 0; i + 1 < rows; ++i) {
    if (rule_counts(settings_.row_rules[static_cast<std::size_t>(i)], columns)) continue;
    const matrix_strip strip = row_line_strip(*layout, columns, i);
    const int y = (strip.top + strip.bottom) / 2;
    painter.drawLine(strip.left, y, strip.right - 1, y);
  }
  for (std::int32_t j = 0; j + 1 < columns; ++j) {
    if (rule_counts(settings_.column_rules[static_cast<std::size_t>(j)], rows)) continue;
    const matrix_strip strip = column_line_strip(*layout, rows, j);
    const int x = (strip.left + strip.right) / 2;
    painter.drawLine(x, strip.top, x, strip.bottom - 1);
  }
  for (std::int32_t c = 0; c < columns; ++c) {
    for (std::int32_t r = 0; r < rows; ++r) {
      // Cells repeat every cell width plus gap. With a left edge of 10, a width of 20 and a gap of
      // 6, column 2 starts at 10 + 2 * 26 = 62.
      const QRect cell(layout->grid_left + c * (layout->cell_width + layout->column_gap),
                       layout->grid_top + r * (layout->cell_height + layout->row_gap), layout->cell_width,
                       layout->cell_height);
      painter.fillRect(cell, QColor(198, 198, 198));
      painter.setPen(Qt::black);
      // A one-pixel pen draws the right and bottom edges one pixel outside the given rectangle, so
      // it is shrunk by one to keep the border on the cell.
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
  }
  // Each run from half a gap before its first cell to half a gap after its last.
  for (std::int32_t i = 0; i < rows; ++i) {
    // Unlike the guide lines, this loop goes on to i = rows - 1, so a rule stored for the last row
    // is drawn too.
    const matrix_rule& rule = settings_.row_rules[static_cast<std::size_t>(i)];
    const matrix_strip strip = row_line_strip(*layout, columns, i);
    const int y = (strip.top + strip.bottom) / 2;
    const int span = layout->cell_width + layout->column_gap;
    painter.setPen(QPen(Qt::black, 1, pen_style(rule.style)));
    // With a left edge of 10, a width of 20 and a gap of 6, a run over columns 1 to 2 goes from 10
    // + 26 - 3 = 33 to 10 + 52 + 20 + 3 = 85.
    for (const matrix_run& run : runs_within(rule, columns)) {
      painter.drawLine(layout->grid_left + run.first * span - layout->column_gap / 2, y,
                       layout->grid_left + run.last * span + layout->cell_width + layout->column_gap / 2, y);
    }
  }
  for (std::int32_t j = 0; j < columns; ++j) {
    const matrix_rule& rule = settings_.column_rules[static_cast<std::size_t>(j)];
    const matrix_strip strip = column_line_strip(*layout, rows, j);
    const int x = (strip.left + strip.right) / 2;
    const int span = layout->cell_height + layout->row_gap;
    painter.setPen(QPen(Qt::black, 1, pen_style(rule.style)));
    for (const matrix_run& run : runs_within(rule, rows)) {
      painter.drawLine(x, layout->grid_top + run.first * span - layout->row_gap / 2, x,
                       layout->grid_top + run.last * span + layout->cell_height + layout->row_gap / 2);
    }
  }
}

// The right and left buttons have separate actions in the editor; other buttons change nothing. A
// press that changes nothing is passed on to the base class.
void CMatrixView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const bool changed = event->button() == Qt::RightButton ? editor_.right_down(at.x(), at.y())
                                                          : event->button() == Qt::LeftButton && editor_.left_down(at.x(), at.y());
  if (changed) {
    update();
    return;
  }
  QWidget::mousePressEvent(event);
}

// The view does not turn on mouse tracking, so moves arrive only while a button is held, that is,
// during a drag.
void CMatrixView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (editor_.move(at.x(), at.y())) update();
}

void CMatrixView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) editor_.left_up();
}

// Works on a copy of start, so the caller's settings stay as they were. settings_ must be
// constructed before picture_, which is handed a reference to it.
CMatrixDialog::CMatrixDialog(QWidget* parent, const matrix_settings& start)
    : QDialog(parent), settings_(start), columns_(new QLineEdit(this)), rows_(new QLineEdit(this)),
      row_alignment_(new QButtonGroup(this)), column_alignment_(new QButtonGroup(this)),
      same_width_(new QCheckBox(QStringLiteral("Same width for Columns"), this)),
      picture_(new CMatrixView(this, settings_)) {
  setWindowTitle(QStringLiteral("Matrix"));
  auto* const layout = new QHBoxLayout(this);
  auto* const left = new QVBoxLayout;
  layout->addLayout(left);
  auto* const sizes = new QFormLayout;
  left->addLayout(sizes);
  columns_->setObjectName(QStringLiteral("columns"));
  rows_->setObjectName(QStringLiteral("rows"));
  // The validator limits typing to whole numbers from -999 to 999, which keeps toInt within range.
  // It still lets through an empty box and a lone minus sign, which size_edited handles.
  for (QLineEdit* const box : {columns_, rows_}) box->setValidator(new QIntValidator(-999, 999, box));
  columns_->setText(QString::number(settings_.columns));
  rows_->setText(QString::number(settings_.rows));
  sizes->addRow(QStringLiteral("Column:"), columns_);
  sizes->addRow(QStringLiteral("Row :"), rows_);
  // textEdited reports only the user's typing, so the corrected text that size_edited sets does
  // not call it again.
  connect(columns_, &QLineEdit::textEdited, this, [this] { size_edited(columns_, settings_.columns); });
  connect(rows_, &QLineEdit::textEdited, this, [this] { size_edited(rows_, settings_.rows); });
  const auto radio_group = [&](const QString& title, QButtonGroup* group, std::span<const char* const> names,
                               std::int32_t& value) {
    auto* const box = new QGroupBox(title, this);
    auto* const column = new QVBoxLayout(box);
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto* const button = new QRadioButton(QString::fromLatin1(names[i]), box);
      group->addButton(button, static_cast<int>(i));
      column->addWidget(button);
      // A stored value outside the list leaves the whole group unchecked, and the setting keeps
      // that value until a button is clicked.
      button->setChecked(static_cast<std::int32_t>(i) == value);
    }
    // value refers to a field of settings_, so the reference stays valid after the constructor
    // ends. Passing a local variable to radio_group would leave it dangling.
    connect(group, &QButtonGroup::idClicked, this, [&value](int id) { value = id; });
    left->addWidget(box);
  };
  radio_group(QStringLiteral("Row Alignment"), row_alignment_, row_alignments, settings_.row_alignment);
  radio_group(QStringLiteral("Column Alignment"), column_alignment_, column_alignments, settings_.column_alignment);
  same_width_->setChecked(settings_.same_width);
  // The user cannot change this box, so accept hands back the value the dialog started with.
  same_width_->setEnabled(false);
  left->addWidget(same_width_);
  auto* const right = new QVBoxLayout;
  layout->addLayout(right);
  right->addWidget(picture_);
  right->addStretch();
  auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
  right->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CMatrixDialog::size_edited(QLineEdit* box, std::int32_t& count) {
  // An empty box or a lone minus sign is a number still being typed. The count and the picture
  // keep their last value until a digit follows.
  if (box->text().isEmpty() || box->text() == QStringLiteral("-")) return;
  const matrix_dimension_check checked = check_matrix_dimension(box->text().toInt());
  if (checked.refused) {
    QMessageBox::information(this, QStringLiteral("Matrix"), QString::fromLatin1(matrix_dimension_message.data(),
                                                                                 static_cast<qsizetype>(matrix_dimension_message.size())));
  }
  // The text is replaced only when the check gave another number, since setText moves the cursor
  // to the end and would disturb typing of accepted values.
  if (checked.value != box->text().toInt()) box->setText(QString::number(checked.value));
  count = checked.value;
  picture_->update();
}

// Sizes, alignments and rules are already in settings_ by now. They are there after Cancel as
// well, so the settings should be taken over only when the dialog was accepted.
void CMatrixDialog::accept() {
  settings_.same_width = same_width_->isChecked();
  QDialog::accept();
}
