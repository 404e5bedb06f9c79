#pragma once

#include <cstdint>
#include <string_view>

// Text character codes that stand for dashes of fixed widths: the en and em dash, and a hyphen
// set to the width of the digit zero, of the letter n and of the letter M.
inline constexpr std::uint16_t dash_en = 208;
inline constexpr std::uint16_t dash_em = 209;
inline constexpr std::uint16_t dash_zero_wide = 301;
inline constexpr std::uint16_t dash_n_wide = 464;
inline constexpr std::uint16_t dash_m_wide = 465;

// How a character code is measured: the code whose glyph gives the metrics, and the code whose
// glyph gives the width (0: the measured glyph's own).
struct measured_code {
  std::uint16_t glyph = 0;
  std::uint16_t width_from = 0;

  friend bool operator==(const measured_code&, const measured_code&) = default;
};

// The dash codes map to a hyphen (or, for dash_en and dash_em in a face other than the program's
// own math fonts, to the code page's en and em dash); every other code measures itself.
measured_code measured_code_of(std::uint16_t code, std::string_view face) noexcept;

// The code page's dash that a hyphen of fixed width is written as where a format holds characters only:
// the en dash for the zero- and n-wide ones (as wide as a digit and as an n in the text faces), the em
// dash for the M-wide one; 0 for every other code.
std::uint8_t written_dash_of(std::uint16_t code) noexcept;

// The code page's dash that any dash code draws as in an ordinary face: written_dash_of's for the
// fixed-width hyphens, and the en and em dash for dash_en and dash_em (not the code page's Ð and Ñ
// they share their numbers with); 0 for every other code.
std::uint8_t drawn_dash_of(std::uint16_t code) noexcept;
