#pragma once

#include <vector>

#include <QListWidget>
#include <QPixmap>

// A list that can show an image before each text. An item's image is its index in the image
// list (item data under image_role); text-only items hold -1 and draw no image. Without an image
// list every item is text only and starts at the left edge.
class CIconListBox : public QListWidget {
  Q_OBJECT

 public:
  static constexpr int image_role = Qt::UserRole;
  static constexpr int image_size = 16;

  explicit CIconListBox(QWidget* parent = nullptr);

  // The images, not owned; null for none.
  void set_image_list(const std::vector<QPixmap>* images);
  const std::vector<QPixmap>* image_list() const { return images_; }

  int AddTextItem(const QString& text);
  int InsertTextItem(int index, const QString& text);

 private:
  const std::vector<QPixmap>* images_ = nullptr;
};
