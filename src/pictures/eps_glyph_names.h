#pragma once

// The PostScript glyph name of a Mac OS Roman code 0-255; null outside.
const char* mac_roman_glyph_name(int code);

// The glyph name of a Unicode value: its Mac OS Roman code's name when it has one, else its
// entry in the list of further names; null when neither names it.
const char* unicode_glyph_name(int unicode);
