/*
 * Builds a dialog of fixed size from a picture painted by hand, a hidden label and a default
 * button. The version and build texts come from about_version_line and about_build_line for both
 * the picture and the label, so the two show the same words. The painting is done in
 * about_picture::paintEvent at fixed pixel places, and the layout only stacks the widgets.
 */
#include "ui/dialogs/cabout_dlg.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/program/about_box.h"

namespace {

// The picture's size and the places of the two lines, in pixels as the box lays them out.
constexpr int picture_width = 458;
// The two text lines take y 300 to 315 and 315 to 330, which leaves 10 pixels free at the bottom.
constexpr int picture_height = 340;
const QColor background(233, 233, 211);

// The picture: the program's icon and name on the box's pale ground, the two lines under them.
class about_picture : public QWidget {
 public:
  explicit about_picture(QWidget* parent) : QWidget(parent) {
    // The size is fixed because most of the drawing uses absolute positions that would not follow
    // a resize.
    setFixedSize(picture_width, picture_height);
    setObjectName(QStringLiteral("aboutPicture"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), background);
    QApplication::windowIcon().paint(&painter, QRect(24, 28, 128, 128));
    painter.setPen(QColor(40, 40, 72));
    QFont title(QStringLiteral("Liberation Sans"));
    // A size in pixels, like the rectangle it is drawn in, so the fit does not depend on the
    // screen's resolution.
    title.setPixelSize(34);
    title.setBold(true);
    painter.setFont(title);
    // At a width of 458 the text area is 278 wide and ends at 448, 10 pixels from the right edge.
    painter.drawText(QRect(170, 48, width() - 180, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmorant"));
    QFont subtitle(QStringLiteral("Liberation Sans"));
    subtitle.setPixelSize(18);
    painter.setFont(subtitle);
    painter.drawText(QRect(170, 96, width() - 180, 28), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Equation Editor"));
    QFont small(QStringLiteral("Arial"));
    small.setPointSize(8);
    painter.setFont(small);
    painter.setPen(Qt::black);
    painter.drawText(QRect(15, 300, 384, 15), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(about_version_line()));
    painter.drawText(QRect(15, 315, 285, 15), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(about_build_line()));
  }
};

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  // The length is passed along, so the caption need not end in a null character.
  setWindowTitle(QString::fromLatin1(about_caption.data(), static_cast<qsizetype>(about_caption.size())));
  setObjectName(QStringLiteral("aboutBox"));
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(new about_picture(this));
  // The lines again as text, for screen readers and for copying.
  auto* const lines = new QLabel(QString::fromStdString(about_version_line() + "\n" + about_build_line()), this);
  lines->setObjectName(QStringLiteral("aboutLines"));
  lines->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A hidden widget takes no room in the layout, so the button comes right under the picture.
  lines->hide();
  layout->addWidget(lines);
  auto* const close = new QPushButton(QStringLiteral("Close"), this);
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignRight);
  // Ties the dialog to its size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
