/*
 * Reduces a 24-bit image to a palette image. A first pass gives each new colour the next palette
 * index and stops once the palette is full; in that case a fixed palette replaces the entries and
 * each distinct colour is mapped to its nearest one. The last pass writes the indexes, looking
 * every pixel up in the map that either way has filled.
 */
#include "pictures/raster/dib_quantize.h"

#include <unordered_map>

#include "pictures/raster/dib_fixed_palettes.h"

namespace {

// Packs a pixel into one number with blue lowest: the bytes 10, 20, 30 give 0x1E140A. nearest()
// unpacks it in the same order.
std::uint32_t key_of(const std::uint8_t* bgr) {
  return static_cast<std::uint32_t>(bgr[0]) | static_cast<std::uint32_t>(bgr[1]) << 8 |
         static_cast<std::uint32_t>(bgr[2]) << 16;
}

// Below 8 bits the index is ORed in, so the row must start zeroed and each pixel be set once. At 1
// bit, x = 10 is bit 5 of byte 1; at 4 bits, x = 3 is the low half of byte 1.
void set_index(CDibImage& image, int x, int y, int index) {
  std::uint8_t* line = image.row(y);
  switch (image.bit_count()) {
    case 1:
      line[x / 8] = static_cast<std::uint8_t>(line[x / 8] | index << (7 - x % 8));
      return;
    case 4:
      line[x / 2] = static_cast<std::uint8_t>(line[x / 2] | (x % 2 == 0 ? index << 4 : index));
      return;
    default:
      line[x] = static_cast<std::uint8_t>(index);
  }
}

// Compares squared distances, at most 3 * 255 * 255 = 195075, so the start value always loses. On
// a tie the lower index wins.
int nearest(std::span<const dib_rgb> palette, std::uint32_t key) {
  const int blue = static_cast<int>(key & 0xFF);
  const int green = static_cast<int>(key >> 8 & 0xFF);
  const int red = static_cast<int>(key >> 16 & 0xFF);
  int best = 0;
  int best_distance = 1 << 30;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int db = palette[i].blue - blue;
    const int dg = palette[i].green - green;
    const int dr = palette[i].red - red;
    const int distance = db * db + dg * dg + dr * dr;
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

CDibImage dib_quantize(const CDibImage& true_color, int bit_count) {
  CDibImage out;
  if (!out.create(true_color.width(), true_color.height(), bit_count)) return out;
  const auto entries = static_cast<std::size_t>(out.palette_size());
  std::unordered_map<std::uint32_t, int> index_of;
  bool fits = true;
  for (int y = 0; y < true_color.height() && fits; ++y) {
    const std::uint8_t* pixel = true_color.row(y);
    for (int x = 0; x < true_color.width(); ++x, pixel += 3) {
      const std::uint32_t key = key_of(pixel);
      if (index_of.contains(key)) continue;
      // Reached only for a colour not seen before: at 1 bit, the third distinct colour ends the
      // search.
      if (index_of.size() == entries) {
        fits = false;
        break;
      }
      const int index = static_cast<int>(index_of.size());
      index_of.emplace(key, index);
      out.set_palette_entry(index, {pixel[0], pixel[1], pixel[2], 0});
    }
  }
  if (!fits) {
    const std::span<const dib_rgb> palette = dib_fixed_palette(out.bit_count());
    for (std::size_t i = 0; i < palette.size(); ++i) out.set_palette_entry(static_cast<int>(i), palette[i]);
    index_of.clear();
    for (int y = 0; y < true_color.height(); ++y) {
      const std::uint8_t* pixel = true_color.row(y);
      for (int x = 0; x < true_color.width(); ++x, pixel += 3) {
        const std::uint32_t key = key_of(pixel);
        // The palette search runs once per distinct colour, not once per pixel.
        if (!index_of.contains(key)) index_of.emplace(key, nearest(palette, key));
      }
    }
  }
  for (int y = 0; y < true_color.height(); ++y) {
    const std::uint8_t* pixel = true_color.row(y);
    for (int x = 0; x < true_color.width(); ++x, pixel += 3) set_index(out, x, y, index_of.at(key_of(pixel)));
  }
  return out;
}
