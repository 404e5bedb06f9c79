#pragma once

#include <hpdf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// A composite font over a TrueType face, for double-byte text: its two-byte codes are the face's
// glyph numbers. The picture carries the widths, the program and the ToUnicode map of the glyphs
// its text shows only, so a face of tens of thousands of glyphs costs what its few glyphs cost.
class pdf_composite_font {
 public:
  // The font over a face the document loaded with pdf_load_truetype, named by the library's name
  // of the face; null with the library's error raised.
  static pdf_composite_font make(HPDF_Doc doc, const char* face_name);

  pdf_composite_font() = default;

  // The glyph of a character in a face, 0 where the face has none.
  static std::uint16_t glyph_of(HPDF_FontDef face, char32_t c);

  HPDF_Font font() const { return type0_; }
  explicit operator bool() const { return type0_ != nullptr; }

  // The codes of the text in the font as the digits of a PDF hex string, the glyphs noted as
  // shown. A character the face has no glyph for shows the face's missing glyph.
  std::string codes(std::u32string_view text);

  // Gives the font the widths, the ToUnicode map and the program of the glyphs shown; once, before
  // the document is saved. False with the library's error raised.
  bool finish();

 private:
  HPDF_Doc doc_ = nullptr;
  HPDF_FontDef face_ = nullptr;
  HPDF_Font type0_ = nullptr;
  HPDF_Dict descendant_ = nullptr;
  std::map<std::uint16_t, std::u32string> shown_;  // glyph: the first character shown with it
};
