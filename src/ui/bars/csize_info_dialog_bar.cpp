/*
 * Lists seven measures of the active equation as text, in the unit chosen from the combo box.
 * UpdateValues does all the work: it takes the measures from the editor and the view's zoom, has
 * them formatted for the selected unit and fills the labels. It runs at construction and on a unit
 * change, and the owner must call it when the document changes.
 */
#include "ui/bars/csize_info_dialog_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "app/document/cvelmorant_doc.h"
#include "app/bars/size_bar_fields.h"
#include "ui/frames/cchild_frame.h"
#include "ui/view/cvelmorant_view.h"

namespace {

// The sign before each value: width, height, baseline, then the margins.
constexpr std::array<const char*, 7> value_marks = {"\u2194", "\u2195", "\u2581", "\u2912", "\u21E4", "\u21E5", "\u2913"};

}  // namespace

CSizeInfoDialogBar::CSizeInfoDialogBar(std::function<CChildFrame*()> active_child, QWidget* parent)
    : QDockWidget(QStringLiteral("Size"), parent), active_child_(std::move(active_child)) {
  setObjectName(QStringLiteral("Size"));
  auto* const body = new QWidget(this);
  auto* const layout = new QGridLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setVerticalSpacing(2);
  units_ = new QComboBox(body);
  // The text is passed with its length, so it need not end in a null. The items keep the order of
  // size_bar_units, because UpdateValues hands over the list position as the unit.
  for (const size_bar_unit& unit : size_bar_units) units_->addItem(QString::fromLatin1(unit.text.data(), static_cast<qsizetype>(unit.text.size())));
  units_->setCurrentIndex(0);
  layout->addWidget(units_, 0, 0, 1, 2);
  int row = 1;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    // The heading takes a row of its own: the first three values use rows 1 to 3, the heading row
    // 4 and the margins rows 5 to 8.
    if (i == 3) layout->addWidget(new QLabel(QStringLiteral("Margin"), body), row++, 0, 1, 2, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QString::fromUtf8(value_marks[i]), body), row, 0);
    values_[i] = new QLabel(body);
    values_[i]->setMinimumWidth(44);
    layout->addWidget(values_[i], row++, 1);
  }
  layout->setRowStretch(row, 1);
  setWidget(body);
  // Connected only after the labels exist, since filling the list changes its index and
  // UpdateValues would then write through null label pointers.
  connect(units_, &QComboBox::currentIndexChanged, this, [this] { UpdateValues(); });
  UpdateValues();
}

void CSizeInfoDialogBar::UpdateValues() {
  CChildFrame* const child = active_child_();
  if (child == nullptr || child->document().editor().root() == nullptr) {
    ClearValues();
    return;
  }
  units_->setEnabled(true);
  const size_bar_measures measures =
      size_bar_measures_of(child->document().editor(), static_cast<std::uint32_t>(child->view().zoom()));
  const std::array<std::string, 7> texts = size_bar_texts(measures, units_->currentIndex());
  for (std::size_t i = 0; i < values_.size(); ++i) values_[i]->setText(QString::fromStdString(texts[i]));
}

void CSizeInfoDialogBar::ClearValues() {
  // The selected unit is kept while disabled and applies again with the next document.
  units_->setEnabled(false);
  for (QLabel* const label : values_) label->clear();
}
