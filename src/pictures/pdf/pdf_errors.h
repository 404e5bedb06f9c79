#pragma once

#include <string_view>

// The error codes of the EPS-to-PDF conversion; 0 is no error.
enum pdf_error : int {
  pdf_error_none = 0,
  pdf_error_library = 1,    // any other error the PDF library reports
  pdf_error_eps = 2,        // EPS text the converter does not recognise
  pdf_error_font_file = 3,  // no font file for a PostScript name
  pdf_error_system = 4,     // a file could not be written
  pdf_error_registry = 5,
  pdf_error_font = 6,       // the PDF library refuses a font
  pdf_error_embedding = 7,  // the font forbids embedding
};

// The text shown for a code; codes without a text of their own give the library's.
std::string_view pdf_error_text(int code);

// The code of an error number of the PDF library.
int pdf_error_of_library(unsigned long library_error);
