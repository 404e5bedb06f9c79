/*
 * Shows two runs of rows in one list: the recent faces on top, marked with 1 under recent_role,
 * then each kept family in sorted order. kinds_ is filled in the constructor and stays as it is;
 * it decides which faces choose accepts and which icon the delegate draws. The top rows mirror
 * recent_, and recent_count reads recent_ and not the rows, so both must change together, as they
 * do in choose. A pick from the list reaches choose through the activated signal.
 */
#include "ui/controls/hfont_combo_box.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int icon_width = 15;
constexpr int text_left = 17;
constexpr int item_height = 15;

// The kind icon: "TT" for a TrueType or OpenType face, a small printer for another outline face.
void draw_kind_icon(QPainter& painter, const QRect& cell, int kind) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The 12 pixel icon is centred in the row: a row 18 high puts it 3 below the top.
  const QRect box(cell.left(), cell.top() + (cell.height() - 12) / 2, icon_width, 12);
  if (kind == HFontComboBox::truetype) {
    const auto tee = [&painter](int x, int y, const QColor& color) {
      painter.fillRect(QRect(x, y, 7, 2), color);
      painter.fillRect(QRect(x + 3, y, 2, 8), color);
    };
    tee(box.left() + 1, box.top() + 1, QColor(128, 128, 128));
    tee(box.left() + 6, box.top() + 3, QColor(0, 0, 0));
  } else {
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(QRect(box.left() + 4, box.top() + 1, 6, 4));
    painter.setBrush(QColor(128, 128, 128));
    painter.drawRect(QRect(box.left() + 1, box.top() + 5, 12, 5));
  }
  painter.restore();
}

class font_item_delegate final : public QStyledItemDelegate {
 public:
  explicit font_item_delegate(HFontComboBox& combo) : QStyledItemDelegate(&combo), combo_(combo) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize hint = QStyledItemDelegate::sizeHint(option, index);
    // Room under the text for the double line that ends the recent part.
    return {hint.width() + text_left, std::max(item_height, option.fontMetrics.height() + 3)};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->fillRect(r, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    const QString face = index.data(Qt::DisplayRole).toString();
    // The rows carry no kind of their own, so it is looked up by name at each paint.
    const int kind = combo_.kind_of(face);
    // A face that is not installed is an empty row.
    if (kind != 0) {
      draw_kind_icon(*painter, r, kind);
      painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
      painter->setFont(option.font);
      painter->drawText(r.adjusted(text_left, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, face);
      const QModelIndex next = index.sibling(index.row() + 1, 0);
      // Rows outside the recent part have no such data and read as 0, and so does the invalid
      // index after the last row. The test therefore holds for the last recent row only.
      if (index.data(HFontComboBox::recent_role).toInt() != 0 && next.data(HFontComboBox::recent_role).toInt() == 0) {
        // The end of the recent part.
        painter->setPen(option.palette.color(QPalette::Text));
        const int text_height = option.fontMetrics.height();
        // With a text height of 16 the row is 19 high, and the lines fall at 16 and 18, the last
        // pixel row. In a lower row, min moves both up so that the second stays inside.
        const int first = std::min(r.top() + text_height, r.bottom() - 2);
        painter->drawLine(r.left(), first, r.right(), first);
        painter->drawLine(r.left(), first + 2, r.right(), first + 2);
      }
    }
    painter->restore();
  }

 private:
  HFontComboBox& combo_;
};

}  // namespace

HFontComboBox::HFontComboBox(const std::vector<platform::font_family>& families, QWidget* parent)
    : HFlatComboBox(parent) {
  for (const platform::font_family& family : families) {
    // The test for an empty name must come first, since front() on an empty string is undefined.
    if (family.name.empty() || family.name.front() == '@' || family.kind == platform::font_family_kind::bitmap) continue;
    // emplace keeps the first entry, so a family listed twice gets one row and the kind it had
    // first.
    kinds_.emplace(QString::fromStdString(family.name),
                   family.kind == platform::font_family_kind::truetype ? truetype : other_outline);
  }
  std::vector<QString> faces;
  faces.reserve(kinds_.size());
  for (const auto& [face, kind] : kinds_) faces.push_back(face);
  // The map orders names by character code; this puts them in the order of the user's locale.
  std::stable_sort(faces.begin(), faces.end(),
                   [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
  for (const QString& face : faces) addItem(face);
  view()->setItemDelegate(new font_item_delegate(*this));
  const int start = findText(QStringLiteral("VEVizev"), Qt::MatchStartsWith);
  if (start >= 0) setCurrentIndex(start);
  // activated comes from the user's action and not from setCurrentIndex, so the selection made
  // inside choose does not call it again.
  connect(this, &QComboBox::activated, this, [this](int index) { choose(itemText(index)); });
}

int HFontComboBox::kind_of(const QString& face) const {
  const auto found = kinds_.find(face);
  return found != kinds_.end() ? found->second : 0;
}

void HFontComboBox::choose(const QString& face) {
  if (kind_of(face) == 0) return;
  // The old rows go before recent_ changes, because recent_count must still match them. If recent_
  // had already grown from 2 to 3, a row of the sorted part would be removed as well.
  for (int i = recent_count(); i > 0; --i) removeItem(0);
  recent_.choose(face.toStdString());
  const std::vector<std::string>& faces = recent_.faces();
  // Each face goes in at row 0, so the walk is backwards: for A, B, C it inserts C, B, A and
  // leaves A on top.
  for (auto it = faces.rbegin(); it != faces.rend(); ++it) insertItem(0, QString::fromStdString(*it), 1);
  setCurrentIndex(0);
}

void HFontComboBox::hidePopup() {
  // The comparison ignores case, so "arial" passes for "Arial". The text is replaced before the
  // base class emits closedUp, so a slot on that signal already reads the new text.
  if (findText(currentText(), Qt::MatchFixedString) < 0) setEditText(fallback_text_);
  HFlatComboBox::hidePopup();
}
