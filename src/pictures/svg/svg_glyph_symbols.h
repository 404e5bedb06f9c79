#pragma once

#include <cstdint>
#include <string_view>

class csvg_writer;
class mychar;
struct epsf_t;

// Stretchy symbols drawn from glyphs of the symbol fonts: one whole glyph fitted into the item's
// box, or top, extension, middle and bottom pieces assembled to its height or width.

// A box in layout units that need not be whole.
struct svg_fit_box {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

// A glyph whose ink fills the box: measured at the export's view rate, scaled to the box's height
// and stretched to its width. Sides and ink below 2 units count as 1.
void svg_write_fitted_glyph(csvg_writer& writer, const svg_fit_box& box, std::string_view font, double point_size,
                            std::uint32_t code, std::int32_t style, std::uint32_t color_index);
// The same for a character record measured at the export's view rate.
void svg_write_char_text(csvg_writer& writer, const svg_fit_box& box, const mychar& measured,
                         std::uint32_t color_index);

// Writers of svg_symbol_writers: each draws the item and its chain.
void svg_write_vertical_fence(csvg_writer& writer, const epsf_t* first);
void svg_write_vertical_brace(csvg_writer& writer, const epsf_t* first);
void svg_write_horizontal_bracket(csvg_writer& writer, const epsf_t* first);
void svg_write_horizontal_brace(csvg_writer& writer, const epsf_t* first);
void svg_write_wide_accent(csvg_writer& writer, const epsf_t* first);
void svg_write_stretchy_integral(csvg_writer& writer, const epsf_t* first);
void svg_write_stretchy_contour_integral(csvg_writer& writer, const epsf_t* first);
void svg_write_contour_arrow_integral(csvg_writer& writer, const epsf_t* first);
void svg_write_long_division(csvg_writer& writer, const epsf_t* first);
