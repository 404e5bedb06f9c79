/*
 * Supplies the readers of the import command, looked up by format word in two tables. A reader
 * from the first table returns a finished node tree; one from the second writes own text into
 * `qjf`, which the caller still has to parse. The tables share no word, so a format is found in
 * one of them at most. Failures come back as a null tree or false with the reason in `error`.
 */
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "app/document/mathtype_input.h"
#include "convert/entry/cml_convert.h"
#include "convert/mathtype/mtef_import.h"
#include "convert/tex/tex_import.h"
#include "convert/tree/cml_error.h"
#include "core/mybufferinputstream.h"
#include "core/mystring.h"
#include "eqtool_convert.h"
#include "model/owntext/ceqn_import_mgr.h"

namespace {

ceq_ptr read_tex(std::string_view text, std::string& error, CMlWarning& warnings) {
  tex_import_result result;
  if (!tex_import(text, result)) {
    error = result.error;
    return nullptr;
  }
  // Warnings are passed on only after success; a failed import leaves the caller's object as it
  // was.
  warnings = result.warnings;
  return std::move(result.root);
}

// MathType data in any form it comes in: the document the direct import writes from its MTEF,
// read as the program reads its own text.
ceq_ptr read_mtef(std::string_view bytes, std::string& error, CMlWarning& /*warnings*/) {
  const mathtype_input input = find_mathtype_input(bytes);
  if (!input) {
    error = "not MathType data: " + input.error;
    return nullptr;
  }
  mystring document;
  mtef_failure failure;
  // The size test comes first and short-circuits, so mtef_import is not called with a length that
  // an int cannot hold. A failure code of 0 is worded as "too large" below.
  if (input.mtef.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !mtef_import(input.mtef.data(), static_cast<int>(input.mtef.size()), false, document, &failure)) {
    // In the words of the conversion road, which refuses the same data.
    error = "cannot import: " + (failure.code == 0 ? std::string("too large") : converter_error_text(failure.code));
    return nullptr;
  }
  mybufferinputstream stream(document.data(), static_cast<std::uint32_t>(document.length()));
  ceqn_import_mgr reader;
  ceq_ptr root = reader.import_document(&stream, 0);
  if (root == nullptr) error = "the imported document does not read back";
  return root;
}

constexpr std::array<eqtool_format_row<eqtool_reader>, 2> readers = {{
    {"tex", read_tex},
    {"mtef", read_mtef},
}};

// The conversion's warnings, and its error text on failure.
bool reported(const CMlConversionResult& result, std::string& error, CMlWarning& warnings) {
  // The warnings are handed over before the result is looked at, so that run_import can print them
  // for a refused file too.
  warnings = result.warnings;
  if (!result) error = result.error.GetErrorText();
  return result.ok;
}

bool read_latex(std::string_view file, int /*index*/, std::string& qjf, std::string& error, CMlWarning& warnings) {
  const std::string text(file);
  const ImportParams params;
  bool handToTex = false;
  std::string tex;
  // ConvertLatexToQjf also fills `handToTex` and `tex`; the import has no use for them and drops
  // both.
  return reported(ConvertLatexToQjf(text, qjf, &params, handToTex, tex), error, warnings);
}

bool read_asciimath(std::string_view file, int /*index*/, std::string& qjf, std::string& error,
                    CMlWarning& warnings) {
  const std::string text(file);
  const ImportParams params;
  const CMlConversionResult result = ConvertAsciiMathToQjf(text, qjf, &params);
  // A refusal with error code 0 gets its wording here. It returns before `reported`, so it passes
  // no warnings on.
  if (!result && result.error.GetCode() == 0) {
    error = "not AsciiMath text: empty, or a byte outside printable ASCII";
    return false;
  }
  return reported(result, error, warnings);
}

bool read_speech(std::string_view file, int /*index*/, std::string& qjf, std::string& error, CMlWarning& warnings) {
  const std::string text(file);
  ImportParams params;
  params.readerOption = 1;  // opened from a file: every character is read
  return reported(ConvertMathSpeechToQjf(text, qjf, &params), error, warnings);
}

// MathML files are UTF-8 XML, read as they are.
bool read_mathml(std::string_view file, int index, std::string& qjf, std::string& error, CMlWarning& warnings) {
  ImportParams params;
  // For MathML the reader option carries the number of the math element to read, which is 1 when
  // --index is not given.
  params.readerOption = static_cast<short>(index);
  return reported(ConvertMathMLToQjf(std::string(file), qjf, &params), error, warnings);
}

// A word listed here must not stand in `readers` as well: run_import uses the text reader when it
// has one, so the tree reader would not run.
constexpr std::array<eqtool_format_row<eqtool_text_reader>, 4> text_readers = {{
    {"mathml", read_mathml},
    {"latex", read_latex},
    {"asciimath", read_asciimath},
    {"speech", read_speech},
}};

}  // namespace

eqtool_reader eqtool_reader_of(std::string_view format) {
  return eqtool_find_format(readers, format);
}

eqtool_text_reader eqtool_text_reader_of(std::string_view format) {
  return eqtool_find_format(text_readers, format);
}
