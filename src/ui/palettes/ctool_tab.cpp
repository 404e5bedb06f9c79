/*
 * Paints a strip of tabs and shows the page that belongs to the current one. The layout is worked
 * out anew from the texts, font, size and current tab, and painting, hit tests and page placement
 * read that stored result. A click selects the tab, which refreshes the layout, and then calls
 * OnTabSelected, where CToolTab swaps the pages. A resize takes the same two steps, and that is
 * also how the first page comes to be shown.
 */
#include "ui/palettes/ctool_tab.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "app/palettes/palette_category.h"
#include "ui/palettes/ctool_palette.h"
#include "ui/palettes/qt_geometry.h"

// paintEvent leaves the page area bare, so Qt has to fill the background.
HTabCtrl::HTabCtrl(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(true);
}

// The page is only recorded here, neither shown nor placed.
void HTabCtrl::AddTab(const QString& text, QWidget* page) {
  items_.push_back({text, page});
  lay_out();
  update();
}

// Neither repaints nor calls OnTabSelected; the mouse handler does both after it. The layout is
// redone because it depends on the current tab.
void HTabCtrl::SelectTab(int index) {
  if (index < 0 || index >= tab_count()) return;
  current_ = index;
  lay_out();
}

QWidget* HTabCtrl::GetPage(int index) const {
  if (index < 0 || index >= tab_count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].page;
}

QRect HTabCtrl::GetPageRect() const { return to_qrect(layout_.page); }

QRect HTabCtrl::tab_rect(int index) const {
  if (index < 0 || index >= static_cast<int>(layout_.tabs.size())) return {};
  return to_qrect(layout_.tabs[static_cast<std::size_t>(index)]);
}

void HTabCtrl::OnTabSelected(int) {}

void HTabCtrl::lay_out() {
  const QFontMetrics metrics(font());
  std::vector<int> widths;
  for (const item& entry : items_) widths.push_back(metrics.horizontalAdvance(entry.text));
  layout_ = layout_tabs(widths, metrics.ascent() + metrics.descent(), myrect(0, 0, width(), height()), current_);
}

void HTabCtrl::draw_tab(QPainter& painter, int index, bool active) const {
  const myrect& r = layout_.tabs[static_cast<std::size_t>(index)];
  painter.fillRect(to_qrect(r), palette().button());
  painter.setPen(palette().light().color());
  // The outline is open at the bottom and cuts the top corners by two pixels: a tab at left 10,
  // top 4 runs from 10, 6 to 12, 4.
  const QPolygon outline({QPoint(r.left, r.bottom), QPoint(r.left, r.top + 2), QPoint(r.left + 2, r.top),
                          QPoint(r.right - 2, r.top), QPoint(r.right, r.top + 2), QPoint(r.right, r.bottom)});
  painter.drawPolyline(outline);
  // The right side in the shadow of a raised edge.
  painter.setPen(Qt::black);
  for (int i = 0; i < 2; ++i) painter.drawLine(QPoint(r.right - i, r.top - i + 2), QPoint(r.right - i, r.bottom));
  myrect label = layout_.labels[static_cast<std::size_t>(index)];
  // Label rectangles are relative to their tab, so they are shifted into widget coordinates.
  label.offset(r.left, r.top);
  const QRect text_rect = to_qrect(label);
  painter.setPen(active ? active_text_ : inactive_text_);
  const QString text = painter.fontMetrics().elidedText(items_[static_cast<std::size_t>(index)].text, Qt::ElideRight,
                                                        text_rect.width());
  painter.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void HTabCtrl::paintEvent(QPaintEvent*) {
  if (items_.empty()) return;
  QPainter painter(this);
  painter.setFont(font());
  for (int i = 0; i < tab_count(); ++i) {
    if (i != current_) draw_tab(painter, i, false);
  }
  // Drawn last so that its edges lie over its neighbours. current_ is a valid index here, as it
  // starts at 0 and SelectTab refuses others.
  draw_tab(painter, current_, true);
  // The page's border, open under the current tab when it stands on the last row.
  const int y = layout_.tabs.back().bottom;
  const int r = width() - 2;
  const int bottom = height() - 1;
  painter.setPen(palette().light().color());
  painter.drawLine(0, y, r, y);
  painter.drawLine(0, y, 0, bottom);
  painter.setPen(palette().dark().color());
  painter.drawLine(r, y, r, bottom);
  painter.drawLine(0, bottom, r, bottom);
  const myrect& raised = layout_.tabs[static_cast<std::size_t>(current_)];
  if (raised.bottom == y) {
    painter.setPen(palette().button().color());
    // Paints over the light line, stopping a pixel short at both ends so the tab's sides still
    // meet the border.
    painter.drawLine(raised.left + 1, y, raised.right - 1, y);
  }
}

void HTabCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    const std::optional<int> hit = tab_at(layout_, current_, at.x(), at.y());
    // A click on the current tab changes nothing. SelectTab goes first so that OnTabSelected reads
    // the page rectangle of the new layout.
    if (hit && *hit != current_) {
      SelectTab(*hit);
      update();
      OnTabSelected(*hit);
    }
  }
  QWidget::mousePressEvent(event);
}

void HTabCtrl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (items_.empty()) return;
  lay_out();
  update();
}

// On the first call shown_ is -1, GetPage returns null and nothing is hidden. With the same index
// it hides and shows the one page again, which moves it to the new rectangle after a resize.
void CToolTab::OnTabSelected(int index) {
  if (tab_count() == 0) return;
  if (QWidget* const shown = GetPage(shown_)) shown->hide();
  QWidget* const page = GetPage(index);
  if (page == nullptr) return;
  page->setGeometry(GetPageRect());
  page->raise();
  page->show();
  page->update();
  shown_ = index;
}

void CToolTab::resizeEvent(QResizeEvent* event) {
  // The base class lays out first; the page would otherwise get the old rectangle.
  HTabCtrl::resizeEvent(event);
  OnTabSelected(GetCurrentTab());
}

// The members are plain pointers because Qt's parent chain owns the widgets: the bar owns the
// strip, and the strip owns both palettes.
CTabDialogBar::CTabDialogBar(palette_host& host, QWidget* parent)
    : QDockWidget(QStringLiteral("Tab"), parent) {
  setObjectName(QStringLiteral("Tab"));
  setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
  tabs_ = new CToolTab(this);
  templates_ = new CToolPalette(host, palette_kind_template, tabs_);
  symbols_ = new CToolPalette(host, palette_kind_symbol, tabs_);
  // Children not hidden explicitly would appear together with the strip; this way OnTabSelected
  // alone decides which one shows.
  templates_->hide();
  symbols_->hide();
  tabs_->AddTab(QStringLiteral("Template"), templates_);
  tabs_->AddTab(QStringLiteral("Symbol"), symbols_);
  // Room for the tab row and a palette below it.
  const QFontMetrics metrics(tabs_->font());
  const QSize palette = templates_->sizeHint();
  // Measured from the template palette: at 300 by 40, with 12 ascent and 3 descent, the minimum is
  // 316 by 79.
  tabs_->setMinimumSize(palette.width() + 16, palette.height() + metrics.ascent() + metrics.descent() + 8 + 16);
  setWidget(tabs_);
}
