#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/myrect.h"

class ceq;
struct eps_export_context;
struct epsf_fontname_t;

// The PostScript name of a face in a style (1 bold, 2 italic): the catalogue's, else one composed
// from the face without blanks and a style suffix, which is remembered for the warning. Either
// way the name joins the document's font list.
std::string eps_postscript_font_name(eps_export_context& ctx, std::string_view face, int style);

// The same for a font line whose text is single-byte codes, which the name then carries.
std::string eps_single_byte_font_name(eps_export_context& ctx, std::string_view face, int style);

// The font line ("size /Name BUZ0sf") of a character, accent, large operator, wide symbol or
// integral sign; nothing for other kinds.
void eps_font_command(eps_export_context& ctx, std::string& body, const ceq* node);

// One glyph of a face scaled on its own in x and y so that its ink fills the box (layout units).
void eps_stretched_glyph(eps_export_context& ctx, std::string& body, const myrect& box, std::string_view face,
                         int style, float point_size, std::uint8_t code);

// The composed names for the warning: each face once, followed by the suffixes of its styles.
std::string eps_composed_names_text(const std::vector<epsf_fontname_t>& composed);

// The face a wide character (lead byte in the high byte) of text in `face` is drawn in: the face
// itself, or the default face of its code page where the face has no glyph for it.
std::string_view eps_wide_face(eps_export_context& ctx, std::string_view face, int style, std::uint16_t code);

// "%.3f" of a value in layout units (1/32 point) as points, and of a plain value; both print in
// the C locale whatever the process's.
void append_points(std::string& out, double layout_units);
void append_fixed(std::string& out, double value);
// Several of them, separated by blanks.
void append_points(std::string& out, std::initializer_list<double> layout_units);
void append_fixed(std::string& out, std::initializer_list<double> values);

// "(\ooo) x y BUZ0sh": one character code at a point in layout units.
void eps_show_char(eps_export_context& ctx, std::string& body, double x, double y, std::uint32_t code);
