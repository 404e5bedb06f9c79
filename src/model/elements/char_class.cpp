/*
 * Answers two questions about a character code: whether it is an ASCII letter or digit, and which
 * spacing class it has. The two treat codes beyond one byte differently: the letter and digit
 * tests look at the low byte alone, while the class lookup gives 0 for any code outside 0 to 255.
 */
#include "model/elements/char_class.h"

#include <array>
#include <cstddef>

#include "model/settings/ceqn_table.h"

namespace {

// Higher bits are dropped, so 0x141 is tested as 0x41 and counts as the letter A.
std::int32_t low_byte(std::int32_t code) { return code & 0xFF; }

// Spacing class of each text character code, sixteen codes per row.
constexpr std::array<std::int32_t, 256> char_classes = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0x00
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0x10
    0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 3, 3, 7, 3, 0, 0,        // 0x20  ( ) * + , -
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 7, 7, 4, 4, 4, 0,  // 0x30  0-9 : ; < = >
    0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,        // 0x40  A-O
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 5, 0, 6, 3, 0,        // 0x50  P-Z [ ] ^
    0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,        // 0x60  a-o
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 5, 3, 6, 0, 0,        // 0x70  p-z { | }
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0x80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0x90
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0xA0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0xB0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0xC0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0xD0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0xE0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0xF0
};

}  // namespace

bool char_is_upper(std::int32_t code) {
  const std::int32_t c = low_byte(code);
  return c >= 'A' && c <= 'Z';
}

bool char_is_lower(std::int32_t code) {
  const std::int32_t c = low_byte(code);
  return c >= 'a' && c <= 'z';
}

bool char_is_letter(std::int32_t code) { return char_is_upper(code) || char_is_lower(code); }

bool char_is_digit(std::int32_t code) {
  const std::int32_t c = low_byte(code);
  return c >= '0' && c <= '9';
}

bool char_is_letter_or_digit(std::int32_t code) {
  return char_is_letter(code) || char_is_digit(code);
}

// The range check guards the array index and keeps large codes from wrapping: '=' (0x3D) gives 4
// and '.' gives 0, while 0x13D gives 0 and not the class of '='.
std::int32_t ceqn_table::char_class(std::int32_t code) {
  if (code < 0 || code > 255) {
    return 0;
  }
  return char_classes[static_cast<std::size_t>(code)];
}
