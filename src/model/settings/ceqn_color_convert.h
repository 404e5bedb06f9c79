#pragma once

#include <cstdint>

struct color_unit_t;

// Colour-model conversions. Components are 16-bit (0-65535); results are rounded with
// round_to_int (add one half, truncate).

struct color_rgb16 {
  std::uint16_t r = 0;
  std::uint16_t g = 0;
  std::uint16_t b = 0;
};

struct color_cmyk16 {
  std::uint16_t c = 0;
  std::uint16_t m = 0;
  std::uint16_t y = 0;
  std::uint16_t k = 0;
};

struct color_rgb8 {
  int r = 0;
  int g = 0;
  int b = 0;
};

struct color_cmyk_percent {
  int c = 0;
  int m = 0;
  int y = 0;
  int k = 0;
};

struct color_gray_percent {
  int darkness = 0;
  int lightness = 0;
};

color_cmyk16 color_rgb_to_cmyk(std::uint16_t r, std::uint16_t g, std::uint16_t b);
color_rgb16 color_cmyk_to_rgb(std::uint16_t c, std::uint16_t m, std::uint16_t y, std::uint16_t k);

// The colour in 0-255 screen components, whatever its model.
color_rgb8 color_to_rgb8(const color_unit_t& color);
// The colour as CMYK percentages; grey is pure black ink.
color_cmyk_percent color_to_cmyk_percent(const color_unit_t& color);
// Lightness from the weighted RGB sum (or the grey level); darkness is its complement.
color_gray_percent color_to_gray_percent(const color_unit_t& color);
