#pragma once

#include <QComboBox>

// A combo box drawn flat: it lights up while the mouse is over it or it has the focus, looks
// pressed while the mouse button is down on it, and completes typed text to the first item that
// begins with it, that item selected and the completed part of the text selected, so that typing
// on replaces it. Tells when its list drops down and closes up.
class HFlatComboBox : public QComboBox {
  Q_OBJECT

 public:
  enum class look { normal, lit, pressed };

  explicit HFlatComboBox(QWidget* parent = nullptr);

  look current_look() const;
  // The owner may turn the completion of typed text off.
  void set_auto_complete(bool on) { auto_complete_ = on; }

  void showPopup() override;
  void hidePopup() override;

 signals:
  void droppedDown();
  void closedUp();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void complete(const QString& typed);

  bool button_down_ = false;
  bool hovered_ = false;
  bool focused_ = false;
  bool auto_complete_ = true;
  // Set by Backspace and Delete: an erased completion is not completed again.
  bool erasing_ = false;
};
