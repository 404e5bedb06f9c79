/*
 * Draws a combo box from three state flags and completes typed text in its line edit. The mouse,
 * focus and popup handlers change a flag, ask for a repaint and hand over to QComboBox; paintEvent
 * then turns the flags into one look through current_look. Typing takes another path: eventFilter
 * notes whether a key press delivered to the line edit erases, and complete, run by textEdited,
 * reads and clears that note.
 */
#include "ui/controls/hflat_combo_box.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// The second pair of lines is drawn last, so the top right and bottom left corner pixels take the
// bottom_right colour.
void draw_3d_rect(QPainter& painter, const QRect& r, const QColor& top_left, const QColor& bottom_right) {
  painter.setPen(top_left);
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(bottom_right);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

HFlatComboBox::HFlatComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // The combo completes typed text itself, selecting the item it completes to.
  setCompleter(nullptr);
  lineEdit()->installEventFilter(this);
  // textEdited is emitted for the user's edits and not for setText, so the text that complete sets
  // does not start another completion.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) { complete(typed); });
}

HFlatComboBox::look HFlatComboBox::current_look() const {
  // Pressed wins over the other two looks, whatever the hover and focus flags say.
  if (button_down_) return look::pressed;
  return hovered_ || focused_ ? look::lit : look::normal;
}

void HFlatComboBox::showPopup() {
  // Emitted before the list opens, so a directly connected slot runs while it is still closed.
  emit droppedDown();
  QComboBox::showPopup();
}

void HFlatComboBox::hidePopup() {
  QComboBox::hidePopup();
  // The release that ends a click on the list goes to the list, not here.
  button_down_ = false;
  update();
  emit closedUp();
}

void HFlatComboBox::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QComboBox::enterEvent(event);
}

void HFlatComboBox::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QComboBox::leaveEvent(event);
}

void HFlatComboBox::focusInEvent(QFocusEvent* event) {
  focused_ = true;
  update();
  QComboBox::focusInEvent(event);
}

void HFlatComboBox::focusOutEvent(QFocusEvent* event) {
  focused_ = false;
  update();
  QComboBox::focusOutEvent(event);
}

void HFlatComboBox::mousePressEvent(QMouseEvent* event) {
  button_down_ = true;
  update();
  QComboBox::mousePressEvent(event);
}

void HFlatComboBox::mouseReleaseEvent(QMouseEvent* event) {
  button_down_ = false;
  update();
  QComboBox::mouseReleaseEvent(event);
}

bool HFlatComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Each key press seen here overwrites the note, so a Backspace that changed nothing does not
    // hold back the completion of the next letter.
    erasing_ = key == Qt::Key_Backspace || key == Qt::Key_Delete;
  }
  return QComboBox::eventFilter(watched, event);
}

void HFlatComboBox::complete(const QString& typed) {
  // Read and cleared ahead of the early returns, so the note counts for one edit only.
  const bool erasing = erasing_;
  erasing_ = false;
  if (!auto_complete_ || erasing || typed.isEmpty()) return;
  QLineEdit& edit = *lineEdit();
  // The cursor and selection are taken before setCurrentIndex and setText, since both can replace
  // the text and move the cursor.
  const int old_start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
  const int old_end = edit.hasSelectedText() ? old_start + static_cast<int>(edit.selectedText().size()) : old_start;
  const int found = findText(typed, Qt::MatchStartsWith);
  if (found < 0) return;
  setCurrentIndex(found);
  const QString item = itemText(found);
  edit.setText(item);
  // With "Ar" typed and "Arial" found, old_end is 2 and the 3 characters from position 2 are
  // selected. When an "r" is put into "Aial" the cursor is at 2 of 5, so the other branch leaves
  // it there.
  if (old_end >= typed.size()) {
    // Typed at the end: the rest of the item is selected, so the next key replaces it.
    edit.setSelection(static_cast<int>(typed.size()), static_cast<int>(item.size() - typed.size()));
  } else {
    edit.setSelection(old_start, old_end - old_start);
  }
}

void HFlatComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The style draws no frame of its own; the frames are drawn by hand below.
  option.frame = false;
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);

  const QColor light = palette().color(QPalette::Light);
  const QColor dark = palette().color(QPalette::Dark);
  const QColor face = palette().color(QPalette::Button);
  const look shown = current_look();
  const QRect outer = rect();
  if (shown == look::normal) {
    draw_3d_rect(painter, outer, face, face);
  } else {
    draw_3d_rect(painter, outer, dark, light);
  }
  const QRect inner = outer.adjusted(1, 1, -1, -1);
  const QColor inside = isEnabled() ? face : light;
  draw_3d_rect(painter, inner, inside, inside);

  const int button_width =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).width();
  // In a 100 by 20 combo with a 16 pixel arrow, the rectangle after the next adjustment covers x
  // 83 to 97 and y 1 to 18. The later adjustment for an enabled combo stretches it to y 0 to 19,
  // the full height.
  QRect button(inner.right() - button_width + 1, inner.top(), button_width, inner.height() + 1);
  button.adjust(0, 0, -1, -1);
  // Two nested frames in the face colour flatten the button's edge before the look is drawn on it.
  draw_3d_rect(painter, button, face, face);
  draw_3d_rect(painter, button.adjusted(1, 1, -1, -1), face, face);
  if (!isEnabled()) return;
  button.adjust(0, -1, 0, 1);
  switch (shown) {
    case look::normal:
      draw_3d_rect(painter, button, light, light);
      draw_3d_rect(painter, button.adjusted(-1, 0, 0, 0), light, light);
      break;
    case look::lit: draw_3d_rect(painter, button, light, dark); break;
    // Shifted by one pixel and with the colours swapped, the button looks sunken.
    case look::pressed: draw_3d_rect(painter, button.translated(1, 1), dark, light); break;
  }
}
