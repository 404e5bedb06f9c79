#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pictures/eps/eps_export_context.h"

class pdf_font_catalogue;

// Makes a one-page PDF picture from the EPS text of an equation as the EPS writer makes it: the
// header comments give the page size, the document information and the fonts, the body is
// drawn, the TrueType fonts are embedded, and the header's equation data block is appended to
// the file so that the picture opens again as an equation.
class ceps_pdf_converter {
 public:
  // `header` from "%!PS-Adobe-3.0 EPSF-3.0" to "%%EndComments", `body` the drawing commands;
  // lines end with a carriage return. `outline_glyphs`, in the order of the body, are shown as
  // the text they stand for.
  ceps_pdf_converter(std::string header, std::string body, pdf_font_catalogue& fonts,
                     std::vector<eps_outline_glyph> outline_glyphs = {});

  // The PDF file with the data block, in memory; false with the error code set and `pdf` empty.
  bool convert(std::string& pdf);

  int error_code() const { return error_; }
  std::string error_text() const;

 private:
  std::string header_;
  std::string body_;
  pdf_font_catalogue& fonts_;
  std::vector<eps_outline_glyph> outline_glyphs_;
  int error_ = 0;
};
