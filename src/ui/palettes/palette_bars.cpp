/*
 * Builds and runs the dock widgets that carry the palettes, and acts as the host the palettes call
 * to insert an item, tear off a group or close popups. The Template, Symbol and Tab bars exist
 * from construction, while a floating palette is made by the first OpenPalette for its category
 * and reused until close_detached_palettes deletes it. restore_layout reads the places from the
 * profile and save_layout writes them back. Floating windows that are restored or opened go
 * through show_window, which holds them in waiting_for_frame_ until the frame has shown; shown
 * counts the waiting ones as visible.
 */
#include "ui/palettes/palette_bars.h"

#include <algorithm>
#include <utility>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/palettes/palette_key_labels.h"
#include "app/palettes/palette_scale.h"
#include "app/palettes/work_area.h"
#include "platform/profile.h"
#include "ui/palettes/ctool_palette.h"
#include "ui/palettes/ctool_sheet.h"
#include "ui/palettes/ctool_tab.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/palettes/cuser_item_dialog_bar.h"

namespace {

constexpr std::string_view settings_section = "DIVevedav";
// The gap around a docked palette inside its bar.
constexpr int bar_margin = 2;

// The grip of a palette bar, down its left side in place of a title that would not fit: the close
// box, the float box (which docks a floating bar again) and two grip lines. A drag on it moves the
// bar and a double click floats or docks it, as on a title bar.
class CBarGripper : public QWidget {
 public:
  explicit CBarGripper(QDockWidget& bar) : QWidget(&bar) {
    setToolTip(bar.windowTitle());
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 4, 3, 4);
    layout->setSpacing(1);
    const auto add_box = [&](QStyle::StandardPixmap icon, const QString& tip) {
      auto* const box = new QToolButton(this);
      box->setAutoRaise(true);
      box->setIcon(style()->standardIcon(icon, nullptr, this));
      box->setIconSize(QSize(box_size - 2, box_size - 2));
      box->setFixedSize(box_size, box_size);
      box->setToolTip(tip);
      layout->addWidget(box);
      return box;
    };
    connect(add_box(QStyle::SP_TitleBarCloseButton, QStringLiteral("Close")), &QToolButton::clicked, &bar, &QDockWidget::close);
    connect(add_box(QStyle::SP_TitleBarNormalButton, QStringLiteral("Float or Dock")), &QToolButton::clicked, &bar,
            [&bar] { bar.setFloating(!bar.isFloating()); });
    layout->addStretch(1);
  }
  QSize sizeHint() const override { return {gripper_width, 2 * box_size + 10}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int top = 2 * box_size + 10;
    // With a width of 20 the pairs stand at x 7 and 11, each a light line with a dark one just
    // right of it. They run from 2 * 14 + 10 = 38 to 4 pixels above the bottom, so a bar 42 pixels
    // high or less gets none.
    for (const int x : {gripper_width / 2 - 3, gripper_width / 2 + 1}) {
      if (height() - 4 <= top) break;
      painter.setPen(palette().color(QPalette::Light));
      painter.drawLine(x, top, x, height() - 4);
      painter.setPen(palette().color(QPalette::Dark));
      painter.drawLine(x + 1, top, x + 1, height() - 4);
    }
  }

 private:
  static constexpr int gripper_width = 20;
  static constexpr int box_size = 14;
};

// A window is measured with its frame because QWidget::move places a window by its frame's corner,
// so a saved position can be handed back to move without drifting by the title bar's height.
QPoint screen_position(const QWidget& widget) {
  return widget.isWindow() ? widget.frameGeometry().topLeft() : widget.mapToGlobal(QPoint(0, 0));
}

// The area floating palettes stay in: the screens less a strip at the right and bottom.
myrect palette_work_area() {
  screen_layout screens;
  if (const QScreen* const screen = QGuiApplication::primaryScreen()) {
    const QRect all = screen->virtualGeometry();
    // The right and bottom edges of myrect lie just outside the area, while QRect::right() is left
    // + width - 1, hence the sums: a screen 1920 wide at 0 gives 1920, not 1919.
    screens.virtual_screen = myrect(all.left(), all.top(), all.left() + all.width(), all.top() + all.height());
  }
  return get_work_area(screens);
}

}  // namespace

CFloatDialogBar::CFloatDialogBar(palette_host& host, int category, QWidget* parent)
    : QDockWidget(parent), category_(category) {
  // The category is an unchecked index into the table; OpenPalette tests the range before it
  // constructs a bar.
  const PaletteCategory& row = palette_categories()[static_cast<std::size_t>(category)];
  setWindowTitle(QString::fromLatin1(row.title.data(), static_cast<int>(row.title.size())));
  setObjectName(QString::fromLatin1(row.key.data(), static_cast<int>(row.key.size())));
  setAllowedAreas(Qt::NoDockWidgetArea);
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  grid_ = new CToolFloat(host, row.kind, row.group, this);
  setWidget(grid_);
}

// The grid takes the new scale first, since adjustSize fits the bar to the size its content then
// asks for.
void CFloatDialogBar::UpdateSizeFromPalette() {
  grid_->UpdateScale();
  adjustSize();
}

CPaletteItemBar::CPaletteItemBar(palette_host& host, int kind, QWidget* parent)
    : QDockWidget(kind == palette_kind_template ? QStringLiteral("Templates") : QStringLiteral("Symbols"), parent) {
  setObjectName(kind == palette_kind_template ? QStringLiteral("Template") : QStringLiteral("Symbol"));
  setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
  // A gripper runs down the left side, so the bar stays low; its title is the window's name and
  // the gripper's tip.
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
              QDockWidget::DockWidgetVerticalTitleBar);
  // The gripper copies the window title into its tip when constructed, so the title must be set by
  // then; the base class constructor has done it.
  setTitleBarWidget(new CBarGripper(*this));
  auto* const holder = new QWidget(this);
  auto* const layout = new QHBoxLayout(holder);
  layout->setContentsMargins(bar_margin, bar_margin, bar_margin, bar_margin);
  palette_ = new CToolPalette(host, kind, holder);
  layout->addWidget(palette_);
  layout->addStretch(1);
  setWidget(holder);
}

void CPaletteItemBar::ApplyListScale() {
  palette_->ReloadForScale();
  widget()->adjustSize();
}

// The object is a child of the frame and is deleted with it. The bars are created in the body,
// when art_ and the other members behind the host interface are already initialised. Only the Tab
// bar is docked here; the other two get their place from restore_layout.
palette_bars::palette_bars(QMainWindow& frame, platform::font_engine& fonts, platform::profile& profile,
                           std::function<CVelmorantView*()> active_view)
    : QObject(&frame), frame_(frame), profile_(profile), active_view_(std::move(active_view)), art_(fonts) {
  template_bar_ = new CPaletteItemBar(*this, palette_kind_template, &frame);
  symbol_bar_ = new CPaletteItemBar(*this, palette_kind_symbol, &frame);
  tab_bar_ = new CTabDialogBar(*this, &frame);
  frame.addDockWidget(Qt::TopDockWidgetArea, tab_bar_);
  tab_bar_->hide();
  // A docked bar's resize closes the popups, which would stand apart from their buttons.
  for (CPaletteItemBar* const bar : {template_bar_, symbol_bar_}) {
    connect(bar, &QDockWidget::topLevelChanged, this, [this] { clear_palette_hover(hover_all); });
    connect(bar, &QDockWidget::dockLocationChanged, this, [this] { clear_palette_hover(hover_all); });
  }
}

palette_bars::~palette_bars() = default;

void palette_bars::add_tool_bar(QToolBar& tool_bar) {
  tool_bar_ = &tool_bar;
  frame_.addToolBar(Qt::TopToolBarArea, tool_bar_);
  frame_.addToolBarBreak(Qt::TopToolBarArea);
}

void palette_bars::place_bar(CPaletteItemBar& bar, const bar_layout& layout) {
  const Qt::DockWidgetArea area = layout.at_bottom ? Qt::BottomDockWidgetArea : Qt::TopDockWidgetArea;
  // Docking comes first even for a bar that will float: the frame then knows the bar and has an
  // area for it to return to. The move follows setFloating because the frame's layout decides the
  // position of a docked bar.
  frame_.addDockWidget(area, &bar, Qt::Vertical);
  if (layout.floating) {
    bar.setFloating(true);
    bar.move(layout.left, layout.top);
  }
  if (layout.floating && layout.shown) {
    show_window(bar);
  } else {
    // This also hides a floating bar saved as not shown, which setFloating has just made visible.
    bar.setVisible(layout.shown);
  }
}

void palette_bars::show_window(QWidget& window) {
  if (frame_.isVisible()) {
    window.show();
    window.raise();
    return;
  }
  // Floating makes a dock widget a window and shows it at once.
  window.hide();
  // One filter serves however many windows wait, so only the first installs it. The list holds
  // QPointers, so a window deleted while waiting turns null and is passed over.
  if (waiting_for_frame_.empty()) frame_.installEventFilter(this);
  waiting_for_frame_.emplace_back(&window);
}

// Lets save_layout record a palette as shown even when the frame has not appeared yet.
bool palette_bars::shown(const QWidget& window) const {
  return !window.isHidden() ||
         std::find(waiting_for_frame_.begin(), waiting_for_frame_.end(), &window) != waiting_for_frame_.end();
}

bool palette_bars::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &frame_ && event->type() == QEvent::Show) {
    frame_.removeEventFilter(this);
    // The frame's window is mapped after its show event.
    QTimer::singleShot(0, this, [this] {
      // The exchange empties the list before the windows are shown, so if the frame has been
      // hidden again meanwhile, show_window can queue them afresh and install the filter anew.
      for (const QPointer<QWidget>& window : std::exchange(waiting_for_frame_, {})) {
        if (window != nullptr) show_window(*window);
      }
    });
  }
  return false;
}

void palette_bars::restore_layout() {
  const bar_layout templates = read_bar_layout(profile_, saved_bar::template_bar);
  const bar_layout symbols = read_bar_layout(profile_, saved_bar::symbol);
  // Two bars docked on one side come back in the order their tops had.
  if (symbols.top < templates.top) {
    // Tops of 60 for the symbols and 90 for the templates, say, lead here; equal tops put the
    // Template bar first.
    place_bar(*symbol_bar_, symbols);
    place_bar(*template_bar_, templates);
  } else {
    place_bar(*template_bar_, templates);
    place_bar(*symbol_bar_, symbols);
  }
  if (tool_bar_ != nullptr) tool_bar_->setVisible(read_bar_layout(profile_, saved_bar::tool_bar).shown);
  for (const palette_to_open& open : palettes_to_restore(profile_, palette_work_area(), 0, 0)) {
    OpenPalette(open.category, open.x, open.y);
  }
}

bar_layout palette_bars::layout_of(const QWidget& bar, bool floating, bool at_bottom) const {
  const QPoint at = screen_position(bar);
  return {shown(bar), floating, at.x(), at.y(), at_bottom};
}

void palette_bars::save_layout() {
  const auto dock_layout = [this](const CPaletteItemBar& bar) {
    return layout_of(bar, bar.isFloating(), frame_.dockWidgetArea(const_cast<CPaletteItemBar*>(&bar)) == Qt::BottomDockWidgetArea);
  };
  const bar_layout tools = tool_bar_ != nullptr ? layout_of(*tool_bar_, tool_bar_->isFloating(), false) : bar_layout{};
  save_bar_layout(profile_, dock_layout(*symbol_bar_), dock_layout(*template_bar_), tools);
  std::array<palette_window_layout, palette_category_count> palettes{};
  for (int i = 0; i < palette_category_count; ++i) {
    const CFloatDialogBar* const bar = floats_[static_cast<std::size_t>(i)];
    // A category without a window keeps its zeroed entry, whose first flag stays false.
    if (bar == nullptr) continue;
    const QPoint at = screen_position(*bar);
    palettes[static_cast<std::size_t>(i)] = {true, bar->isFloating(), shown(*bar), at.x(), at.y()};
  }
  save_palette_layout(profile_, palettes, palettes_hidden_);
}

// Returns null for a category outside 0 to palette_category_count - 1. A new bar is docked only to
// register it with the frame, then floated. Size and position are set on each call before the
// window is shown, so a palette already open moves to the new point and takes the current window
// scale.
CFloatDialogBar* palette_bars::OpenPalette(int category, int x, int y) {
  if (category < 0 || category >= palette_category_count) return nullptr;
  palettes_opened_ = true;
  QPointer<CFloatDialogBar>& bar = floats_[static_cast<std::size_t>(category)];
  if (bar == nullptr) {
    bar = new CFloatDialogBar(*this, category, &frame_);
    frame_.addDockWidget(Qt::LeftDockWidgetArea, bar);
    bar->setFloating(true);
  }
  bar->UpdateSizeFromPalette();
  bar->move(x, y);
  show_window(*bar);
  return bar;
}

void palette_bars::toggle_detached_palettes() {
  for (const int index : palette_save_order()) {
    CFloatDialogBar* const bar = floats_[static_cast<std::size_t>(index)];
    if (bar == nullptr || !bar->isFloating()) continue;
    // The flag still holds the old state here: while it is false the palettes are hidden, and it
    // is flipped after the loop, so the next call shows them.
    bar->setVisible(palettes_hidden_);
  }
  palettes_hidden_ = !palettes_hidden_;
}

// Hidden palettes count too, as the pointers turn null only when the bars are deleted.
bool palette_bars::has_palette_window() const {
  return std::any_of(floats_.begin(), floats_.end(), [](const QPointer<CFloatDialogBar>& bar) { return bar != nullptr; });
}

void palette_bars::close_detached_palettes() {
  for (const int index : palette_save_order()) {
    QPointer<CFloatDialogBar>& bar = floats_[static_cast<std::size_t>(index)];
    if (bar == nullptr) continue;
    bar->hide();
    frame_.removeDockWidget(bar);
    // An immediate delete clears the QPointer, which is what makes OpenPalette build a new bar
    // next time. It must not run from inside an event handler of the palette being deleted.
    delete bar.data();
  }
  palettes_hidden_ = false;
  palettes_opened_ = false;
}

void palette_bars::reset_floating_locations() {
  struct reset_row {
    CPaletteItemBar* bar;
    QPoint at;
  };
  for (const reset_row& row : {reset_row{template_bar_, {30, 250}}, reset_row{symbol_bar_, {30, 305}}}) {
    if (row.bar->isFloating()) row.bar->move(row.at);
  }
}

void palette_bars::ShowPaletteKeyLabels(int virtual_key) {
  CToolPalette& templates = template_bar_->palette();
  CToolPalette& symbols = symbol_bar_->palette();
  templates.ClosePopup();
  symbols.ClosePopup();
  templates.DrawTemplateKeyLabels();
  symbols.DrawSymbolKeyLabels();
  // Virtual keys of digits and letters are their upper-case characters.
  if (virtual_key < '0' || virtual_key > 'Z') return;
  // The range test above keeps the cast to char lossless, yet it also lets through the characters
  // between '9' and 'A'. A key that stands for no group gives an empty pick, which leaves just the
  // letters showing.
  const std::optional<palette_key_pick> pick = palette_key_of(static_cast<char>(virtual_key));
  if (!pick) return;
  CToolPalette& palette = pick->kind == palette_kind_template ? templates : symbols;
  palette.OpenGroupWithKeyLabels(QPoint(palette_key_x(PaletteScale::Instance().Code(PaletteScale::list), pick->column), palette_key_y));
}

void palette_bars::RepaintPalettes() {
  template_bar_->palette().HideKeyLabels();
  symbol_bar_->palette().HideKeyLabels();
}

void palette_bars::set_list_scale(int percent) {
  PaletteScale::Instance().SetPercent(PaletteScale::list, percent);
  profile_.write_int(settings_section, "PaletteIconList2", percent);
  template_bar_->ApplyListScale();
  symbol_bar_->ApplyListScale();
  // The frame keeps a docked bar's last height until it is told the new one.
  const int height = template_bar_->widget()->sizeHint().height();
  // One height serves both bars, taken from the Template bar after it has been rescaled.
  frame_.resizeDocks({template_bar_, symbol_bar_}, {height, height}, Qt::Vertical);
}

void palette_bars::set_window_scale(int percent) {
  PaletteScale::Instance().SetPercent(PaletteScale::window, percent);
  profile_.write_int(settings_section, "PaletteIconWin2", percent);
  for (CFloatDialogBar* const bar : floats_) {
    // Palettes without a window need nothing here, since OpenPalette sizes them when it makes
    // them.
    if (bar != nullptr) bar->UpdateSizeFromPalette();
  }
}

void palette_bars::insert_item(const palette_item& item) {
  if (CVelmorantView* const view = active_view_()) view->insert_palette_item(item);
}

void palette_bars::add_user_item(const palette_item& item) {
  if (user_items_ != nullptr) user_items_->AddItem(item);
}

void palette_bars::tear_off(int kind, int group, QPoint at) {
  if (const std::optional<int> category = palette_category_of(kind, group)) OpenPalette(*category, at.x(), at.y());
}

// The two bits are tested separately, so hover_all, 255, closes both sides, and each side covers
// its page on the Tab bar as well as its own bar.
void palette_bars::clear_palette_hover(int bits) {
  if ((bits & hover_template_bar) != 0) {
    template_bar_->palette().ClosePopup();
    tab_bar_->template_palette().ClosePopup();
  }
  if ((bits & hover_symbol_bar) != 0) {
    symbol_bar_->palette().ClosePopup();
    tab_bar_->symbol_palette().ClosePopup();
  }
}

void palette_bars::focus_view() {
  CVelmorantView* const view = active_view_();
  if (view == nullptr) return;
  // A floating palette is a window of its own: the keyboard goes back to the frame's window.
  view->window()->activateWindow();
  // setFocus only picks the focus widget within its window, so the window has to be activated as
  // well for keys to arrive.
  view->setFocus(Qt::OtherFocusReason);
}
