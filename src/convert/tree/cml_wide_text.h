#pragma once

#include <string_view>

// The character a double-byte character of the own text in `face` stands for (its two bytes, lead
// byte first); U+FFFD when the face's code page has none.
char32_t wide_character_code_point(std::string_view face, std::string_view pair);
