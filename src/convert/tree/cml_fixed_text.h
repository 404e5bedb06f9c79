#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// Copies text into a NUL-ended field of fixed size, cut to what fits.
template <std::size_t N>
void SetFixedText(std::array<char, N>& field, std::string_view text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::copy_n(text.data(), length, field.data());
  field[length] = '\0';
}
