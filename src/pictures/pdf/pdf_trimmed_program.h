#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A character code of a face and the glyph its character map gives it.
struct pdf_glyph_code {
  std::uint16_t code = 0;
  std::uint16_t glyph = 0;
};

// A TrueType subset as the library writes it keeps the face's whole character map, glyph names
// and metrics, though it holds the outlines of a few glyphs only: for a face of tens of thousands
// of glyphs that is hundreds of KB a picture. Gives the program with a character map of the codes
// given (those of the glyphs in use), a glyph-name table without names and the metrics of the
// glyphs not in use zeroed; the table directory and checksums are made anew. A viewer draws a
// composite font's glyphs by number and a simple font's by the codes kept, with the widths the PDF
// gives. A program whose tables do not lie within it, or that lacks one of the tables changed, is
// given back as it is.
std::string pdf_trimmed_program(std::string_view program, std::span<const std::uint8_t> in_use,
                                std::span<const pdf_glyph_code> codes);
