#pragma once

#include <cstdint>

// Symbol codes of the capital and small Greek letters.
bool is_upper_greek_symbol(std::uint32_t code);
bool is_lower_greek_symbol(std::uint32_t code);

// The symbol codes drawn centred on the math axis: \div, \equal, \minus, \plus, \times.
bool is_axis_centred_symbol(std::uint32_t code);

// The dash codes: "-" and the codes measured and drawn as a stretched hyphen or a dash.
bool is_dash_code(std::uint32_t code);

// A glyph code of the program's Greek faces as the same letter in a font with the Symbol font's
// Latin-keyed layout; codes outside 0-255 unchanged.
std::uint32_t greek_remap(std::uint32_t glyph);

// The style a symbol takes when it is read or inserted.
std::uint32_t symbol_style(std::uint32_t code);

// The automatic style of a typed or read text character: letters take the Variable and digits
// the Number style while their "AutoStyle_*" settings are on.
std::uint32_t text_char_style(std::uint32_t code);
