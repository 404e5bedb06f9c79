#pragma once

#include <cstdint>
#include <string_view>

// The letter and over accent that the Unicode character of a dash code is: the model keeps the text
// codes of Ñ U+00D1, ĭ U+012D, ǐ U+01D0 and Ǒ U+01D1 for dashes of its own (core/measure_dash_codes.h),
// so such a character is held as its letter under the accent. Letter 0 for any other code.
struct dash_code_letter {
  std::uint16_t code = 0;
  char letter = 0;
  std::int32_t accent_type = -1;
};

dash_code_letter dash_code_letter_of(std::uint32_t code) noexcept;

// The wide text that Ð U+00D0, the dash code's character without an accent form, is held as: its two bytes in the
// double-byte code page of `face` (the Korean one; the Japanese one has no Ð). Empty for any other code, and for a
// face of the Japanese code page.
std::string_view dash_code_wide_text(std::uint32_t code, std::string_view face);
