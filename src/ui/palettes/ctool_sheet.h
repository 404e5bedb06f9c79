#pragma once

#include <optional>
#include <vector>

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include "app/palettes/palette_scale.h"
#include "core/myrect.h"

class palette_host;

// A group's item sheet that picks items: a click inserts the item under the pointer, a drag
// carries it as "application/x-velmorant-item". CToolPopup shows it below a palette button,
// CToolFloat inside a floating palette.
class CToolSheet : public QWidget {
  Q_OBJECT

 public:
  CToolSheet(palette_host& host, QWidget* parent, Qt::WindowFlags flags);

  int kind() const { return kind_; }
  int group() const { return group_; }
  int item_count() const { return static_cast<int>(supported_.size()); }
  bool supports(int item) const;
  void SetGroup(int kind, int group);
  // The item's frame rectangle, widget coordinates.
  virtual myrect CellRect(int item) const = 0;
  virtual std::optional<int> HitTest(QPoint point) const = 0;
  bool StartItemDrag(int item);

 protected:
  // The scale code of the sheet, and where it is drawn.
  virtual int code() const = 0;
  virtual QPoint sheet_origin() const = 0;
  sheet_grid grid() const;
  palette_size sheet_size() const;
  const QPixmap& sheet() const;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

  palette_host& host_;

 private:
  int kind_ = 0;
  int group_ = 0;
  std::vector<bool> supported_;
  bool pressed_ = false;
  QPoint press_point_;
  std::optional<int> pressed_cell_;
  std::optional<int> hover_;
};

// The drop-down sheet of a docked palette's group, at the list scale.
class CToolPopup : public CToolSheet {
  Q_OBJECT

 public:
  CToolPopup(palette_host& host, QWidget* owner);
  // Shows the sheet under its button (screen coordinates), or above it where the screen ends.
  void ShowAt(const myrect& button);
  myrect CellRect(int item) const override;
  std::optional<int> HitTest(QPoint point) const override;
  // Letters on the first 36 cells for the Application key, until the popup opens again.
  void DrawKeyLabels();
  bool key_labels_shown() const { return key_labels_; }

 protected:
  int code() const override;
  QPoint sheet_origin() const override { return {3, 2}; }
  void paintEvent(QPaintEvent* event) override;

 private:
  bool key_labels_ = false;
};

// The sheet of a floating palette, at the window scale.
class CToolFloat : public CToolSheet {
  Q_OBJECT

 public:
  CToolFloat(palette_host& host, int kind, int group, QWidget* parent);
  QSize NaturalSize() const;
  // Takes the window scale's size after a scale change.
  void UpdateScale();
  myrect CellRect(int item) const override;
  std::optional<int> HitTest(QPoint point) const override;

 protected:
  int code() const override;
  QPoint sheet_origin() const override { return {0, 0}; }
};

// Frames around a cell or button: raised under the pointer, sunken while pressed.
void draw_raised_frame(QPainter& painter, const QRect& rect, const QPalette& colours);
void draw_sunken_frame(QPainter& painter, const QRect& rect, const QPalette& colours);
// One Application-key letter on a yellow ground in the bottom-right corner of a rectangle.
void draw_key_label(QPainter& painter, const QRect& rect, QChar letter, double factor);
