/*
 * Paints the tool bar's images with vector calls instead of loading them. tool_bar_icon looks the
 * command up in a table that pairs it with a drawing function, and draw_at runs that function on a
 * transparent pixmap at single and double density. The drawing functions share one 19 x 17
 * coordinate space and know nothing of the density. Each sets the pens and brushes it needs, as
 * the painter arrives with its defaults.
 */
#include "ui/bars/tool_bar_icons.h"

#include <array>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int icon_width = 19;
constexpr int icon_height = 17;

const QColor ink(40, 40, 40);
const QColor accent(30, 90, 190);

using icon_painter = void (*)(QPainter&);

void draw_open(QPainter& p) {
  p.setPen(QPen(QColor(150, 110, 20), 1));
  p.setBrush(QColor(240, 200, 80));
  // Corners lie on half units because a pen of width 1 is centred on its line: at 1.5 it covers
  // exactly the pixel from 1 to 2 and stays sharp at single density.
  p.drawPolygon(QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {8.5, 5.5}, {15.5, 5.5}, {15.5, 14.5}, {1.5, 14.5}}));
  p.setBrush(QColor(250, 225, 130));
  // The front flap is painted over the back of the folder, so it must come second.
  p.drawPolygon(QPolygonF({{3.5, 8.5}, {17.5, 8.5}, {15.5, 14.5}, {1.5, 14.5}}));
}

void draw_save(QPainter& p) {
  p.setPen(QPen(QColor(20, 50, 120), 1));
  p.setBrush(accent);
  p.drawRect(QRectF(2.5, 1.5, 13, 14));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(5.5, 1.5, 7, 5));
  p.setBrush(QColor(200, 210, 230));
  p.drawRect(QRectF(5.5, 10.5, 7, 5));
}

// Four lines of text, each set against the given side: 0 left, 1 centre, 2 right.
void draw_lines(QPainter& p, int side) {
  p.setPen(QPen(ink, 1.6));
  constexpr std::array<int, 4> lengths = {13, 8, 11, 6};
  for (int i = 0; i < 4; ++i) {
    const double length = lengths[static_cast<std::size_t>(i)];
    // For the line of length 8, left gives 3 to 11, centre 5.5 to 13.5 and right 8 to 16.
    const double left = side == 0 ? 3 : side == 1 ? (icon_width - length) / 2 : 16 - length;
    const double y = 3.5 + i * 3.5;
    p.drawLine(QPointF(left, y), QPointF(left + length, y));
  }
}
void draw_align_left(QPainter& p) { draw_lines(p, 0); }
void draw_align_center(QPainter& p) { draw_lines(p, 1); }
void draw_align_right(QPainter& p) { draw_lines(p, 2); }

void draw_letter(QPainter& p, const QString& letter, bool bold, bool italic) {
  QFont font(QStringLiteral("Liberation Serif"));
  // A size in pixels keeps the letter the same on screens of any DPI, which a point size would
  // not.
  font.setPixelSize(15);
  font.setBold(bold);
  font.setItalic(italic);
  p.setFont(font);
  p.setPen(ink);
  p.drawText(QRectF(0, 0, icon_width, icon_height), Qt::AlignCenter, letter);
}
void draw_bold(QPainter& p) { draw_letter(p, QStringLiteral("B"), true, false); }
void draw_italic(QPainter& p) { draw_letter(p, QStringLiteral("I"), false, true); }

// A curved arrow that turns back to the left (undo) or on to the right (redo).
void draw_turn(QPainter& p, bool back) {
  p.save();
  if (!back) {
    // Mirrors the drawing, x becoming 19 - x: the arrow's tip at 2 lands at 17. The save and
    // restore around it keep the flip from reaching later drawing.
    p.translate(icon_width, 0);
    p.scale(-1, 1);
  }
  p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
  QPainterPath curve;
  curve.moveTo(5, 7);
  curve.cubicTo(10, 2, 17, 5, 15, 11);
  curve.lineTo(13, 14);
  // drawPath also fills with the current brush, so an open curve needs the brush turned off.
  p.setBrush(Qt::NoBrush);
  p.drawPath(curve);
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawPolygon(QPolygonF({{2, 8}, {8, 3}, {9, 10}}));
  p.restore();
}
void draw_undo(QPainter& p) { draw_turn(p, true); }
void draw_redo(QPainter& p) { draw_turn(p, false); }

void draw_refresh(QPainter& p) {
  p.setPen(QPen(QColor(30, 140, 60), 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. This one runs
  // from 60 to 340 degrees, leaving a gap of 80 on the right, and the arrow head sits on its upper
  // end.
  p.drawArc(QRectF(3.5, 2.5, 12, 12), 60 * 16, 280 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 140, 60));
  p.drawPolygon(QPolygonF({{10.5, 0.5}, {15.5, 3.5}, {10.5, 6.5}}));
}

void draw_spacing(QPainter& p) {
  p.setPen(QPen(ink, 1.4));
  p.drawLine(QPointF(2.5, 3), QPointF(2.5, 14));
  p.drawLine(QPointF(16.5, 3), QPointF(16.5, 14));
  p.setPen(QPen(accent, 1.4));
  p.drawLine(QPointF(4.5, 8.5), QPointF(14.5, 8.5));
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  // The tips at 4 and 15 each stop 1.5 short of the upright lines at 2.5 and 16.5.
  p.drawPolygon(QPolygonF({{4, 8.5}, {7.5, 5.5}, {7.5, 11.5}}));
  p.drawPolygon(QPolygonF({{15, 8.5}, {11.5, 5.5}, {11.5, 11.5}}));
}

void draw_clips(QPainter& p) {
  p.setPen(QPen(ink, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6.5, 2.5, 10, 12));
  // Drawn second, so this sheet hides the corner of the one behind it.
  p.drawRect(QRectF(2.5, 4.5, 10, 12));
  p.setPen(QPen(accent, 1.2));
  p.drawLine(QPointF(4.5, 8.5), QPointF(10.5, 8.5));
  p.drawLine(QPointF(4.5, 11.5), QPointF(9.5, 11.5));
}

void draw_user_items(QPainter& p) {
  p.setPen(QPen(ink, 1));
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      p.setBrush(row == 0 && column == 0 ? accent : QColor(235, 235, 235));
      // A pitch of 5.5 with squares of 4.5 leaves a gap of 1; the columns start at 1.5, 7 and
      // 12.5.
      p.drawRect(QRectF(1.5 + column * 5.5, 3.5 + row * 5.5, 4.5, 4.5));
    }
  }
}

void draw_colors(QPainter& p) {
  p.setPen(QPen(ink, 1));
  const std::array<QColor, 4> colors = {QColor(220, 40, 40), QColor(40, 170, 60), QColor(40, 80, 220), QColor(240, 200, 40)};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(colors[static_cast<std::size_t>(i)]);
    // The remainder gives the column and the whole quotient the row, so the last colour, index 3,
    // goes to (9.5, 8.5).
    p.drawRect(QRectF(2.5 + (i % 2) * 7, 1.5 + (i / 2) * 7, 6, 6));
  }
}

void draw_nudge(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawPolygon(QPolygonF({{9.5, 0.5}, {12.5, 4.5}, {6.5, 4.5}}));
  p.drawPolygon(QPolygonF({{9.5, 16.5}, {12.5, 12.5}, {6.5, 12.5}}));
  p.drawPolygon(QPolygonF({{1, 8.5}, {5, 5.5}, {5, 11.5}}));
  p.drawPolygon(QPolygonF({{18, 8.5}, {14, 5.5}, {14, 11.5}}));
  p.setBrush(ink);
  // The square's centre is (9.5, 8.5), the middle of the icon, and the four arrows are laid out
  // symmetrically around it.
  p.drawRect(QRectF(8, 7, 3, 3));
}

void draw_palettes(QPainter& p) {
  p.setPen(QPen(ink, 1));
  for (int i = 0; i < 2; ++i) {
    // The second frame is shifted by (6, 5) and covers the lower right part of the first.
    const QRectF frame(1.5 + i * 6, 1.5 + i * 5, 10, 9);
    p.setBrush(Qt::white);
    p.drawRect(frame);
    p.setBrush(accent);
    p.drawRect(QRectF(frame.left(), frame.top(), frame.width(), 2));
  }
}

void draw_update(QPainter& p) {
  p.setPen(QPen(QColor(30, 140, 60), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({{3, 9}, {7.5, 13.5}, {16, 3.5}}));
}

struct icon_row {
  command_id command;
  icon_painter draw;
};

// A command gets an image only through a row here. The search stops at the first match, so a
// second row for the same command would have no effect.
constexpr std::array icon_rows = {
    icon_row{command_file_open, draw_open},
    icon_row{command_file_save, draw_save},
    icon_row{command_format_align_left, draw_align_left},
    icon_row{command_format_align_center, draw_align_center},
    icon_row{command_format_align_right, draw_align_right},
    icon_row{command_style_bold, draw_bold},
    icon_row{command_style_italic, draw_italic},
    icon_row{command_edit_undo, draw_undo},
    icon_row{command_edit_redo, draw_redo},
    icon_row{command_view_refresh, draw_refresh},
    icon_row{command_format_define_spacing, draw_spacing},
    icon_row{command_window_clips, draw_clips},
    icon_row{command_window_user_item_toolbar, draw_user_items},
    icon_row{command_window_color, draw_colors},
    icon_row{command_window_nudge, draw_nudge},
    icon_row{command_window_hide_detached_palettes, draw_palettes},
    icon_row{command_update_equation, draw_update},
};

QPixmap draw_at(icon_painter draw, int ratio) {
  QPixmap pixmap(icon_width * ratio, icon_height * ratio);
  // With the ratio set before painting, the drawing functions still work in 19 x 17 units: at
  // ratio 2 they fill 38 x 34 real pixels.
  pixmap.setDevicePixelRatio(ratio);
  // A new pixmap's contents are undefined until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  draw(painter);
  return pixmap;
}

}  // namespace

QIcon tool_bar_icon(command_id command) {
  for (const icon_row& row : icon_rows) {
    if (row.command != command) continue;
    QIcon icon;
    icon.addPixmap(draw_at(row.draw, 1));
    // QIcon chooses between the two pixmaps by the density of the screen it is shown on.
    icon.addPixmap(draw_at(row.draw, 2));
    return icon;
  }
  return {};
}
