#pragma once

#include <optional>
#include <string_view>

#include <QWidget>

#include "app/palettes/palette_popup.h"
#include "core/myrect.h"
#include "ui/palettes/ctool_sheet.h"

class palette_host;

// A row of the 18 group buttons of one kind (0 templates, 1 symbols), docked in the Template or
// Symbol bar. A button opens its group's sheet below it by the click-or-hold protocol; a right
// click, or a left click with Ctrl, tears the group off into a floating palette.
class CToolPalette : public QWidget {
  Q_OBJECT

 public:
  CToolPalette(palette_host& host, int kind, QWidget* parent = nullptr);

  int kind() const { return kind_; }
  QSize NaturalSize() const;
  QSize sizeHint() const override;
  // Takes the list scale's size and artwork after a scale change.
  void ReloadForScale();
  myrect ButtonRect(int group) const;
  std::optional<int> ButtonAt(QPoint point) const;
  void ClosePopup();
  // The Application key's letters on the 18 buttons: 1-9, 0, A-H on the template palette, I-Z on
  // the symbol palette; HideKeyLabels takes them off.
  void DrawTemplateKeyLabels();
  void DrawSymbolKeyLabels();
  void HideKeyLabels();
  bool key_labels_shown() const { return !key_labels_.empty(); }
  // Opens the group of the button under a point, as a click does, with letters on its cells;
  // false when no button is there or its group is the open one.
  bool OpenGroupWithKeyLabels(QPoint point);
  CToolPopup& popup() { return popup_; }
  const palette_popup_protocol& protocol() const { return protocol_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // While a popup is shown: Esc, or a press anywhere but on this palette and its popup, closes it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the popup of the open group, or hides it.
  void show_open_group();
  void tear_off(int group);

  palette_host& host_;
  int kind_;
  palette_popup_protocol protocol_;
  CToolPopup popup_;
  std::optional<int> right_pressed_;
  std::string_view key_labels_;
  bool watching_ = false;
};
