#pragma once

#include <cstdint>
#include <string_view>

#include "platform/codepage.h"

namespace platform {

// The code page of a face's double-byte text: Shift-JIS (932) for the Japanese faces of
// wide_char_faces.cpp, CP949 for the Korean ones and for every other face, in which wide
// characters have always been read.
code_page wide_char_code_page(std::string_view face);

// A wide character (lead byte in the high byte) of text in the face as Unicode; U+FFFD when the
// face's code page has no such character. Every reader of wide characters decodes through this.
char32_t wide_char_to_unicode(std::string_view face, std::uint16_t code);

}  // namespace platform
