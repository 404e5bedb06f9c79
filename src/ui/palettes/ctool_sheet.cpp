/*
 * Shows one palette group as a single sheet of artwork and turns mouse gestures on it into
 * inserted items, user items or drags. The base class keeps the group, the press and the hover,
 * and asks the derived class for scale code, origin, cell rectangles and hit tests. SetGroup has
 * to come before sizing, because the grid and the sheet size follow from the kind, the group and
 * the item count. The popup is sized anew each time it is shown, the float when it is built and on
 * UpdateScale.
 */
#include "ui/palettes/ctool_sheet.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "app/palettes/palette_art.h"
#include "app/palettes/palette_item.h"
#include "app/palettes/palette_key_labels.h"
#include "app/palettes/palette_popup.h"
#include "ui/palettes/palette_art_cache.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/qt_geometry.h"

namespace {

// The bottom-right colour is drawn second, so it wins the two corners both colours share,
// bottom-left and top-right.
void draw_frame(QPainter& painter, const QRect& rect, const QColor& top_left, const QColor& bottom_right) {
  painter.setPen(top_left);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  painter.setPen(bottom_right);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace

void draw_raised_frame(QPainter& painter, const QRect& rect, const QPalette& colours) {
  draw_frame(painter, rect, colours.color(QPalette::Light), colours.color(QPalette::Dark));
}

void draw_sunken_frame(QPainter& painter, const QRect& rect, const QPalette& colours) {
  draw_frame(painter, rect, colours.color(QPalette::Dark), colours.color(QPalette::Light));
}

// Mouse tracking delivers moves without a button down, which the hover frame needs. The opaque
// attribute spares Qt the background erase and relies on paintEvent filling the whole rectangle.
CToolSheet::CToolSheet(palette_host& host, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), host_(host) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// The length of supported_ also serves as the item count. Hover and pressed cell are dropped
// because they index the old group's cells. Nothing is resized or repainted here, so callers do
// that next, as ShowAt and the CToolFloat constructor do.
void CToolSheet::SetGroup(int kind, int group) {
  kind_ = kind;
  group_ = group;
  supported_ = palette_supported_items(kind, group);
  hover_.reset();
  pressed_cell_.reset();
}

bool CToolSheet::supports(int item) const {
  return item >= 0 && item < item_count() && supported_[static_cast<std::size_t>(item)];
}

palette_size CToolSheet::sheet_size() const {
  return scaled_palette::sheet_size(grid(), palette_sheet_columns(item_count()), palette_sheet_rows(item_count()));
}

sheet_grid CToolSheet::grid() const { return grid_of_group(code(), kind_, group_); }

const QPixmap& CToolSheet::sheet() const {
  return host_.art().sheet(kind_, group_, code(), art_ratio(devicePixelRatioF()));
}

void CToolSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  draw_raised_frame(painter, rect().adjusted(0, 0, -1, -1), palette());
  painter.drawPixmap(sheet_origin(), sheet());
  // A cell both hovered and pressed gets the sunken frame alone.
  if (hover_ && hover_ != pressed_cell_) draw_raised_frame(painter, to_qrect(CellRect(*hover_)), palette());
  if (pressed_cell_) draw_sunken_frame(painter, to_qrect(CellRect(*pressed_cell_)), palette());
}

// A press counts even where it hits no cell, since the release decides which item is meant.
void CToolSheet::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  press_point_ = event->position().toPoint();
  host_.focus_view();
  pressed_cell_ = HitTest(press_point_);
  update();
}

void CToolSheet::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const std::optional<int> cell = HitTest(point);
  // Off the cells the last hover stays until the pointer reaches another cell or leaves the
  // widget.
  if (!cell) return;
  // The distance is across plus down: with a drag distance of 10, moving 6 right and 4 down starts
  // the drag. It carries the cell under the pointer now, not the one pressed.
  if (pressed_ && (point - press_point_).manhattanLength() >= QApplication::startDragDistance()) {
    pressed_cell_.reset();
    hover_.reset();
    update();
    // Cleared before the drag, which blocks until the drop, so that a later release is not taken
    // for a click.
    pressed_ = false;
    StartItemDrag(*cell);
    return;
  }
  if (cell != hover_) {
    hover_ = cell;
    update();
  }
}

// The cell under the release is used, so pressing one item and releasing on another picks the
// second. Without a live press, as after a drag, nothing is inserted.
void CToolSheet::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool was_pressed = pressed_;
  pressed_ = false;
  pressed_cell_.reset();
  update();
  const std::optional<int> cell = HitTest(event->position().toPoint());
  if (!was_pressed || !cell) return;
  const palette_item item{kind_, group_, *cell};
  // The sheets close first: while one is open, Esc and clicks anywhere go to closing it, and a
  // dialog the item's command opens would lose its first Esc to that.
  host_.clear_palette_hover(hover_all);
  if ((event->modifiers() & Qt::AltModifier) != 0) {
    host_.add_user_item(item);
  } else {
    host_.insert_item(item);
  }
}

void CToolSheet::leaveEvent(QEvent*) {
  if (!hover_) return;
  hover_.reset();
  update();
}

// Returns only when the drag has ended, with true whatever its outcome. The drag object owns the
// mime data.
bool CToolSheet::StartItemDrag(int item) {
  auto* const data = new QMimeData;
  const std::string record = pack_palette_item({kind_, group_, item});
  // Both lengths are passed explicitly, as the type name is a string view and the record may hold
  // zero bytes.
  data->setData(QString::fromLatin1(mime_palette_item.data(), static_cast<int>(mime_palette_item.size())),
                QByteArray(record.data(), static_cast<int>(record.size())));
  auto* const drag = new QDrag(this);
  drag->setMimeData(data);
  // Clipped to the widget, so the drag picture shows just the visible part of the cell, held at
  // its centre.
  const QRect cell = to_qrect(CellRect(item)).intersected(rect());
  if (!cell.isEmpty()) {
    drag->setPixmap(grab(cell));
    drag->setHotSpot(QPoint(cell.width() / 2, cell.height() / 2));
  }
  drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
  return true;
}

// The window flag and the attribute together keep keyboard focus where it was while the popup is
// open.
CToolPopup::CToolPopup(palette_host& host, QWidget* owner)
    : CToolSheet(host, owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
}

int CToolPopup::code() const { return PaletteScale::Instance().Code(PaletteScale::list); }

// Takes the labels off, so DrawKeyLabels has to follow this call, not precede it. The size is
// settled first because the position depends on it.
void CToolPopup::ShowAt(const myrect& button) {
  key_labels_ = false;
  const palette_size size = scaled_palette::popup_size(sheet_size());
  setFixedSize(size.cx, size.cy);
  const QScreen* screen = QGuiApplication::screenAt(QPoint(button.left, button.top));
  // A button corner that lies on no screen falls back to the popup's own screen.
  if (screen == nullptr) screen = this->screen();
  const QRect area = screen->availableGeometry();
  // QRect's right and bottom are the last pixels inside, so one is added for an exclusive edge: an
  // area 1920 wide from 0 has right() 1919 and passes 1920.
  const mypoint at = popup_origin(button, size, {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
  move(at.x, at.y);
  show();
  raise();
  update();
}

void CToolPopup::DrawKeyLabels() {
  key_labels_ = true;
  update();
}

void CToolPopup::paintEvent(QPaintEvent* event) {
  CToolSheet::paintEvent(event);
  if (!key_labels_) return;
  QPainter painter(this);
  const std::vector<myrect> labels = popup_key_label_rects(grid(), sheet_size());
  // There must be no more rectangles than letters in popup_key_labels. The rectangles are relative
  // to the sheet, so one at 0, 0 lands at 3, 2 in the popup.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    draw_key_label(painter, to_qrect(labels[i]).translated(sheet_origin()), QChar::fromLatin1(popup_key_labels[i]),
                   metrics_of_code(code()).factor);
  }
}

myrect CToolPopup::CellRect(int item) const { return scaled_palette::popup_cell_rect(grid(), sheet_size(), item); }

std::optional<int> CToolPopup::HitTest(QPoint point) const {
  const std::optional<int> item = scaled_palette::popup_hit_test(grid(), sheet_size(), point.x(), point.y());
  // An empty cell (past the last item, or an item the editor does not support) is a miss.
  if (item && !supports(*item)) return std::nullopt;
  return item;
}

// Sizing calls the virtual code(), which already resolves to this class in its own constructor
// body but could not be called from the base constructor.
CToolFloat::CToolFloat(palette_host& host, int kind, int group, QWidget* parent) : CToolSheet(host, parent, {}) {
  SetGroup(kind, group);
  UpdateScale();
}

int CToolFloat::code() const { return PaletteScale::Instance().Code(PaletteScale::window); }

QSize CToolFloat::NaturalSize() const {
  const palette_size size = sheet_size();
  return {size.cx, size.cy};
}

void CToolFloat::UpdateScale() {
  setFixedSize(NaturalSize());
  update();
}

myrect CToolFloat::CellRect(int item) const { return scaled_palette::float_cell_rect(grid(), sheet_size(), item); }

std::optional<int> CToolFloat::HitTest(QPoint point) const {
  const std::optional<int> item = scaled_palette::float_hit_test(grid(), sheet_size(), point.x(), point.y());
  // As in the popup, an unsupported cell is a miss, so it gets no hover and starts no drag.
  if (item && !supports(*item)) return std::nullopt;
  return item;
}

void draw_key_label(QPainter& painter, const QRect& rect, QChar letter, double factor) {
  QFont font(QStringLiteral("Arial"));
  // At least one point, since Qt rejects a font size of zero or less.
  font.setPointSize(std::max(key_label_points(factor), 1));
  painter.save();
  painter.setFont(font);
  // The yellow box fits the letter and is cut to the cell, so a large letter cannot colour the
  // neighbours.
  const QRect box = painter.fontMetrics().boundingRect(rect, Qt::AlignRight | Qt::AlignBottom, QString(letter)) & rect;
  painter.fillRect(box, QColor(255, 222, 0));
  painter.setPen(Qt::black);
  painter.drawText(rect, Qt::AlignRight | Qt::AlignBottom, QString(letter));
  painter.restore();
}
