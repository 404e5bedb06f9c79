/*
 * Keeps palette sheets and buttons as pixmaps in two maps, drawing each at its first request and
 * answering later requests with the same four numbers from the map.
 */
#include "ui/palettes/palette_art_cache.h"

#include <QImage>

#include "app/palettes/palette_art.h"

const QPixmap& palette_art_cache::sheet(int kind, int group, int code, int ratio) {
  const key k{kind, group, code, ratio};
  auto found = sheets_.find(k);
  if (found == sheets_.end()) found = sheets_.emplace(k, pixmap_of(draw_palette_sheet(fonts_, kind, group, code, ratio))).first;
  return found->second;
}

const QPixmap& palette_art_cache::button(int kind, int group, int code, int ratio) {
  const key k{kind, group, code, ratio};
  auto found = buttons_.find(k);
  if (found == buttons_.end()) found = buttons_.emplace(k, pixmap_of(draw_palette_button(fonts_, kind, group, code, ratio))).first;
  return found->second;
}

int art_ratio(double device_pixel_ratio) { return device_pixel_ratio > 1.0 ? 2 : 1; }

QPixmap pixmap_of(const palette_picture& picture) {
  QImage image(reinterpret_cast<const uchar*>(picture.argb.data()), picture.width, picture.height,
               picture.width * 4, QImage::Format_ARGB32);
  // The QImage only borrows the picture's pixel buffer, so a deep copy goes into the pixmap, which
  // can then outlive the picture.
  QPixmap pixmap = QPixmap::fromImage(image.copy());
  pixmap.setDevicePixelRatio(picture.ratio);
  return pixmap;
}
