#pragma once

#include <cstdint>
#include <string_view>

// How a character code is measured: the code whose glyph gives the metrics, and the code whose
// glyph gives the width (0: the measured glyph's own).
struct measured_code {
  std::uint16_t glyph = 0;
  std::uint16_t width_from = 0;

  friend bool operator==(const measured_code&, const measured_code&) = default;
};

// The codes that stand for dashes of fixed widths map to a hyphen (or, for 208 and 209 in a face
// other than the program's own math fonts, to the en and em dash); every other code measures
// itself.
measured_code measured_code_of(std::uint16_t code, std::string_view face) noexcept;
