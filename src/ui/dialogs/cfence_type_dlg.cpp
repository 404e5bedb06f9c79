/*
 * Lets the user pick a left and a right delimiter from two button grids and, for an existing
 * fence, its height level. A single fence_type_choice holds all the state: the constructor starts
 * it from the fence found in the document, the click handlers change it, and show_choice writes it
 * back to the widgets. The widgets are therefore only a view and are not read for the result. On
 * OK, accept applies a changed height to the document, while the delimiter codes are left to be
 * fetched through the accessors.
 */
#include "ui/dialogs/cfence_type_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <vector>

#include "app/document/cvelmorant_doc.h"
#include "app/commands/template_families.h"
#include "model/tree/ceq.h"
#include "model/editstate/ceqn_selection_copy.h"
#include "model/tree/template_ids.h"
#include "ui/dialogs/cadjust_fence_height.h"

namespace {

// What each grid position shows; the empty side shows a blank box.
constexpr std::array<const char16_t*, fence_positions> glyphs = {
    u"(", u"[", u"{", u"\u27e8", u"\u27e6", u"]", u"\u2308", u"\u230a", u"\u231c", u"\u231e", u"\u231c\u231e",
    u"|", u"\u2016", u")", u"]", u"}", u"\u27e9", u"\u27e7", u"[", u"\u2309", u"\u230b", u"\u231d", u"\u231f",
    u"\u231d\u231f", u"\u2980", u" ",
};

// The range test lets show_choice pass the choice's positions unchecked: one that is not on the
// grid gives an empty string, so that side of the preview stays blank.
QString glyph(std::int32_t position) {
  return position >= 0 && position < fence_positions ? QString::fromUtf16(glyphs[static_cast<std::size_t>(position)])
                                                     : QString();
}

// The fence at the selection or the caret, as the choice starts from it.
std::optional<fence_type_choice::found_fence> find_fence(CVelmorantDoc* document) {
  if (document == nullptr) return std::nullopt;
  const ceq* const fence = target_template(document->editor(), family_fence_types);
  if (fence == nullptr) return std::nullopt;
  fence_type_choice::found_fence found;
  found.id = static_cast<std::int32_t>(fence->subtype);
  // The delimiters are the fence's stretchy children, left before right.
  std::vector<std::int32_t> codes;
  for (const ceq* child = fence->child; child != nullptr; child = child->next) {
    if (child->kind == kind_stretchy) codes.push_back(static_cast<std::int32_t>(child->subtype));
  }
  // A template without a stretchy child counts as no fence, which also keeps front() and back()
  // below from running on an empty vector.
  if (codes.empty()) return std::nullopt;
  // A one-sided fence marks its absent side with -1. With a single code c in the list, front() and
  // back() are both c, so without the id test a template_right fence would show c on the left too.
  found.left = found.id == template_right ? -1 : codes.front();
  found.right = found.id == template_left ? -1 : codes.back();
  found.level = template_align_value(fence, 3);
  ceqn_node_range range;
  // True only when the selection starts and ends on the fence node itself. A caret, or a selection
  // reaching other nodes, still finds the fence but leaves this false. The order of the tests
  // matters, as range is read only after selection_range has succeeded.
  found.selected = document->editor().has_selection != 0 && document->editor().selection_range(range) &&
                   range.start_node == fence && range.end_node == fence;
  return found;
}

}  // namespace

// Builds the choice first, then the widgets, and fills them in the closing show_choice call. The
// found fence is a local of the lambda and is passed by pointer, so the choice must not hold on to
// it after its construction.
CFenceTypeDlg::CFenceTypeDlg(QWidget* parent, CVelmorantDoc* document)
    : QDialog(parent), document_(document),
      choice_([&] {
        const std::optional<fence_type_choice::found_fence> found = find_fence(document);
        return fence_type_choice(found ? &*found : nullptr, false);
      }()),
      symmetrical_(new QCheckBox(QStringLiteral("Symmetrical"), this)),
      change_(new QCheckBox(QStringLiteral("Change the current Fence, \ninstead of adding a new one"), this)),
      height_(new QPushButton(this)), preview_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Fence Types"));
  auto* const layout = new QVBoxLayout(this);
  auto* const grids = new QHBoxLayout;
  layout->addLayout(grids);
  const auto make_grid = [&](const QString& title, std::array<QToolButton*, fence_positions>& buttons, bool left) {
    auto* const box = new QGroupBox(title, this);
    auto* const grid = new QGridLayout(box);
    for (std::int32_t p = 0; p < fence_positions; ++p) {
      auto* const button = new QToolButton(box);
      button->setText(glyph(p));
      button->setCheckable(true);
      button->setFixedSize(30, 26);
      button->setObjectName(QStringLiteral("%1_%2").arg(left ? QStringLiteral("left") : QStringLiteral("right")).arg(p));
      // Positions run down 13 rows and then into a second column: position 15 lands in row 2,
      // column 1. The 26 glyphs fill the two columns exactly.
      grid->addWidget(button, p % 13, p / 13);
      buttons[static_cast<std::size_t>(p)] = button;
      // The handler captures p and left by value because it runs long after make_grid has
      // returned. It listens to clicked, which setChecked does not emit, so show_choice can set
      // the buttons without coming back here.
      connect(button, &QToolButton::clicked, this, [this, p, left] {
        if (left) {
          choice_.click_left(p);
        } else {
          choice_.click_right(p);
        }
        show_choice();
      });
    }
    grids->addWidget(box);
  };
  make_grid(QStringLiteral("Left"), left_, true);
  make_grid(QStringLiteral("Right"), right_, false);
  auto* const side = new QVBoxLayout;
  grids->addLayout(side);
  preview_->setObjectName(QStringLiteral("preview"));
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setMinimumSize(90, 60);
  QFont big = preview_->font();
  big.setPointSize(big.pointSize() * 3);
  preview_->setFont(big);
  preview_->setStyleSheet(QStringLiteral("background: white; border: 1px solid gray"));
  side->addWidget(preview_);
  symmetrical_->setObjectName(QStringLiteral("symmetrical"));
  change_->setObjectName(QStringLiteral("change"));
  height_->setObjectName(QStringLiteral("height"));
  side->addWidget(symmetrical_);
  side->addWidget(change_);
  side->addWidget(height_);
  side->addStretch();
  connect(symmetrical_, &QCheckBox::clicked, this, [this](bool on) {
    choice_.set_symmetrical(on);
    show_choice();
  });
  connect(change_, &QCheckBox::clicked, this, [this](bool on) { choice_.set_change_current(on); });
  // Set once for the dialog's life; show_choice renews only the caption of this button.
  height_->setEnabled(choice_.has_fence());
  connect(height_, &QPushButton::clicked, this, [this] {
    CAdjustFenceHeight dialog(this, document_, choice_.level(), true);
    // The level goes into the choice only when the inner dialog ends with OK. The document is not
    // touched until accept.
    if (dialog.exec() == QDialog::Accepted) choice_.set_level(dialog.level());
    show_choice();
  });
  auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  show_choice();
}

// Brings every control in line with the choice. No button group makes the grids exclusive: a click
// toggles its own button, and this loop then checks the chosen position and unchecks the rest. It
// has to run after each change that can affect another control.
void CFenceTypeDlg::show_choice() {
  for (std::int32_t p = 0; p < fence_positions; ++p) {
    left_[static_cast<std::size_t>(p)]->setChecked(p == choice_.left());
    left_[static_cast<std::size_t>(p)]->setEnabled(choice_.left_enabled());
    right_[static_cast<std::size_t>(p)]->setChecked(p == choice_.right());
    right_[static_cast<std::size_t>(p)]->setEnabled(choice_.right_enabled());
  }
  symmetrical_->setChecked(choice_.symmetrical());
  change_->setChecked(choice_.change_current());
  change_->setEnabled(choice_.change_enabled());
  height_->setText(QString::fromStdString(choice_.height_button_caption()));
  preview_->setText(glyph(choice_.left()) + QStringLiteral(" x ") + glyph(choice_.right()));
}

// Writes the height only if there is a fence, it is to be changed, and the level differs from the
// one at opening, so OK without a new level makes no height change in the document.
void CFenceTypeDlg::accept() {
  if (document_ != nullptr && choice_.has_fence() && choice_.change_current() &&
      choice_.level() != choice_.level_at_opening()) {
    document_->SetFenceHeight(choice_.level());
  }
  QDialog::accept();
}
