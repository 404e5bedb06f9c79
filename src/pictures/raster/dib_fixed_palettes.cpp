/*
 * Supplies constant palettes of 2, 16 and 256 colours, chosen by bit depth. The returned span
 * refers to static storage, so it can be kept. Entries are written blue, green, red, reserved.
 */
#include "pictures/raster/dib_fixed_palettes.h"

#include <array>

namespace {

// The sixteen colours of the standard 4-bit palette.
constexpr std::array<dib_rgb, 16> sixteen_colors{{
    {0, 0, 0, 0},
    {0, 0, 128, 0},
    {0, 128, 0, 0},
    {0, 128, 128, 0},
    {128, 0, 0, 0},
    {128, 0, 128, 0},
    {128, 128, 0, 0},
    {192, 192, 192, 0},
    {128, 128, 128, 0},
    {0, 0, 255, 0},
    {0, 255, 0, 0},
    {0, 255, 255, 0},
    {255, 0, 0, 0},
    {255, 0, 255, 0},
    {255, 255, 0, 0},
    {255, 255, 255, 0},
}};

constexpr std::array<dib_rgb, 2> two_colors{{
    {0, 0, 0, 0},
    {255, 255, 255, 0},
}};

// A 6 x 6 x 6 colour cube and 40 greys between its levels: anti-aliased text keeps its greys.
constexpr std::array<dib_rgb, 256> make_256_colors() {
  std::array<dib_rgb, 256> colors{};
  std::size_t at = 0;
  for (int red = 0; red < 6; ++red) {
    for (int green = 0; green < 6; ++green) {
      for (int blue = 0; blue < 6; ++blue) {
        // Blue runs fastest, so a cube colour sits at red * 36 + green * 6 + blue; the 216 entries
        // end at index 215.
        colors[at++] = {static_cast<std::uint8_t>(blue * 51), static_cast<std::uint8_t>(green * 51),
                        static_cast<std::uint8_t>(red * 51), 0};
      }
    }
  }
  for (int step = 0; step < 5; ++step) {
    for (int i = 1; i <= 8; ++i) {
      // The first step gives 5, 11, 17 up to 45 and the last ends at 249. Multiples of 51 are
      // missed, as the cube already holds those greys.
      const auto level = static_cast<std::uint8_t>(step * 51 + i * 51 / 9);
      colors[at++] = {level, level, level, 0};
    }
  }
  return colors;
}

constexpr std::array<dib_rgb, 256> two_hundred_fifty_six_colors = make_256_colors();

}  // namespace

std::span<const dib_rgb> dib_fixed_palette(int bit_count) {
  if (bit_count <= 1) return two_colors;
  if (bit_count <= 4) return sixteen_colors;
  return two_hundred_fifty_six_colors;
}
