/*
 * Places a grid of checkable picture buttons above a stack of pages. A tab's id in the group, its
 * place in tabs_ and its page's place in the stack are the same number, so add_page() must append
 * to all three together. A click or set_current() switches the page and emits current_changed().
 */
#include "ui/dialogs/cpicture_tab_sheet.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QIcon>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/options/spacing_page_model.h"

namespace {

constexpr int tab_height = 34;

}  // namespace

CPictureTabSheet::CPictureTabSheet(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  strip_ = new QGridLayout();
  strip_->setSpacing(0);
  layout->addLayout(strip_);
  pages_ = new QStackedWidget(this);
  pages_->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(pages_, 1);
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int index) {
    pages_->setCurrentIndex(index);
    emit current_changed(index);
  });
}

void CPictureTabSheet::add_page(QWidget* page, const QIcon& icon, const QString& title) {
  const int index = count();
  auto* tab = new QToolButton(this);
  tab->setObjectName(QStringLiteral("tab_%1").arg(index));
  tab->setCheckable(true);
  tab->setAutoRaise(true);
  tab->setIcon(icon);
  tab->setIconSize(QSize(image_size, image_size));
  tab->setToolTip(title);
  tab->setAccessibleName(title);
  tab->setMinimumHeight(tab_height);
  tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  group_->addButton(tab, index);
  tabs_.push_back(tab);
  pages_->addWidget(page);
  if (index == 0) tab->setChecked(true);
  // The sheet may not have its final width yet, so the next show event lays the tabs out once
  // more.
  placed_ = false;
  place_tabs();
}

void CPictureTabSheet::set_current(int index) {
  if (index < 0 || index >= count()) return;
  tabs_[static_cast<std::size_t>(index)]->setChecked(true);
  pages_->setCurrentIndex(index);
  // setChecked() does not raise idClicked, so the page switch and the signal are done by hand
  // here.
  emit current_changed(index);
}

int CPictureTabSheet::current() const { return pages_->currentIndex(); }

QWidget* CPictureTabSheet::page(int index) const { return pages_->widget(index); }

void CPictureTabSheet::showEvent(QShowEvent* event) {
  if (!placed_) {
    placed_ = true;
    place_tabs();
  }
  QWidget::showEvent(event);
}

void CPictureTabSheet::place_tabs() {
  for (QToolButton* tab : tabs_) strip_->removeWidget(tab);
  const int width = std::max(pages_->sizeHint().width(), this->width());
  const int rows = spacing_tab_rows(width, count());
  // Rounds up, so the last row may be shorter: 7 tabs in 2 rows give (7 + 2 - 1) / 2 = 4 per row,
  // and tab 5 goes to row 1, column 1.
  const int per_row = (count() + rows - 1) / rows;
  for (int i = 0; i < count(); ++i) strip_->addWidget(tabs_[static_cast<std::size_t>(i)], i / per_row, i % per_row);
}
