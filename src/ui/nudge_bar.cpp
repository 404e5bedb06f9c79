/*
 * Implements the nudge bar: a pad of direction buttons, two number fields and an Apply button that
 * move the selection of the active document. The pad turns mouse events into a region number and
 * emits regionPressed, which reaches press(); the Apply button reaches apply(). Both change the
 * document, refresh it and then call UpdateValues, so the fields show what the document holds and
 * not what was typed. The active child is looked up at the start of these calls, and a null child
 * means there is nothing to act on.
 */
#include "ui/nudge_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/cvelmorant_doc.h"
#include "app/nudge_pad.h"
#include "model/tree/ceq.h"
#include "ui/cchild_frame.h"
#include "ui/cvelmorant_view.h"

namespace {

// The pad's picture, drawn from its hit test so that what shows is exactly what answers.
QImage pad_picture(bool enabled) {
  QImage picture(nudge_pad_width, nudge_pad_height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const QColor face = enabled ? QColor(96, 112, 150) : QColor(190, 190, 190);
  const QColor reset = enabled ? QColor(200, 60, 60) : QColor(210, 210, 210);
  for (int y = 0; y < nudge_pad_height; ++y) {
    for (int x = 0; x < nudge_pad_width; ++x) {
      const std::optional<int> region = nudge_region_at(x, y);
      // Pixels outside the regions keep the white fill.
      if (region) picture.setPixelColor(x, y, *region == nudge_reset_region ? reset : face);
    }
  }
  return picture;
}

}  // namespace

CNudgeButtonsItem::CNudgeButtonsItem(QWidget* parent) : QWidget(parent) {
  setMinimumSize(nudge_pad_width, nudge_pad_height);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Centres the pad in the widget. With 5 spare pixels across, the picture starts at x = 2. Painting
// and hit testing both use this origin, so they stay aligned.
QPoint CNudgeButtonsItem::origin() const { return {(width() - nudge_pad_width) >> 1, (height() - nudge_pad_height) >> 1}; }

std::optional<int> CNudgeButtonsItem::region_at(QPoint point) const {
  const QPoint inside = point - origin();
  return nudge_region_at(inside.x(), inside.y());
}

void CNudgeButtonsItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(origin(), pad_picture(isEnabled()));
  if (!pressed_ || !shown_pressed_) return;
  // The pressed button darkens the picture under it.
  for (int y = 0; y < nudge_pad_height; ++y) {
    for (int x = 0; x < nudge_pad_width; ++x) {
      // pressed_ holds a value here, so pixels without a region do not match it.
      if (nudge_region_at(x, y) == pressed_) painter.fillRect(origin().x() + x, origin().y() + y, 1, 1, QColor(0, 0, 0, 110));
    }
  }
}

void CNudgeButtonsItem::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Empty when the press misses the buttons; the move and release handlers then do nothing.
  pressed_ = region_at(event->position().toPoint());
  shown_pressed_ = pressed_.has_value();
  update();
}

void CNudgeButtonsItem::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  // Dragging off the pressed button shows it released and dragging back shows it pressed again.
  // Other buttons do not react during the drag.
  const bool over = region_at(event->position().toPoint()) == pressed_;
  if (over == shown_pressed_) return;
  shown_pressed_ = over;
  update();
}

void CNudgeButtonsItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  // Both values are taken before the reset, and the signal comes last, so the slots find the pad
  // already back at rest.
  const int region = *pressed_;
  const bool send = shown_pressed_;
  pressed_.reset();
  shown_pressed_ = false;
  update();
  if (send) emit regionPressed(region);
}

CNudgeDialogBar::CNudgeDialogBar(std::function<CChildFrame*()> active_child, QWidget* parent)
    : QDockWidget(QStringLiteral("Nudge"), parent), active_child_(std::move(active_child)) {
  // Qt's saveState and restoreState identify a dock widget by its object name.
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
    // textEdited fires for the user's edits but not for setText, so neither SetValues nor the
    // correction inside filter() calls filter() again. The lambda copies the pointer because the
    // loop variable ends with its pass.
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
  const std::optional<nudge_field_fix> fix =
      filter_nudge_field(typed, static_cast<std::size_t>(field.text().left(field.cursorPosition()).toStdString().size()));
  if (!fix) return;
  field.setText(QString::fromStdString(fix->text));
  // setText moves the cursor to the end, so the caret is placed afterwards.
  field.setCursorPosition(static_cast<int>(fix->caret));
}

void CNudgeDialogBar::press(int region) {
  CChildFrame* const child = active_child_();
  if (child == nullptr) return;
  CVelmorantDoc& document = child->document();
  if (region == nudge_reset_region) {
    document.set_nudge(0, 0);
  } else {
    const nudge_moves moves = nudge_moves_of(region);
    // A region may stand for several steps, and a step may move on both axes: dx = -1 with dy = -1
    // calls nudge_left and nudge_up. Negative dy is up. The refresh waits until the steps are
    // done.
    for (std::size_t i = 0; i < moves.count; ++i) {
      const nudge_step step = moves.steps[i];
      if (step.dx < 0) document.nudge_left();
      if (step.dx > 0) document.nudge_right();
      if (step.dy < 0) document.nudge_up();
      if (step.dy > 0) document.nudge_down();
    }
  }
  document.Refresh();
  UpdateValues();
}

void CNudgeDialogBar::apply() {
  CChildFrame* const child = active_child_();
  if (child == nullptr) return;
  CVelmorantDoc& document = child->document();
  // Sets the nudge to the typed amounts, where press() moves it by steps from its present value.
  document.set_nudge(static_cast<std::int16_t>(nudge_field_value(horizontal_->text().toStdString())),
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
  const bool selection = document.has_selection != 0;
  EnableControls(selection);
  // Without a selection the controls are disabled but still show the nudge at the caret. If the
  // node is null, the fields keep their previous text.
  const ceq* const node = selection ? document.sel_end_node : document.caret_node;
  if (node != nullptr) SetValues(node->nudge.x, node->nudge.y);
}

void CNudgeDialogBar::SetValues(int horizontal, int vertical) {
  horizontal_->setText(QString::number(horizontal));
  vertical_->setText(QString::number(vertical));
}

void CNudgeDialogBar::ClearValues() {
  horizontal_->clear();
  vertical_->clear();
}

void CNudgeDialogBar::EnableControls(bool enable) {
  pad_->setEnabled(enable);
  horizontal_->setEnabled(enable);
  vertical_->setEnabled(enable);
  apply_->setEnabled(enable);
}
