#pragma once

#include "platform/fake_font_engine.h"

namespace platform {

// The table's row of a code, or null when the table does not list it.
const fake_glyph_row* fake_glyph_row_of(char32_t code);

// The row of codes from 33 to 255 that the table does not list.
inline constexpr fake_glyph_row fake_default_glyph{0, 500, 50, 700, 400, 700};

}  // namespace platform
