#pragma once

#include <cstdint>

// One record of the symbol table: a symbol code with its font, spacing class, glyph and TeX name.
struct symbol_record {
  std::int32_t code;
  std::int32_t font;           // index into the equation's 16 font names
  std::int32_t spacing_class;  // 0 ordinary, 3 binary operator, 4 relation, 9 alphabet character
  std::int32_t glyph;          // character code of the symbol in its font
  const char* name;            // TeX name, beginning with a backslash
};
