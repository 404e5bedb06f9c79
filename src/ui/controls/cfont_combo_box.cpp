/*
 * Keeps a font_record beside each font name and paints the rows with a delegate that reads it
 * back. AddFont hands the record to addItem, which stores user data under Qt::UserRole;
 * GetFontRecord and the delegate read it through record_role, so that constant must stay equal to
 * Qt::UserRole. A row without a record still draws its text, at the same indent as the others.
 */
#include "ui/controls/cfont_combo_box.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

Q_DECLARE_METATYPE(CFontComboBox::font_record)

namespace {

constexpr int record_role = Qt::UserRole;
constexpr int mark_width = 20;
constexpr int mark_height = 12;

// The TrueType mark: two overlapping T's, the back one grey.
void draw_truetype_mark(QPainter& painter, const QPoint& at) {
  const auto tee = [&painter](int x, int y, const QColor& color) {
    painter.fillRect(QRect(x, y, 9, 2), color);
    painter.fillRect(QRect(x + 4, y, 2, 9), color);
  };
  tee(at.x() + 2, at.y() + 1, QColor(128, 128, 128));
  tee(at.x() + 8, at.y() + 3, QColor(0, 0, 0));
}

class font_record_delegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize hint = QStyledItemDelegate::sizeHint(option, index);
    // A row is at least 14 pixels high: 12 for the mark and 2 to spare.
    return {hint.width() + mark_width + 4, std::max(hint.height(), mark_height + 2)};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->fillRect(r, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    // Half an average character goes on each side of the mark. With an average width of 7 this is
    // 3, so the mark's cell starts at 3 and the text at 3 * 2 + 20 = 26.
    const int quarter = option.fontMetrics.averageCharWidth() / 2;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(r.adjusted(quarter * 2 + mark_width, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    const QVariant record = index.data(record_role);
    // The type is a set of bits, so it is masked and not compared: 5 holds bit 4 and gets the
    // mark, 3 does not.
    if (record.isValid() &&
        (record.value<CFontComboBox::font_record>().font_type & CFontComboBox::truetype_fonttype) != 0) {
      draw_truetype_mark(*painter, QPoint(r.left() + quarter, r.top() + (r.height() - mark_height) / 2));
    }
    painter->restore();
  }
};

}  // namespace

CFontComboBox::CFontComboBox(QWidget* parent) : QComboBox(parent) {
  // A view does not own its delegate; the combo, as parent, deletes it.
  view()->setItemDelegate(new font_record_delegate(this));
}

int CFontComboBox::AddFont(const QString& face, std::int32_t font_type) {
  // An empty face is refused with -1 too, just like a duplicate.
  if (face.isEmpty() || findText(face, Qt::MatchFixedString) >= 0) return -1;
  addItem(face, QVariant::fromValue(font_record{font_type, face}));
  return count() - 1;
}

std::optional<CFontComboBox::font_record> CFontComboBox::GetFontRecord(int index) const {
  if (index == -1) {
    index = currentIndex();
    // findText gives -1 for no match, which max turns into item 0. On an empty list that item does
    // not exist, so itemData is invalid and the result is nullopt, as for an index out of range.
    if (index < 0) index = std::max(0, findText(currentText(), Qt::MatchStartsWith));
  }
  const QVariant record = itemData(index, record_role);
  if (!record.isValid()) return std::nullopt;
  return record.value<font_record>();
}

void CFontComboBox::ClearFonts() { clear(); }
