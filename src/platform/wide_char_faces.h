#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace platform {

// The code page of a face's double-byte text: Shift-JIS (932) for the Japanese faces of
// wide_char_faces.cpp, CP949 for the Korean ones and for every other face, in which wide
// characters have always been read.
code_page wide_char_code_page(std::string_view face);

// The characters a wide character (lead byte in the high byte) of text in the face draws: its two
// bytes as text in the face's code page, as the screen draws them. One character, or two when the
// first byte leads none; U+FFFD for a byte the code page has no character for.
std::u32string wide_char_characters(std::string_view face, std::uint16_t code);

}  // namespace platform
