#pragma once

#include <string_view>

// The character a double-byte character of the own text stands for (its two bytes, lead byte first);
// U+FFFD when the code page has none. Every writer decodes wide text through this one function.
char32_t wide_character_code_point(std::string_view pair);
