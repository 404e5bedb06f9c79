#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Colour models.
inline constexpr std::uint16_t color_model_rgb = 1;
inline constexpr std::uint16_t color_model_cmyk = 2;
inline constexpr std::uint16_t color_model_gray = 3;
inline constexpr std::uint16_t color_model_web_rgb = 4;

// Separation kinds; other values are neither.
inline constexpr std::uint16_t color_separation_process = 1;
inline constexpr std::uint16_t color_separation_spot = 2;

// Ids below this belong to the built-in colours and to colours read with their ids.
inline constexpr std::int32_t first_user_color_id = 128;

// One named colour of an equation's colour table; copied by value.
struct color_unit_t {
  static constexpr std::size_t name_size = 64;

  std::int32_t id = 0;
  std::array<char, name_size> name{};  // NUL-terminated
  std::array<std::uint8_t, 4> display{};  // screen red, green, blue, 0
  std::uint16_t model = 0;
  std::uint16_t separation = 0;
  std::array<std::uint16_t, 4> components{};  // RGB: r, g, b; CMYK: c, m, y, k; grey: lightness
  float real_value = 0.0f;
  std::int32_t int_value = 0;

  std::string_view name_view() const;
  // Stores the name, cut to the 63 bytes that fit before the terminating NUL.
  void set_name(std::string_view text);
};
