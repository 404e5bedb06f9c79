/*
 * Draws palette sheets and buttons on first request and keeps the pixmaps, keyed by kind, group,
 * scale code and pixel ratio. Later requests with the same four values return the stored pixmap.
 */
#include "ui/palette_art_cache.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <QImage>
#include <QPainter>

#include "app/palette_art.h"
#include "app/palette_categories.h"
#include "app/palette_scale.h"

const QPixmap& palette_art_cache::sheet(int kind, int group, int code, int ratio) {
  const key k{kind, group, code, ratio};
  auto found = sheets_.find(k);
  if (found == sheets_.end()) found = sheets_.emplace(k, pixmap_of(draw_palette_sheet(fonts_, kind, group, code, ratio))).first;
  return found->second;
}

const QPixmap& palette_art_cache::button(int kind, int group, int code, int ratio) {
  const key k{kind, group, code, ratio};
  auto found = buttons_.find(k);
  if (found != buttons_.end()) return found->second;
  const palette_picture picture = draw_palette_button(fonts_, kind, group, code, ratio);
  QPixmap pixmap = pixmap_of(picture);
  if (!has_ink(picture)) {
    // Nothing of the group draws alone (spaces, alignment marks): the button shows its name.
    const std::optional<int> category = palette_category_of(kind, group);
    const std::string_view name = category ? palette_categories()[static_cast<std::size_t>(*category)].key : "";
    QPainter painter(&pixmap);
    QFont font = painter.font();
    // A quarter of the cell height, but at least 6: a height of 40 gives 10, and 20 gives 6
    // instead of 5.
    font.setPixelSize(std::max(6, metrics_of_code(code).cell_height / 4));
    painter.setFont(font);
    // The painter works in logical units, so the pixel size is divided by the ratio: 64 pixels at
    // ratio 2 make an area 32 wide.
    const QRectF area(0, 0, pixmap.width() / pixmap.devicePixelRatio(), pixmap.height() / pixmap.devicePixelRatio());
    painter.drawText(area, Qt::AlignCenter | Qt::TextWrapAnywhere,
                     QString::fromLatin1(name.data(), static_cast<int>(name.size())));
  }
  return buttons_.emplace(k, pixmap).first->second;
}

// Art exists at two ratios here: 1.0 gives 1, while 1.25 and 3.0 both give 2.
int art_ratio(double device_pixel_ratio) { return device_pixel_ratio > 1.0 ? 2 : 1; }

QPixmap pixmap_of(const palette_picture& picture) {
  QImage image(reinterpret_cast<const uchar*>(picture.argb.data()), picture.width, picture.height,
               picture.width * 4, QImage::Format_ARGB32);
  // The QImage merely wraps the picture's buffer; copy() gives the pixels storage of their own,
  // independent of the picture's lifetime.
  QPixmap pixmap = QPixmap::fromImage(image.copy());
  pixmap.setDevicePixelRatio(picture.ratio);
  return pixmap;
}
