/*
 * Paints a scaled part of an image on a canvas by nearest-pixel sampling and filled rectangles,
 * leaving out the transparent colour.
 */
#include <cstdint>

#include "pictures/raster/dib_image.h"
#include "platform/canvas.h"

void CDibImage::draw(platform::canvas& target, int x, int y, int width, int height, int source_x, int source_y,
                     int source_width, int source_height) const {
  if (empty()) return;
  // For these four sizes -1 stands for the image's own size; other values below 1 draw nothing.
  if (width == -1) width = this->width();
  if (height == -1) height = this->height();
  if (source_width == -1) source_width = this->width();
  if (source_height == -1) source_height = this->height();
  if (width <= 0 || height <= 0 || source_width <= 0 || source_height <= 0) return;
  const bool transparent = transparent_index >= 0;
  // A position outside the image yields the transparent colour. Comparison is by colour, so pixels
  // of another index with the same colour are skipped too.
  const std::uint32_t transparent_color = transparent ? pixel_color(-1, -1) : 0;
  const auto color_at = [&](int column, int row_index) {
    // Scaling a source width of 2 to 4 columns reads columns 0, 0, 1, 1; the 64-bit product cannot
    // overflow.
    const auto sx = source_x + static_cast<int>(static_cast<std::int64_t>(column) * source_width / width);
    const auto sy = source_y + static_cast<int>(static_cast<std::int64_t>(row_index) * source_height / height);
    return pixel_color(sx, sy);
  };
  // Runs of one colour along a row are filled as one rectangle.
  for (int row_index = 0; row_index < height; ++row_index) {
    int column = 0;
    while (column < width) {
      const std::uint32_t color = color_at(column, row_index);
      int end = column + 1;
      while (end < width && color_at(end, row_index) == color) ++end;
      if (!transparent || color != transparent_color) {
        target.fill_rect(
            {x + column, y + row_index, x + end, y + row_index + 1},
            platform::color{static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>(color >> 8 & 0xFF),
                            static_cast<std::uint8_t>(color >> 16 & 0xFF)});
      }
      column = end;
    }
  }
}
