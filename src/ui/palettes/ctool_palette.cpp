/*
 * Shows a row of palette group buttons, opens a group's popup and tears groups off into the host.
 * Mouse handlers translate a position to a group with ButtonAt and pass it to protocol_, which
 * holds the open and the hovered group. show_open_group then brings the popup and the event filter
 * into line with that state, so it must follow a change of the open group. Key labels are separate
 * state that is drawn on top.
 */
#include "ui/palettes/ctool_palette.h"

#include <cstdint>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/palettes/palette_category.h"
#include "app/palettes/palette_key_labels.h"
#include "ui/palettes/palette_art_cache.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/qt_geometry.h"

CToolPalette::CToolPalette(palette_host& host, int kind, QWidget* parent)
    : QWidget(parent), host_(host), kind_(kind), popup_(host, this) {
  setMouseTracking(true);
  ReloadForScale();
}

QSize CToolPalette::NaturalSize() const {
  const palette_size size = scaled_palette::natural_size(PaletteScale::Instance().Code(PaletteScale::list));
  return {size.cx, size.cy};
}

void CToolPalette::ReloadForScale() {
  // An open popup was placed against the old button positions, so it closes before the sizes
  // change.
  ClosePopup();
  // The row may be cut at the right on a narrow window; its height never is.
  setFixedHeight(NaturalSize().height());
  // Room for one cell and 8 more pixels: a cell 24 wide gives 32.
  setMinimumWidth(metrics_of_code(PaletteScale::Instance().Code(PaletteScale::list)).cell_width + 8);
  updateGeometry();
  update();
}

QSize CToolPalette::sizeHint() const { return NaturalSize(); }

myrect CToolPalette::ButtonRect(int group) const {
  return scaled_palette::button_rect(PaletteScale::Instance().Code(PaletteScale::list), group, height());
}

std::optional<int> CToolPalette::ButtonAt(QPoint point) const {
  for (int group = 0; group < palette_group_count; ++group) {
    const myrect r = ButtonRect(group);
    // Right and bottom edges are exclusive, so a point on the border of two adjoining buttons
    // belongs to one of them.
    if (point.x() >= r.left && point.x() < r.right && point.y() >= r.top && point.y() < r.bottom) return group;
  }
  return std::nullopt;
}

void CToolPalette::ClosePopup() {
  protocol_.close();
  show_open_group();
}

void CToolPalette::DrawTemplateKeyLabels() {
  key_labels_ = template_key_labels;
  update();
}

void CToolPalette::DrawSymbolKeyLabels() {
  key_labels_ = symbol_key_labels;
  update();
}

void CToolPalette::HideKeyLabels() {
  key_labels_ = {};
  update();
}

bool CToolPalette::OpenGroupWithKeyLabels(QPoint point) {
  if (!protocol_.open_group_at(ButtonAt(point))) return false;
  // Places the popup on the group first; the labels are then drawn for that group.
  show_open_group();
  popup_.DrawKeyLabels();
  return true;
}

void CToolPalette::show_open_group() {
  const std::optional<int> open = protocol_.open_group();
  // Compared with watching_ so that the application-wide filter is installed once on opening and
  // removed once on closing, even when the open group changes in between.
  if (open.has_value() != watching_) {
    watching_ = open.has_value();
    if (watching_) {
      qApp->installEventFilter(this);
    } else {
      qApp->removeEventFilter(this);
    }
  }
  if (!open) {
    popup_.hide();
  } else if (popup_.isHidden() || popup_.group() != *open) {
    const myrect button = ButtonRect(*open);
    popup_.SetGroup(kind_, *open);
    const QPoint top_left = mapToGlobal(QPoint(button.left, button.top));
    // The arguments are left, top, right and bottom in screen coordinates; only the corner is
    // mapped, and the size is added to it.
    popup_.ShowAt({top_left.x(), top_left.y(), top_left.x() + button.width(), top_left.y() + button.height()});
  }
  update();
}

void CToolPalette::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  const int code = PaletteScale::Instance().Code(PaletteScale::list);
  const int ratio = art_ratio(devicePixelRatioF());
  for (int group = 0; group < palette_group_count; ++group) {
    const myrect r = ButtonRect(group);
    // The picture sits one pixel inside the button's corner.
    painter.drawPixmap(r.left + 1, r.top + 1, host_.art().button(kind_, group, code, ratio));
  }
  // An open group takes precedence, so a hovered button gets no raised frame while a popup is
  // open.
  if (const std::optional<int> open = protocol_.open_group()) {
    draw_sunken_frame(painter, to_qrect(ButtonRect(*open)), palette());
  } else if (const std::optional<int> hover = protocol_.hover()) {
    draw_raised_frame(painter, to_qrect(ButtonRect(*hover)), palette());
  }
  const double factor = PaletteScale::Instance().Factor(PaletteScale::list);
  for (std::size_t i = 0; i < key_labels_.size(); ++i) {
    const myrect label = button_key_label_rect(ButtonRect(static_cast<int>(i)), factor);
    draw_key_label(painter, to_qrect(label), QChar::fromLatin1(key_labels_[i]), factor);
  }
}

void CToolPalette::mousePressEvent(QMouseEvent* event) {
  const std::optional<int> button = ButtonAt(event->position().toPoint());
  if (event->button() == Qt::RightButton) {
    right_pressed_ = button;
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // Clears the hover marks of the other palettes by taking this bar's own bit out of the full
  // mask.
  host_.clear_palette_hover(hover_all & ~(kind_ == palette_kind_template ? hover_template_bar : hover_symbol_bar));
  if (button && (event->modifiers() & Qt::ControlModifier) != 0) {
    tear_off(*button);
    return;
  }
  protocol_.press(button, static_cast<std::uint32_t>(event->timestamp()));
  show_open_group();
}

void CToolPalette::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    const std::optional<int> button = ButtonAt(event->position().toPoint());
    // The test of button itself matters: a press and release both outside the buttons would
    // compare equal as empty values.
    if (button && button == right_pressed_) tear_off(*button);
    right_pressed_.reset();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  protocol_.release(static_cast<std::uint32_t>(event->timestamp()));
  show_open_group();
}

void CToolPalette::mouseMoveEvent(QMouseEvent* event) {
  // The old state is kept for comparison, because move() can change the hover and also the open
  // group.
  const std::optional<int> before = protocol_.hover();
  const std::optional<int> open = protocol_.open_group();
  protocol_.move(ButtonAt(event->position().toPoint()));
  if (protocol_.open_group() != open) show_open_group();
  if (protocol_.hover() != before) update();
}

void CToolPalette::leaveEvent(QEvent*) {
  // With a popup open, leaving the bar, perhaps toward the popup, must not disturb the state.
  if (protocol_.open_group()) return;
  protocol_.move(std::nullopt);
  update();
}

bool CToolPalette::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    ClosePopup();
    // Escape is consumed and does not reach the focused widget.
    return true;
  }
  // Runs for the whole application while a group is open. A press elsewhere closes the popup and
  // still reaches its target, since the filter returns false. The popup needs its own ancestor
  // test because Qt's isAncestorOf does not look across windows.
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    const auto* const widget = static_cast<QWidget*>(watched);
    // The palette and its popup decide about their own presses.
    if (widget != this && widget != &popup_ && !isAncestorOf(widget) && !popup_.isAncestorOf(widget)) ClosePopup();
  }
  return false;
}

void CToolPalette::tear_off(int group) {
  const myrect button = ButtonRect(group);
  // The torn-off palette is offered the point just below the button: a bottom edge at 30 gives y =
  // 31, mapped to the screen.
  host_.tear_off(kind_, group, mapToGlobal(QPoint(button.left, button.bottom + 1)));
  host_.clear_palette_hover(hover_all);
}
