/*
 * Draws list rows with images looked up at paint time by the index each item holds under
 * image_role. The delegate keeps a reference to the list and asks it for the image vector on each
 * size and paint call, so it stores no copy that could go stale. The list holds the vector by
 * pointer only, so the caller must keep it alive for as long as it is set.
 */
#include "ui/controls/cicon_list_box.h"

#include <algorithm>

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

class icon_item_delegate final : public QStyledItemDelegate {
 public:
  explicit icon_item_delegate(CIconListBox& list) : QStyledItemDelegate(&list), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize hint = QStyledItemDelegate::sizeHint(option, index);
    const int left = list_.image_list() != nullptr ? CIconListBox::image_size : 0;
    return {hint.width() + left, std::max(CIconListBox::image_size, option.fontMetrics.height() + 2)};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    const std::vector<QPixmap>* const images = list_.image_list();
    const QRect label = images != nullptr ? r.adjusted(CIconListBox::image_size, 0, 0, 0) : r;
    const QRect text_rect = label.adjusted(0, 2, 0, 0);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool enabled = (option.state & QStyle::State_Enabled) != 0;
    painter->save();
    // Only the label is filled, so the selection colour stops short of the 16 pixel image column.
    painter->fillRect(label, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    if ((option.state & QStyle::State_HasFocus) != 0) {
      painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
      // A one pixel pen draws the right and bottom edges just outside the given size; the -1 keeps
      // them inside the row.
      painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    const int image = index.data(CIconListBox::image_role).toInt();
    // The index is checked on both sides: -1 marks a text-only item, and an index can be past the
    // end after a shorter image list was set.
    if (images != nullptr && image >= 0 && static_cast<std::size_t>(image) < images->size()) {
      painter->drawPixmap(r.topLeft(), (*images)[static_cast<std::size_t>(image)]);
    }
    QPalette::ColorRole text_role = QPalette::Text;
    if (selected) text_role = QPalette::HighlightedText;
    painter->setPen(option.palette.color(enabled ? QPalette::Active : QPalette::Disabled, text_role));
    painter->setFont(option.font);
    painter->drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }

 private:
  CIconListBox& list_;
};

}  // namespace

CIconListBox::CIconListBox(QWidget* parent) : QListWidget(parent) { setItemDelegate(new icon_item_delegate(*this)); }

void CIconListBox::set_image_list(const std::vector<QPixmap>* images) {
  images_ = images;
  // Row width and text indent depend on whether an image list is set, so the sizes are worked out
  // again; a repaint alone would keep the old ones.
  doItemsLayout();
  viewport()->update();
}

int CIconListBox::AddTextItem(const QString& text) { return InsertTextItem(count(), text); }

int CIconListBox::InsertTextItem(int index, const QString& text) {
  // An index out of range appends: with 3 items, both -1 and 7 become 3.
  const int at = index < 0 || index > count() ? count() : index;
  auto* const item = new QListWidgetItem(text);
  // Without this the role would be unset and toInt would give 0, which is the first image.
  item->setData(image_role, -1);
  insertItem(at, item);
  return at;
}
