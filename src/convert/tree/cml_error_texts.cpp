/*
 * Turns a numeric converter error code into the fixed text shown for it, by indexing a constant
 * table whose order is the code numbering.
 */
#include <array>

#include "convert/tree/cml_error.h"

namespace {

// Index = error code. The texts are shown to users verbatim, misspelling included.
constexpr std::array<const char*, 20> error_texts = {
    "Empty file or No error",
    "memory allocation error",
    "Parse error",
    "Illegal Qjf format",
    "export parameter is not correct",
    "Illegal MathML format",
    "import parameter is not correct",
    "The qjf version is not supported",
    "Illegal Latex format",
    "Math data is not found",
    "Qjf data is not found",
    "Illigal Parameter",
    "Logic error",
    "Illegal MathType data",
    "Can not extract MTEF",
    "Illegal MTEF format",
    "This MathType Version is not supported",
    "Not an ascii math data",
    "Not a math speech data",
    "A matrix has more than 32 rows or columns",
};

}  // namespace

const char* converter_error_text(int code) {
  // Codes 0 to 19 index the table; 20 and above, and negative codes, get the fallback text, so the
  // result is never a null pointer.
  if (code < 0 || static_cast<std::size_t>(code) >= error_texts.size()) return "Unknown error";
  return error_texts[static_cast<std::size_t>(code)];
}
