#pragma once

#include <hpdf.h>

#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/eps/eps_export_context.h"
#include "pictures/pdf/pdf_composite_font.h"

class pdf_font_catalogue;

// A font loaded into the PDF document under the PostScript name the EPS text gives it. Text in it
// is Windows-1252 text, whose codes the program's own faces hold at the same Unicode values;
// double-byte text goes to a composite font of its own.
struct pdf_font_record {
  std::string postscript;
  HPDF_Font font = nullptr;
};

// The PDF document being drawn from EPS text, its one page and the fonts loaded so far.
struct pdf_page {
  HPDF_Doc doc = nullptr;
  HPDF_Page page = nullptr;
  // The content height: a body point (x, y), y downwards, lies at (x, height - y) of the page.
  double height = 0.0;
  pdf_font_catalogue* fonts = nullptr;
  std::deque<pdf_font_record> font_map;  // records stay where they are as the map grows
  // Double-byte text and outline glyphs, by the library's name of the face.
  std::map<std::string, pdf_composite_font> composite;
  // Each font file is loaded once, whatever names lead to it; the library's font name.
  std::vector<std::pair<std::string, std::string>> loaded_files;
  int error = 0;  // a pdf_error code
};

// The font of a PostScript name, loaded on first use; null when no file is found (the error
// code is then pdf_error_font_file unless the library reported its own).
const pdf_font_record* pdf_load_font(pdf_page& page, std::string_view postscript);

// The font of double-byte text under a PostScript name: the name's face, as the EPS picture carries
// it, or the default face of its code page where the face lacks a character of the text, as the
// EPS picture and the screen take it. Null as above.
pdf_composite_font* pdf_double_byte_font(pdf_page& page, std::string_view postscript, std::u32string_view text);

// The composite font over the face an outline glyph was traced from, so that the page shows the
// character as text; null, with no error left, when the face cannot be embedded (no TrueType
// outlines, a face that forbids it), its character map leads elsewhere, or the engine emboldens
// or slants the glyph.
pdf_composite_font* pdf_outline_glyph_font(pdf_page& page, const eps_outline_glyph& glyph);

// Completes the composite fonts with what the text drawn in them needs; after the body
// is drawn. False with the error code set.
bool pdf_finish_fonts(pdf_page& page);

// Draws the EPS body onto the page; false, with the error code set, at the first line it does
// not recognise or cannot draw. Each outline glyph, in the order of the body, is shown as text
// where its face can be embedded; else its path is drawn as the character it stands for.
bool pdf_draw_body(pdf_page& page, std::string_view body, std::span<const eps_outline_glyph> outline_glyphs);
