/*
 * Offers the frame types as radio buttons with drawn icons, plus a box that asks for the enclosing
 * frame to be changed. Each button's group id is its frame type, so the checked id is the answer
 * and no further state is kept.
 */
#include "ui/dialogs/cframe_corner_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/palettes/palette_art.h"
#include "app/palettes/palette_scale.h"
#include "platform/services.h"
#include "ui/palettes/palette_art_cache.h"

namespace {

constexpr int frame_types = 37;
constexpr int columns = 8;

}  // namespace

CFrameCornerDlg::CFrameCornerDlg(QWidget* parent, std::int32_t type, bool change_allowed)
    : QDialog(parent), group_(new QButtonGroup(this)), change_(new QCheckBox(QStringLiteral("Change the current Frame"), this)) {
  setWindowTitle(QStringLiteral("Frame Types and Corner Options"));
  auto* const layout = new QVBoxLayout(this);
  auto* const grid = new QGridLayout;
  layout->addLayout(grid);
  const palette_metrics& cell = metrics_of_code(0);
  const int ratio = art_ratio(devicePixelRatioF());
  for (int t = 0; t < frame_types; ++t) {
    auto* const button = new QRadioButton(this);
    button->setObjectName(QStringLiteral("frame_%1").arg(t));
    button->setIcon(QIcon(pixmap_of(draw_frame_type(platform::current_services().fonts, t, ratio))));
    button->setIconSize(QSize(cell.cell_width, cell.cell_height));
    button->setToolTip(QStringLiteral("Frame type %1").arg(t));
    group_->addButton(button, t);
    // Fills rows of eight: the 37 types take four full rows and five places of a fifth, with type
    // 36 in row 4, column 4.
    grid->addWidget(button, t / columns, t % columns);
  }
  // A type outside 0 to 36 falls back to 0, as the group has no button for it and would return
  // null.
  group_->button(type >= 0 && type < frame_types ? type : 0)->setChecked(true);
  change_->setObjectName(QStringLiteral("change"));
  change_->setEnabled(change_allowed);
  layout->addWidget(change_);
  auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The group reports -1 when nothing is checked, which is answered as type 0.
std::int32_t CFrameCornerDlg::type() const { return group_->checkedId() < 0 ? 0 : group_->checkedId(); }

// A disabled box counts as no, whatever its check mark.
bool CFrameCornerDlg::change_current() const { return change_->isEnabled() && change_->isChecked(); }
