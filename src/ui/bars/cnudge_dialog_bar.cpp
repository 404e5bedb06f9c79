/*
 * Draws the nudge pad, turns mouse presses on it into region numbers and applies those to the
 * active document's editor. A press released over its button leaves the pad as regionPressed and
 * reaches press(), which steps the offset or zeroes it; Apply sends the two typed fields to
 * set_nudge instead. Both paths then refresh the document and call UpdateValues, so the fields
 * show what the editor holds rather than what was asked for. The active child is looked up on each
 * action, and without one press() and apply() do nothing.
 */
#include "ui/bars/cnudge_dialog_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/document/cvelmorant_doc.h"
#include "app/bars/nudge_pad.h"
#include "core/mypoint.h"
#include "model/tree/ceq.h"
#include "ui/frames/cchild_frame.h"
#include "ui/view/cvelmorant_view.h"

namespace {

// The shape of a button, drawn from the same corners the hit test uses.
QPainterPath button_path(int region) {
  QPainterPath path;
  // A region without arrow corners is drawn as the ellipse that fits the reset box.
  if (const std::optional<std::array<nudge_corner, 6>> corners = nudge_arrow_corners(region)) {
    QPolygonF polygon;
    for (const nudge_corner corner : *corners) polygon << QPointF(corner.x, corner.y);
    path.addPolygon(polygon);
    path.closeSubpath();
  } else {
    const auto [left, top, right, bottom] = nudge_reset_box;
    // QRectF takes a width and a height, so the right and bottom edges are turned into
    // differences.
    path.addEllipse(QRectF(left, top, right - left, bottom - top));
  }
  return path;
}

}  // namespace

CNudgeButtonsItem::CNudgeButtonsItem(QWidget* parent) : QWidget(parent) {
  setMinimumSize(nudge_pad_width, nudge_pad_height);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// With the size hint of 60 x 62 and the 59 x 60 picture this gives (0, 1): half of the spare
// space, rounded down.
QPoint CNudgeButtonsItem::origin() const { return {(width() - nudge_pad_width) >> 1, (height() - nudge_pad_height) >> 1}; }

// The hit test works in picture coordinates, so the origin is taken off here just as paintEvent
// adds it. Both must use origin(), or clicks would miss the drawn buttons. The result is empty
// between and outside the buttons.
std::optional<int> CNudgeButtonsItem::region_at(QPoint point) const {
  const QPoint inside = point - origin();
  return nudge_region_at(inside.x(), inside.y());
}

void CNudgeButtonsItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(origin());
  const bool enabled = isEnabled();
  for (int region = 0; region < 9; ++region) {
    QColor face = region == nudge_reset_region ? QColor(200, 60, 60) : QColor(96, 112, 150);
    // Grey replaces both face colours, and the outline below is derived from the face, so it
    // follows the state too.
    if (!enabled) face = QColor(200, 200, 200);
    // A pressed button darkens.
    if (pressed_ == region && shown_pressed_) face = face.darker(160);
    painter.setPen(QPen(face.darker(130), 0.8));
    painter.setBrush(face);
    painter.drawPath(button_path(region));
  }
}

void CNudgeButtonsItem::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The button where the press began is kept until release. A press that hits no button leaves
  // this empty, and the move and release handlers then ignore the drag.
  pressed_ = region_at(event->position().toPoint());
  shown_pressed_ = pressed_.has_value();
  update();
}

void CNudgeButtonsItem::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  // pressed_ holds a value here, so a point over no button, which gives an empty result, compares
  // as different.
  const bool over = region_at(event->position().toPoint()) == pressed_;
  // Repaints only when the pointer crosses the button's edge, not on each mouse move.
  if (over == shown_pressed_) return;
  shown_pressed_ = over;
  update();
}

void CNudgeButtonsItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  // The state is copied and reset before the signal goes out, because the connected press() runs
  // inside the emit and should find the pad at rest.
  const int region = *pressed_;
  const bool send = shown_pressed_;
  pressed_.reset();
  shown_pressed_ = false;
  update();
  // Dragging off the button before letting go cancels the press; dragging back on restores it.
  if (send) emit regionPressed(region);
}

CNudgeDialogBar::CNudgeDialogBar(std::function<CChildFrame*()> active_child, QWidget* parent)
    : QDockWidget(QStringLiteral("Nudge"), parent), active_child_(std::move(active_child)) {
  // QMainWindow identifies a dock by its object name when it saves and restores the window layout.
  setObjectName(QStringLiteral("Nudge"));
  auto* const body = new QWidget(this);
  auto* const layout = new QVBoxLayout(body);
  layout->setContentsMargins(3, 3, 3, 3);
  pad_ = new CNudgeButtonsItem(body);
  layout->addWidget(pad_, 0, Qt::AlignHCenter);
  auto* const fields = new QGridLayout;
  horizontal_ = new QLineEdit(body);
  vertical_ = new QLineEdit(body);
  int row = 0;
  for (QLineEdit* const field : {horizontal_, vertical_}) {
    field->setMaxLength(nudge_field_length);
    field->setFixedWidth(44);
    fields->addWidget(new QLabel(row == 0 ? QStringLiteral("\u2194") : QStringLiteral("\u2195"), body), row, 0);
    fields->addWidget(field, row, 1);
    // textEdited reports only the user's edits, so the setText calls in filter and SetValues do
    // not come back here.
    connect(field, &QLineEdit::textEdited, this, [this, field] { filter(*field); });
    ++row;
  }
  layout->addLayout(fields);
  apply_ = new QPushButton(QStringLiteral("Apply"), body);
  layout->addWidget(apply_);
  layout->addStretch(1);
  setWidget(body);
  connect(pad_, &CNudgeButtonsItem::regionPressed, this, [this](int region) { press(region); });
  connect(apply_, &QPushButton::clicked, this, [this] { apply(); });
  SetValues(0, 0);
}

void CNudgeDialogBar::filter(QLineEdit& field) {
  const std::string typed = field.text().toStdString();
  // The filter counts the caret in UTF-8 bytes, while Qt counts UTF-16 units, so the text left of
  // the caret is converted and measured. With one "é" before it, caret 1 becomes 2.
  const std::optional<nudge_field_fix> fix =
      filter_nudge_field(typed, static_cast<std::size_t>(field.text().left(field.cursorPosition()).toStdString().size()));
  if (!fix) return;
  field.setText(QString::fromStdString(fix->text));
  // setText moves the caret to the end, so it has to be placed afterwards.
  field.setCursorPosition(static_cast<int>(fix->caret));
}

void CNudgeDialogBar::press(int region) {
  CChildFrame* const child = active_child_();
  if (child == nullptr) return;
  CVelmorantDoc& document = child->document();
  if (region == nudge_reset_region) {
    document.editor().set_nudge(0, 0);
  } else {
    const nudge_moves moves = nudge_moves_of(region);
    // Only the first count entries of steps are used. The sign alone picks the direction, negative
    // being left or up, and the editor decides how far one step goes.
    for (std::size_t i = 0; i < moves.count; ++i) {
      const nudge_step step = moves.steps[i];
      if (step.dx < 0) document.editor().nudge_left();
      if (step.dx > 0) document.editor().nudge_right();
      if (step.dy < 0) document.editor().nudge_up();
      if (step.dy > 0) document.editor().nudge_down();
    }
  }
  document.Refresh();
  UpdateValues();
}

void CNudgeDialogBar::apply() {
  CChildFrame* const child = active_child_();
  if (child == nullptr) return;
  CVelmorantDoc& document = child->document();
  // Both axes are set together, in 1/32 point: 32 typed in the horizontal field means one point.
  document.editor().set_nudge(static_cast<std::int16_t>(nudge_field_value(horizontal_->text().toStdString())),
                     static_cast<std::int16_t>(nudge_field_value(vertical_->text().toStdString())));
  document.Refresh();
  UpdateValues();
}

void CNudgeDialogBar::UpdateValues() {
  CChildFrame* const child = active_child_();
  if (child == nullptr) {
    EnableControls(false);
    ClearValues();
    return;
  }
  const CVelmorantDoc& document = child->document();
  const bool selection = document.editor().has_selection != 0;
  EnableControls(selection);
  // The offset the selected elements were moved by together; the moving end of a selection
  // made leftwards is no element of it, and a whole selected box moves as the box.
  mypoint shared;
  if (selection && document.editor().selection_nudge(shared)) {
    SetValues(shared.x, shared.y);
    return;
  }
  // Reached without a selection, or when the selection has no shared offset to show; the fields
  // then take the offset of a single node.
  const ceq* const node = selection ? document.editor().sel_end_node : document.editor().caret_node;
  if (node != nullptr) SetValues(node->nudge().x, node->nudge().y);
}

void CNudgeDialogBar::SetValues(int horizontal, int vertical) {
  horizontal_->setText(QString::number(horizontal));
  vertical_->setText(QString::number(vertical));
}

void CNudgeDialogBar::ClearValues() {
  horizontal_->clear();
  vertical_->clear();
}

// Disabled widgets get no mouse input, so the pad cannot send a region while there is nothing to
// move.
void CNudgeDialogBar::EnableControls(bool enable) {
  pad_->setEnabled(enable);
  horizontal_->setEnabled(enable);
  vertical_->setEnabled(enable);
  apply_->setEnabled(enable);
}
