#pragma once

#include <QWidget>

// The arrowhead preview of the shape page, one pixel per unit: the head pointing left with its
// tip at (0, H/2), the shaft, the centre line, the frame and the three handles. Draws nothing
// while the height is -1.
class CArrowPreviewItem : public QWidget {
  Q_OBJECT

 public:
  explicit CArrowPreviewItem(QWidget* parent = nullptr);

  // Arrow height H, peak distance A, centre distance B and line thickness C; repaints.
  void set_values(int height, int peak, int center, int thickness);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int height_ = -1;
  int peak_ = -1;
  int center_ = -1;
  int thickness_ = -1;
};
