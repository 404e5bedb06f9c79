#pragma once

#include <functional>
#include <optional>

#include <QDockWidget>
#include <QWidget>

class CChildFrame;
class QLineEdit;
class QPushButton;

// The nudge pad: nine buttons in a 59 x 60 picture, centred in the control. A press sends one
// signal when the button is released over it; holding does not repeat.
class CNudgeButtonsItem : public QWidget {
  Q_OBJECT

 public:
  explicit CNudgeButtonsItem(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {60, 62}; }
  // The picture's origin in the control.
  QPoint origin() const;

 signals:
  void regionPressed(int region);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::optional<int> region_at(QPoint point) const;

  std::optional<int> pressed_;
  bool shown_pressed_ = false;
};

// The "Nudge" bar: the pad, the horizontal and vertical offsets of the selection (1/32 point)
// and "Apply", over the active document's editor.
class CNudgeDialogBar : public QDockWidget {
  Q_OBJECT

 public:
  CNudgeDialogBar(std::function<CChildFrame*()> active_child, QWidget* parent);

  // Shows the offset of the selection's moving end, or of the node at the caret with the
  // controls disabled; without a document everything is disabled and empty.
  void UpdateValues();
  void SetValues(int horizontal, int vertical);
  void ClearValues();
  void EnableControls(bool enable);

  CNudgeButtonsItem& pad() { return *pad_; }
  QLineEdit& horizontal_field() { return *horizontal_; }
  QLineEdit& vertical_field() { return *vertical_; }
  QPushButton& apply_button() { return *apply_; }

 private:
  void press(int region);
  void apply();
  void filter(QLineEdit& field);

  std::function<CChildFrame*()> active_child_;
  CNudgeButtonsItem* pad_;
  QLineEdit* horizontal_;
  QLineEdit* vertical_;
  QPushButton* apply_;
};
