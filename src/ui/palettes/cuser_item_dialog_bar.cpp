/*
 * Keeps the user's own list of palette items in a horizontally scrolling strip and stores it in a
 * file. first_ is the list index in the first cell, so painting and hit tests both read cell j as
 * item first_ + j. Adding, deleting and moving change items_, save, and then call relayout, which
 * brings first_ and the scroll bar back into line. During a drag marker_ holds the insertion
 * place, and own_drag_ tells a move within the strip from an item brought in from elsewhere. The
 * dock bar at the end wraps the strip and sets its minimum size.
 */
#include "ui/palettes/cuser_item_dialog_bar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "app/clips/confirm_delete.h"
#include "app/palettes/palette_art.h"
#include "app/palettes/palette_scale.h"
#include "app/document/saved_file.h"
#include "ui/palettes/palette_art_cache.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/qt_geometry.h"

namespace {

// Taken off the widget's height before cells are laid out, and added back in the bar's minimum
// height.
constexpr int scroll_bar_height = 14;

QString item_type() { return QString::fromLatin1(mime_palette_item.data(), static_cast<qsizetype>(mime_palette_item.size())); }

// Data that carries URLs is refused even if it also has the item format.
std::optional<palette_item> item_of(const QMimeData* data) {
  if (data == nullptr || data->hasUrls() || !data->hasFormat(item_type())) return std::nullopt;
  const QByteArray record = data->data(item_type());
  return unpack_palette_item(std::string_view(record.constData(), static_cast<std::size_t>(record.size())));
}

}  // namespace

CUserItemPalette::CUserItemPalette(palette_host& host, std::filesystem::path list_file, QWidget* parent)
    : QWidget(parent), host_(host), list_file_(std::move(list_file)) {
  setAcceptDrops(true);
  scroll_ = new QScrollBar(Qt::Horizontal, this);
  // Runs when the user moves the scroll bar; relayout blocks this signal while it sets the bar
  // itself.
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
    first_ = value;
    update();
  });
  // With an empty path the strip starts empty, and save writes nothing.
  if (!list_file_.empty()) items_ = read_user_item_file(list_file_);
}

CUserItemPalette::~CUserItemPalette() { save(); }

void CUserItemPalette::save() const {
  // The whole list goes to a new file that replaces the old one, so a crash never loses it.
  if (!list_file_.empty()) write_saved_file(list_file_, pack_user_item_list(items_));
}

QSize CUserItemPalette::sizeHint() const {
  const PaletteScale& scale = PaletteScale::Instance();
  const user_strip_size size = user_strip_preferred_size(items_.count(), scale.CellWidth(PaletteScale::list), scale.CellHeight(PaletteScale::list),
                                                         scale.Gap(PaletteScale::list), scale.RowPad());
  return {size.width, size.height};
}

// The cells depend on the widget's size alone, so there may be more of them than items left to
// show; callers stop at the item count.
std::vector<myrect> CUserItemPalette::cells() const {
  const PaletteScale& scale = PaletteScale::Instance();
  return user_strip_cells(width(), height() - scroll_bar_height, scale.CellWidth(PaletteScale::list),
                          scale.CellHeight(PaletteScale::list), scale.Gap(PaletteScale::list));
}

std::optional<std::size_t> CUserItemPalette::item_at(QPoint point) const {
  const std::vector<myrect> laid = cells();
  for (std::size_t j = 0; j < laid.size(); ++j) {
    // With first_ at 5, the third cell (j = 2) is item 7.
    const std::size_t index = static_cast<std::size_t>(first_) + j;
    if (index >= items_.count()) break;
    if (to_qrect(laid[j]).contains(point)) return index;
  }
  return std::nullopt;
}

void CUserItemPalette::relayout() {
  const int visible = static_cast<int>(cells().size());
  const int count = static_cast<int>(items_.count());
  // Keeps the last cells filled: with 10 items and 4 visible, a first_ of 8 becomes 6. With fewer
  // items than cells the difference is negative and the outer max gives 0.
  first_ = std::max(std::min(first_, count - visible), 0);
  // setRange may clamp the bar's old value and report it, and the handler would then overwrite
  // first_ before setValue uses it.
  const QSignalBlocker blocker(scroll_);
  scroll_->setGeometry(0, height() - scroll_bar_height, width(), scroll_bar_height);
  scroll_->setRange(0, std::max(count - visible, 0));
  scroll_->setPageStep(std::max(visible, 1));
  scroll_->setValue(first_);
  update();
}

void CUserItemPalette::resizeEvent(QResizeEvent*) { relayout(); }

// A positive n goes towards the start. first_ may leave the valid range for a moment; relayout
// clamps it.
void CUserItemPalette::ScrollItems(int n) {
  first_ -= n;
  relayout();
}

void CUserItemPalette::wheelEvent(QWheelEvent* event) {
  // One item per notch, turning up towards the start; a touchpad's small steps add up.
  const QPoint delta = event->angleDelta();
  wheel_rest_ += delta.y() != 0 ? delta.y() : delta.x();
  // Qt reports 120 per notch. Three steps of 50 add up to 150, which scrolls one item and keeps
  // 30. Division truncates towards zero, so -150 likewise gives -1 and keeps -30.
  const int notches = wheel_rest_ / 120;
  wheel_rest_ -= notches * 120;
  if (notches != 0) ScrollItems(notches);
  event->accept();
}

void CUserItemPalette::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  const std::vector<myrect> laid = cells();
  const int code = PaletteScale::Instance().Code(PaletteScale::list);
  const int ratio = art_ratio(devicePixelRatioF());
  std::optional<myrect> last;
  for (std::size_t j = 0; j < laid.size(); ++j) {
    const std::size_t index = static_cast<std::size_t>(first_) + j;
    if (index >= items_.count()) break;
    const palette_item& item = items_.items()[index];
    const QRect cell = to_qrect(laid[j]);
    last = laid[j];
    // Items of another kind, or of a group no palette has, keep an empty cell.
    const int count = (item.kind == 0 || item.kind == 1) && item.group >= 0 && item.group < 18 ? palette_item_count(item.kind, item.group) : 0;
    if (item.item >= 0 && item.item < count) {
      const QPixmap& sheet = host_.art().sheet(item.kind, item.group, code, ratio);
      const myrect source = scaled_palette::sheet_cell(grid_of_group(code, item.kind, item.group), palette_sheet_columns(count), item.item);
      const double r = sheet.devicePixelRatio();
      // The source rectangle is in the pixmap's own pixels: at ratio 2, a cell from 20 to 40 is
      // read from 40 to 80.
      painter.drawPixmap(cell, sheet, QRectF(source.left * r, source.top * r, (source.right - source.left) * r, (source.bottom - source.top) * r));
    }
    // A bar on the left edge means the drop goes before this item.
    if (marker_ == index) painter.fillRect(cell.left(), cell.top(), 2, cell.height(), Qt::black);
    if (own_drag_ && dragged_ == index) {
      painter.setPen(Qt::black);
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
  }
  // A marker equal to the count means the end of the list, which has no cell of its own, so the
  // bar goes on the right edge of the last cell drawn. An empty list shows none.
  if (last && marker_ == items_.count() && items_.count() > 0) painter.fillRect(last->right - 2, last->top, 2, last->bottom - last->top, Qt::black);
}

void CUserItemPalette::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  host_.clear_palette_hover(3);
  button_down_ = true;
  button_down_at_ = event->position().toPoint();
}

void CUserItemPalette::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (!button_down_ || own_drag_ || (point - button_down_at_).manhattanLength() < QApplication::startDragDistance()) return;
  // Looks up the press point, not the current one, so the item first grabbed is dragged even if
  // the pointer has left it. A press off the items starts no drag.
  const std::optional<std::size_t> index = item_at(button_down_at_);
  if (!index) return;
  dragged_ = index;
  // Set before exec, which delivers this widget's own drag and drop events before it returns;
  // dropEvent reads the flag to move rather than add.
  own_drag_ = true;
  auto* const data = new QMimeData;
  const std::string record = pack_palette_item(items_.items()[*index]);
  data->setData(item_type(), QByteArray(record.data(), static_cast<qsizetype>(record.size())));
  auto* const drag = new QDrag(this);
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction | Qt::MoveAction);
  own_drag_ = false;
  // The drag uses up the button release, so the press is ended here.
  button_down_ = false;
  marker_.reset();
  dragged_.reset();
  update();
}

void CUserItemPalette::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  const bool click = button_down_ && point == button_down_at_;
  button_down_ = false;
  const std::optional<std::size_t> index = item_at(point);
  if (!index) return;
  // Checked before the click test, so Alt deletes the item under the release even if the pointer
  // moved, once confirmed.
  if ((event->modifiers() & Qt::AltModifier) != 0) {
    if (confirm_item_delete()) DeleteItemAt(*index);
    return;
  }
  // A release one pixel off the press is no click.
  if (!click) return;
  // A copy, so the item stays valid should the list change during the insert.
  const palette_item item = items_.items()[*index];
  if (item.kind == 0 || item.kind == 1) host_.insert_item(item);
}

void CUserItemPalette::contextMenuEvent(QContextMenuEvent* event) {
  const std::optional<std::size_t> index = item_at(event->pos());
  if (!index) return;
  QMenu menu(this);
  menu.addAction(QStringLiteral("&Delete"), this, [this, index] {
    if (confirm_item_delete()) DeleteItemAt(*index);
  });
  // Blocks until the menu closes, so the menu can live on the stack.
  menu.exec(event->globalPos());
}

// A drop leaves its place in marker_; without a drag the marker is empty. It is cleared afterwards
// so the next item does not reuse it. The preferred size depends on the item count, hence
// updateGeometry.
void CUserItemPalette::AddItem(const palette_item& item) {
  items_.add(item, marker_);
  marker_.reset();
  save();
  relayout();
  updateGeometry();
}

void CUserItemPalette::DeleteItemAt(std::size_t index) {
  items_.remove(index);
  save();
  // Pulls first_ back if the end became too short: with 4 cells and first_ at 6, going from 10
  // items to 9 moves it to 5.
  relayout();
}

void CUserItemPalette::dragEnterEvent(QDragEnterEvent* event) {
  if (item_of(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CUserItemPalette::dragMoveEvent(QDragMoveEvent* event) {
  if (!item_of(event->mimeData())) {
    event->ignore();
    return;
  }
  const QPoint point = event->position().toPoint();
  // Half a cell at either edge scrolls one item per move event. With a width of 400 and cells 24
  // wide, that is x below 12 or from 388 on.
  const int band = PaletteScale::Instance().CellWidth(PaletteScale::list) / 2;
  if (point.x() < band) ScrollItems(1);
  if (point.x() >= width() - band) ScrollItems(-1);
  // Looked up after scrolling, so the marker matches the items now under the pointer. Where there
  // is no item, the marker becomes the count, the end of the list.
  const std::optional<std::size_t> at = item_at(point);
  const std::size_t marker = at.value_or(items_.count());
  if (marker_ != marker) {
    marker_ = marker;
    update();
  }
  event->acceptProposedAction();
}

void CUserItemPalette::dragLeaveEvent(QDragLeaveEvent*) {
  marker_.reset();
  update();
}

void CUserItemPalette::dropEvent(QDropEvent* event) {
  const std::optional<palette_item> item = item_of(event->mimeData());
  if (!item) {
    event->ignore();
    return;
  }
  // A drag from this strip moves its item to the marker, so the list does not grow. Other drags go
  // through AddItem, which uses and clears the marker and saves by itself.
  if (own_drag_) {
    items_.move(*item, marker_);
    marker_.reset();
    save();
    relayout();
  } else {
    AddItem(*item);
  }
  event->acceptProposedAction();
}

CUserItemDialogBar::CUserItemDialogBar(palette_host& host, std::filesystem::path list_file, QWidget* parent)
    : QDockWidget(QStringLiteral("User Items"), parent) {
  // QMainWindow saves and restores dock positions by object name, so changing it loses the stored
  // place.
  setObjectName(QStringLiteral("UserItem"));
  // Wide enough for the title beside the float and close buttons: docked beside the palettes, the
  // bar would be squeezed to "U...".
  const QStyle& look = *style();
  const int button = look.pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) +
                     2 * look.pixelMetric(QStyle::PM_DockWidgetTitleBarButtonMargin, nullptr, this);
  const int margin = look.pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, this);
  const int frame = look.pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, this);
  // With a title of 60, buttons of 18, a margin of 2 and a frame of 1, this gives 60 + 36 + 8 + 2
  // = 106.
  setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 2 * button + 4 * margin + 2 * frame);
  strip_ = new CUserItemPalette(host, std::move(list_file), this);
  // One row of cells with its padding stays visible above the scroll bar.
  strip_->setMinimumHeight(PaletteScale::Instance().CellHeight(PaletteScale::list) + 2 * PaletteScale::Instance().RowPad() + scroll_bar_height);
  setWidget(strip_);
}
