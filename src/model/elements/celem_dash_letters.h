#pragma once

#include <cstdint>

// The letter and over accent that the Unicode character of a dash code is: the model keeps the text
// codes of Ñ U+00D1, ĭ U+012D, ǐ U+01D0 and Ǒ U+01D1 for dashes of its own (core/measure_dash_codes.h),
// so such a character is held as its letter under the accent. Letter 0 for any other code.
struct dash_code_letter {
  std::uint16_t code = 0;
  char letter = 0;
  std::int32_t accent_type = -1;
};

dash_code_letter dash_code_letter_of(std::uint32_t code) noexcept;
