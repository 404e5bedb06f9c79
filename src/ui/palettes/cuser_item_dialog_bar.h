#pragma once

#include <filesystem>
#include <optional>

#include <QDockWidget>
#include <QWidget>

#include "app/palettes/user_item_list.h"

class palette_host;
class QScrollBar;

// The strip of the user's own palette items: a click inserts an item as its home palette would,
// items dropped from the palettes are added at the marker, a drag inside the strip reorders and
// Alt+click or the context menu removes. The list lives in "UserItemList.qjd".
class CUserItemPalette : public QWidget {
  Q_OBJECT

 public:
  // The list file; empty: the list is neither read nor kept.
  CUserItemPalette(palette_host& host, std::filesystem::path list_file, QWidget* parent);
  ~CUserItemPalette() override;

  void AddItem(const palette_item& item);
  void DeleteItemAt(std::size_t index);
  const user_item_list& items() const { return items_; }
  // The strip's cells, client coordinates, and the item index of a point.
  std::vector<myrect> cells() const;
  std::optional<std::size_t> item_at(QPoint point) const;
  void ScrollItems(int n);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void save() const;
  void relayout();

  palette_host& host_;
  std::filesystem::path list_file_;
  user_item_list items_;
  QScrollBar* scroll_;
  int first_ = 0;
  int wheel_rest_ = 0;  // eighths of a degree short of a whole notch
  bool button_down_ = false;
  QPoint button_down_at_;
  bool own_drag_ = false;
  std::optional<std::size_t> marker_;
  std::optional<std::size_t> dragged_;
};

class CUserItemDialogBar : public QDockWidget {
  Q_OBJECT

 public:
  CUserItemDialogBar(palette_host& host, std::filesystem::path list_file, QWidget* parent);
  CUserItemPalette& strip() { return *strip_; }

 private:
  CUserItemPalette* strip_;
};
