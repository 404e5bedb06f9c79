/*
 * Gives font engines their default answers for drawing, and holds the helpers for face names and
 * em sizes.
 */
#include "platform/font_engine.h"

#include "platform/image_canvas.h"

namespace platform {

std::unique_ptr<image_canvas> font_engine::make_image(int, int) { return nullptr; }

std::optional<glyph_source> font_engine::locate_glyph(const font_description&, char32_t) { return std::nullopt; }

std::string_view cut_face_name(std::string_view face) { return face.substr(0, max_face_name_bytes); }

int em_pixels_at_zoom(float size, int zoom_percent) {
  const float pixels = size * static_cast<float>(zoom_percent) / 100.0f + 0.5f;
  // Written as a negation so that NaN also ends here. Size 10 at 125 percent gives 12.5 + 0.5, so
  // 13 pixels.
  if (!(pixels > 0.0f)) {
    return 0;
  }
  if (pixels >= static_cast<float>(max_em_pixels)) {
    return max_em_pixels;
  }
  return static_cast<int>(pixels);
}

}  // namespace platform
