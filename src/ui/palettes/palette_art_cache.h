#pragma once

#include <map>
#include <tuple>

#include <QPixmap>

namespace platform {
class font_engine;
}
struct palette_picture;

// The palettes' artwork, drawn on first use by the editor's own painter and kept for the run: a
// group's sheet and its button at a scale code and a device pixel ratio (1, or 2 on high-density
// screens).
class palette_art_cache {
 public:
  explicit palette_art_cache(platform::font_engine& fonts) : fonts_(fonts) {}

  const QPixmap& sheet(int kind, int group, int code, int ratio);
  const QPixmap& button(int kind, int group, int code, int ratio);

 private:
  using key = std::tuple<int, int, int, int>;
  platform::font_engine& fonts_;
  std::map<key, QPixmap> sheets_;
  std::map<key, QPixmap> buttons_;
};

// The ratio artwork is drawn at for a widget: 2 on a screen of more than one device pixel per
// pixel, else 1.
int art_ratio(double device_pixel_ratio);

// A drawn picture as a pixmap of its device pixel ratio.
QPixmap pixmap_of(const palette_picture& picture);
