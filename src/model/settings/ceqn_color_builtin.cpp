/*
 * Turns rows of a constant table into full colour records, adding the values that are the same for
 * each.
 */
#include "model/settings/ceqn_color_builtin.h"

#include <array>
#include <cstdint>

namespace {

// Holds the screen colour in 8 bits and the colour's own components in 16 bits, whose meaning
// depends on the model. Nothing derives one from the other, so a change to a row must touch both.
struct builtin_color_row {
  std::int32_t id;
  const char* name;
  std::uint8_t red, green, blue;
  std::uint16_t model;
  std::uint16_t separation;
  std::uint16_t c0, c1, c2, c3;
};

// Rows stand in id order, so position i gives id i.
constexpr std::array<builtin_color_row, builtin_color_count> builtin_color_rows{{
    {0, "Normal Text", 0, 0, 0, color_model_gray, 0, 0, 0, 0, 0},
    {1, "White", 255, 255, 255, color_model_gray, 0, 65535, 0, 0, 0},
    {2, "RGB-Red", 255, 0, 0, color_model_rgb, 1, 65535, 0, 0, 0},
    {3, "RGB-Green", 0, 255, 0, color_model_rgb, 1, 0, 65535, 0, 0},
    {4, "RGB-Blue", 0, 0, 255, color_model_rgb, 1, 0, 0, 65535, 0},
    {5, "CMYK-Cyan", 0, 255, 255, color_model_cmyk, 1, 65535, 0, 0, 0},
    {6, "CMYK-Magenta", 255, 0, 255, color_model_cmyk, 1, 0, 65535, 0, 0},
    {7, "CMYK-Yellow", 255, 255, 0, color_model_cmyk, 1, 0, 0, 65535, 0},
    {8, "Gray=50", 127, 127, 127, color_model_gray, 0, 32767, 0, 0, 0},
}};

}  // namespace

// An index of 9 or more makes at() throw std::out_of_range.
color_unit_t builtin_color(std::size_t i) {
  const builtin_color_row& row = builtin_color_rows.at(i);
  color_unit_t color;
  color.id = row.id;
  color.set_name(row.name);
  color.display = {row.red, row.green, row.blue, 0};
  color.model = row.model;
  color.separation = row.separation;
  color.components = {row.c0, row.c1, row.c2, row.c3};
  color.real_value = 1.0f;
  color.int_value = 1;
  return color;
}
