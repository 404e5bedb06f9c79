#pragma once

#include <span>

#include "platform/fake_font_engine.h"

namespace platform {

// The rows of the fake engine's table, in code order.
std::span<const fake_glyph_row> fake_glyph_rows();

// The row of codes from 33 to 255 that the table does not list.
inline constexpr fake_glyph_row fake_default_glyph{0, 500, 50, 700, 400, 700};

}  // namespace platform
