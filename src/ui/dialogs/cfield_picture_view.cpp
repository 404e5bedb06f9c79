/*
 * Shows a sample equation for one settings field and marks the length that the field sets.
 * show_picture does the costly drawing once and keeps the pixmap together with its mark;
 * paintEvent only puts these on the screen. A changed setting therefore becomes visible only after
 * show_picture is called again. sample_pixmap is a separate route that gives a pixmap without a
 * mark.
 */
#include "ui/dialogs/cfield_picture_view.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>

#include "platform/services.h"
#include "ui/palettes/palette_art_cache.h"

namespace {

const QColor mark_color(0, 0, 255);
const QColor guide_color(255, 0, 0);

// An arrow head at `tip` pointing along (dx, dy).
void draw_head(QPainter& painter, QPointF tip, double dx, double dy) {
  constexpr double length = 4.0;
  constexpr double half_width = 2.5;
  QPainterPath head;
  head.moveTo(tip);
  // The corners lie 4 behind the tip and 2.5 to either side, which needs (dx, dy) to have length
  // 1. A tip at (50, 20) pointing along (1, 0) gives (46, 22.5) and (46, 17.5).
  head.lineTo(tip.x() - dx * length - dy * half_width, tip.y() - dy * length + dx * half_width);
  head.lineTo(tip.x() - dx * length + dy * half_width, tip.y() - dy * length - dx * half_width);
  head.closeSubpath();
  painter.fillPath(head, mark_color);
}

}  // namespace

// Keeps the page pointer itself, not a copy of the text, so the string must outlive the view.
CFieldPictureView::CFieldPictureView(const char* page, std::function<ceqn_settings_tables()> settings, QWidget* parent)
    : QWidget(parent), page_(page), settings_(std::move(settings)) {
  setFixedSize(picture_width, picture_height);
}

void CFieldPictureView::show_picture(std::int32_t picture) {
  picture_ = picture;
  // Cleared first, so a number without a sample leaves an empty frame and no mark instead of the
  // previous picture.
  drawn_ = {};
  pixmap_ = {};
  if (const field_sample* sample = field_sample_of(page_, picture); sample != nullptr) {
    drawn_ = draw_field_picture(platform::current_services().fonts, settings_(), *sample, picture_width, picture_height,
                                art_ratio(devicePixelRatioF()));
    pixmap_ = pixmap_of(drawn_.image);
  }
  update();
}

void CFieldPictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(QColor(170, 170, 170));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (pixmap_.isNull()) return;
  painter.drawPixmap(0, 0, pixmap_);
  if (!drawn_.mark) return;
  const picture_mark& m = *drawn_.mark;
  // The mark is measured in image pixels but the painter works in widget units: at ratio 2, an
  // edge at 60 is drawn at 30.
  const double ratio = drawn_.image.ratio;
  const double from = m.from / ratio;
  const double to = m.to / ratio;
  const double across = m.across / ratio;
  // Guide lines across the two edges, the arrow between them; outward arrows for a short length.
  const bool outward = to - from < 10.0;
  painter.setPen(QPen(guide_color, 1.0));
  const auto point = [&m](double along, double at) { return m.vertical ? QPointF(at, along) : QPointF(along, at); };
  painter.drawLine(point(from, across - 5), point(from, across + 5));
  painter.drawLine(point(to, across - 5), point(to, across + 5));
  painter.setPen(QPen(mark_color, 1.0));
  const double dx = m.vertical ? 0.0 : 1.0;
  const double dy = m.vertical ? 1.0 : 0.0;
  // Two heads of length 4 barely fit in less than 10. For edges at 30 and 36 the shafts run from
  // 22 to 30 and from 36 to 44, with the heads pointing inward at the edges.
  if (outward) {
    painter.drawLine(point(from - 8, across), point(from, across));
    painter.drawLine(point(to, across), point(to + 8, across));
    draw_head(painter, point(from, across), dx, dy);
    draw_head(painter, point(to, across), -dx, -dy);
  } else {
    painter.drawLine(point(from, across), point(to, across));
    draw_head(painter, point(from, across), -dx, -dy);
    draw_head(painter, point(to, across), dx, dy);
  }
}

QPixmap sample_pixmap(const ceqn_settings_tables& settings, const char* script, int width, int height, int ratio) {
  return pixmap_of(draw_sample_picture(platform::current_services().fonts, settings, script, width, height, ratio));
}
