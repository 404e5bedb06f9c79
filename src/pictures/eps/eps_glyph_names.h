#pragma once

#include <string_view>

// The PostScript glyph name of a Mac OS Roman code 0-255; null outside.
const char* mac_roman_glyph_name(int code);

// The glyph name of a Unicode value: its Mac OS Roman code's name when it has one, else its
// entry in the list of further names; null when neither names it.
const char* unicode_glyph_name(int unicode);

// The Unicode value of a glyph name the two lists above give; 0 for a name neither has.
int glyph_name_unicode(std::string_view name);
