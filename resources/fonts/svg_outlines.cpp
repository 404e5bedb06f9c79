// Writes the glyph outlines of the generated equation fonts as one SVG "font" element per face
// and style, named "<resource id>.svg", for the SVG export to embed. Run at build time:
//   svg_outlines <font folder> <output folder>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "core/svg_font_resources.h"

namespace {

// Side of the em square that every coordinate and advance is scaled to. The "units-per-em"
// attribute in write_font spells the same 1000 as text, so the two must change together.
constexpr double em_units = 1000.0;

// State shared by the outline callbacks: FreeType hands it back as their user pointer, each
// callback appends to the path in d, and scale turns font units into the 1000-unit em.
struct outline_text {
  std::string d;
  double scale = 1.0;
};

// One decimal at most, with a bare ".0" cut off: 512.04 prints as "512.0" and becomes "512". A
// tiny negative such as -0.04 prints as "-0.0", is cut to "-0" and comes out as "0".
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string s(text);
  if (s.ends_with(".0")) s.resize(s.size() - 2);
  return s == "-0" ? "0" : s;
}

void point(outline_text& out, const FT_Vector* p) {
  out.d += number(p->x * out.scale);
  out.d += ' ';
  out.d += number(p->y * out.scale);
}

// FreeType reports the start of a contour but not its end, so the previous contour is closed here
// and write_font closes the last one. As in the other callbacks, returning 0 lets the
// decomposition go on; another value would stop it.
int move_to(const FT_Vector* to, void* user) {
  auto& out = *static_cast<outline_text*>(user);
  if (!out.d.empty()) out.d += "Z";
  out.d += "M";
  point(out, to);
  return 0;
}

int line_to(const FT_Vector* to, void* user) {
  auto& out = *static_cast<outline_text*>(user);
  out.d += "L";
  point(out, to);
  return 0;
}

// Quadratic curves map straight to the SVG "Q" command, control point first, so TrueType outlines
// need no conversion to cubics.
int conic_to(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto& out = *static_cast<outline_text*>(user);
  out.d += "Q";
  point(out, control);
  out.d += ' ';
  point(out, to);
  return 0;
}

int cubic_to(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto& out = *static_cast<outline_text*>(user);
  out.d += "C";
  point(out, c1);
  out.d += ' ';
  point(out, c2);
  out.d += ' ';
  point(out, to);
  return 0;
}

// "VUd Aredid-bold-italic" -> "VUdAredid-BoldItalic.ttf".
std::string file_name(std::string_view key) {
  std::string style = "Regular";
  // The longest suffix has to come first: a key ending in "-bold-italic" also ends in "-italic",
  // and matching that one would leave "-bold" in the family name.
  for (const auto& [suffix, name] : {std::pair<std::string_view, std::string_view>{"-bold-italic", "BoldItalic"},
                                     {"-bold", "Bold"}, {"-italic", "Italic"}}) {
    if (key.ends_with(suffix)) {
      key.remove_suffix(suffix.size());
      style = name;
      break;
    }
  }
  std::string file;
  for (const char c : key) {
    if (c != ' ') file += c;
  }
  return file + "-" + style + ".ttf";
}

// The text goes inside a double-quoted XML attribute, so the markup characters and the quote
// itself are written as entities.
std::string unicode_attribute(unsigned code) {
  switch (code) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    case '"': return "&quot;";
    default: break;
  }
  // Other printable ASCII stands for itself; the rest becomes a hexadecimal reference, so code 160
  // gives "&#xA0;" and the file stays plain ASCII whatever the glyph.
  if (code >= 33 && code <= 126) return std::string(1, static_cast<char>(code));
  char text[16];
  std::snprintf(text, sizeof text, "&#x%X;", code);
  return text;
}

// Returns false when the font cannot be opened or the output stream has failed by the end; glyphs
// that cannot be used are left out without failing the font.
bool write_font(FT_Library library, const std::filesystem::path& font, std::string_view key,
                const std::filesystem::path& out) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, font.c_str(), 0, &face) != 0) return false;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  // A font with 2048 units per em gets about 0.488, so a coordinate of 1024 is written as 500.
  const double scale = em_units / face->units_per_EM;
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  const std::string id(key);
  file << "<font id=\"" << id << "\" horiz-adv-x=\"" << number(face->max_advance_width * scale) << "\">\n";
  file << "<font-face font-family=\"" << id << "\" units-per-em=\"1000\" ascent=\"" << number(face->ascender * scale)
       << "\" descent=\"" << number(face->descender * scale) << "\"/>\n";
  file << "<missing-glyph horiz-adv-x=\"500\"/>\n";
  // The two trailing zeros are FreeType's shift and delta: points reach the callbacks unaltered,
  // and scaling happens only in point().
  const FT_Outline_Funcs funcs{move_to, line_to, conic_to, cubic_to, 0, 0};
  for (unsigned code = 33; code <= 255; ++code) {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 means the font has no glyph for the code. Loading without scale keeps outline and
    // metrics in font units, so one factor fits both.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) continue;
    outline_text d;
    d.scale = scale;
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &d);
    // Closes the last contour. A glyph without contours keeps an empty path but is still written,
    // because its advance width counts.
    if (!d.d.empty()) d.d += "Z";
    file << "<glyph unicode=\"" << unicode_attribute(code) << "\" glyph-name=\"g" << code << "\" horiz-adv-x=\""
         << number(face->glyph->metrics.horiAdvance * scale) << "\" d=\"" << d.d << "\"/>\n";
  }
  file << "</font>\n";
  FT_Done_Face(face);
  // Flushing before the test brings buffered write errors into the result.
  return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: svg_outlines <font folder> <output folder>\n";
    return 2;
  }
  const std::filesystem::path fonts = argv[1];
  const std::filesystem::path out = argv[2];
  std::filesystem::create_directories(out);
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return 1;
  int written = 0;
  for (const svg_font_resource& r : svg_font_resources) {
    const std::filesystem::path font = fonts / file_name(r.face);
    // A face without a font file is passed over, so a partial font folder still builds; only when
    // no face at all was written does the program return 1.
    if (!std::filesystem::exists(font)) continue;
    const std::filesystem::path target = out / (std::to_string(r.id) + ".svg");
    if (!write_font(library, font, r.face, target)) {
      std::cerr << "svg_outlines: cannot write " << target << " from " << font << '\n';
      FT_Done_FreeType(library);
      return 1;
    }
    ++written;
  }
  FT_Done_FreeType(library);
  return written > 0 ? 0 : 1;
}
