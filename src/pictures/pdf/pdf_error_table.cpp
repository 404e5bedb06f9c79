#include <array>

#include "pictures/pdf/pdf_errors.h"

namespace {

struct error_text {
  int code;
  std::string_view text;
};

constexpr std::array<error_text, 7> texts = {{
    {pdf_error_library, "Error from Haru PDF library."},
    {pdf_error_eps, "Unexpected Postscript command or EPS Format from the equation."},
    {pdf_error_font_file, "Font file not found for the specified PS Font name."},
    {pdf_error_system, "Windows function returned error."},
    {pdf_error_registry, "Registory key does not exist for the font."},
    {pdf_error_font, "Invalid font or font not found to the PDF library."},
    {pdf_error_embedding, "Font property or License does not allow font-embedding in PDF."},
}};

constexpr std::string_view unknown_text = "Unknown Error from the PDF library.";

// Ranges of the library's error numbers (hexadecimal, as the library names them) and their code.
struct library_range {
  unsigned long first;
  unsigned long last;
  int code;
};

constexpr std::array<library_range, 6> library_ranges = {{
    {0x102D, 0x102F, pdf_error_font},       // invalid font definition data, type or name
    {0x104E, 0x1050, pdf_error_font},       // page font not found, invalid font, invalid font size
    {0x1061, 0x1061, pdf_error_font},       // unsupported font type
    {0x1064, 0x1064, pdf_error_font},       // unsupported Type 1 font
    {0x1075, 0x1075, pdf_error_font},       // invalid font
    {0x105D, 0x105D, pdf_error_embedding},  // the TrueType font cannot be embedded
}};

}  // namespace

std::string_view pdf_error_text(int code) {
  for (const error_text& e : texts) {
    if (e.code == code) return e.text;
  }
  return unknown_text;
}

int pdf_error_of_library(unsigned long library_error) {
  for (const library_range& r : library_ranges) {
    if (library_error >= r.first && library_error <= r.last) return r.code;
  }
  return pdf_error_library;
}
