/*
 * Joins the two bytes of a double-byte character into one 16-bit code and has the platform layer
 * map it for the given face.
 */
#include "convert/tree/cml_wide_text.h"

#include <cstdint>

#include "platform/wide_char_faces.h"

char32_t wide_character_code_point(std::string_view face, std::string_view pair) {
  // A pair of any other length has no code to look up.
  if (pair.size() != 2) return U'\uFFFD';
  // The casts to unsigned char stop bytes from 0x80 up from being sign-extended: 0x88 and 0x9F
  // give 0x889F.
  const auto code = static_cast<std::uint16_t>((static_cast<unsigned char>(pair[0]) << 8) |
                                               static_cast<unsigned char>(pair[1]));
  return platform::wide_char_to_unicode(face, code);
}
