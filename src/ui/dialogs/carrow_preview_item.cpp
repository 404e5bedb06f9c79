/*
 * Paints an arrowhead preview from four values. set_values() stores them and asks for a repaint;
 * paintEvent() has arrow_preview() work out the geometry and then draws it back to front, head and
 * shaft first, frame and handles last.
 */
#include "ui/dialogs/carrow_preview_item.h"

#include <optional>

#include <QPainter>
#include <QPolygon>

#include "app/options/arrow_preview.h"

namespace {

const QColor head_color(58, 58, 58);
const QColor centre_color(0, 0, 255);
const QColor frame_color(170, 170, 170);
const QColor handle_color(255, 0, 0);

// A rectangle whose right and bottom edges lie outside it.
QRect outside_edges(const myrect& r) { return {QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)}; }

// A one-pixel pen makes drawRect() cover one pixel more than the rectangle's width and height, so
// it is shrunk by one first. A 3 by 3 rectangle then covers exactly 3 by 3 pixels.
void frame(QPainter& painter, const QRect& r, const QColor& color) {
  painter.setPen(color);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

CArrowPreviewItem::CArrowPreviewItem(QWidget* parent) : QWidget(parent) {}

void CArrowPreviewItem::set_values(int height, int peak, int center, int thickness) {
  height_ = height;
  peak_ = peak;
  center_ = center;
  thickness_ = thickness;
  update();
}

void CArrowPreviewItem::paintEvent(QPaintEvent*) {
  // The current width goes in at each paint, so a resized widget gets fresh geometry.
  const std::optional<arrow_preview_shape> shape = arrow_preview(height_, peak_, center_, thickness_, width());
  if (!shape) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPolygon head;
  for (const mypoint& p : shape->head) head << QPoint(p.x, p.y);
  painter.setPen(head_color);
  painter.setBrush(head_color);
  painter.drawPolygon(head);
  // The outline takes in every corner, the lowest one too.
  painter.drawPoints(head);
  const QRect shaft = outside_edges(shape->shaft);
  // A shaft of no width or height gives an invalid rectangle and is skipped.
  if (shaft.isValid()) painter.fillRect(shaft, head_color);
  painter.setPen(centre_color);
  // The last point of a line is not drawn.
  painter.drawLine(QPoint(shape->centre_from.x, shape->centre_from.y), QPoint(shape->centre_to.x - 1, shape->centre_to.y));
  frame(painter, outside_edges(shape->frame), frame_color);
  for (const mypoint& handle : shape->handles) frame(painter, QRect(handle.x - 1, handle.y - 1, 3, 3), handle_color);
}
