#include <array>
#include <string>

#include "convert/entry/cml_convert.h"
#include "convert/tex/tex_import.h"
#include "convert/tree/cml_error.h"
#include "eqtool_convert.h"

namespace {

ceq_ptr read_tex(std::string_view text, std::string& error) {
  tex_import_result result;
  if (!tex_import(text, result)) {
    error = result.error;
    return nullptr;
  }
  return std::move(result.root);
}

constexpr std::array<eqtool_format_row<eqtool_reader>, 1> readers = {{
    {"tex", read_tex},
}};


bool failed(std::string& error) {
  const CMlError& cml = CMlError::GetInstance();
  error = cml.GetErrorText() + " (" + cml.GetMethodName() + ")";
  return false;
}

bool read_latex(std::string_view file, std::string& qjf, std::string& error) {
  const std::string text(file);
  const ImportParams params;
  bool handToTex = false;
  std::string tex;
  return ConvertLatexToQjf(text, qjf, &params, handToTex, tex) || failed(error);
}

bool read_asciimath(std::string_view file, std::string& qjf, std::string& error) {
  const std::string text(file);
  const ImportParams params;
  if (ConvertAsciiMathToQjf(text, qjf, &params)) return true;
  if (CMlError::GetInstance().GetCode() == 0) {
    error = "not AsciiMath text: empty, or a byte outside printable ASCII";
    return false;
  }
  return failed(error);
}

bool read_speech(std::string_view file, std::string& qjf, std::string& error) {
  const std::string text(file);
  ImportParams params;
  params.readerOption = 1;  // opened from a file: every character is read
  return ConvertMathSpeechToQjf(text, qjf, &params) || failed(error);
}

constexpr std::array<eqtool_format_row<eqtool_text_reader>, 3> text_readers = {{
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
