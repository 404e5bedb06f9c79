#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "convert/entry/cml_convert.h"
#include "convert/mathtype/mtef_import.h"
#include "convert/tex/tex_import.h"
#include "convert/tree/cml_error.h"
#include "core/mybufferinputstream.h"
#include "core/mystring.h"
#include "eqtool_convert.h"
#include "model/owntext/ceqn_import_mgr.h"

namespace {

ceq_ptr read_tex(std::string_view text, std::string& error) {
  tex_import_result result;
  if (!tex_import(text, result)) {
    error = result.error;
    return nullptr;
  }
  return std::move(result.root);
}

// Raw MTEF bytes: the document the import writes, read as the program reads its own text.
ceq_ptr read_mtef(std::string_view bytes, std::string& error) {
  mystring document;
  mtef_failure failure;
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !mtef_import(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), false,
                   document, &failure)) {
    error = "not MTEF data: " + (failure.place.empty() ? std::string("too large") : failure.place);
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

bool failed(std::string& error) {
  const CMlError& cml = CMlError::GetInstance();
  error = cml.GetErrorText();
  return false;
}

bool read_latex(std::string_view file, int /*index*/, std::string& qjf, std::string& error) {
  const std::string text(file);
  const ImportParams params;
  bool handToTex = false;
  std::string tex;
  return ConvertLatexToQjf(text, qjf, &params, handToTex, tex) || failed(error);
}

bool read_asciimath(std::string_view file, int /*index*/, std::string& qjf, std::string& error) {
  const std::string text(file);
  const ImportParams params;
  if (ConvertAsciiMathToQjf(text, qjf, &params)) return true;
  if (CMlError::GetInstance().GetCode() == 0) {
    error = "not AsciiMath text: empty, or a byte outside printable ASCII";
    return false;
  }
  return failed(error);
}

bool read_speech(std::string_view file, int /*index*/, std::string& qjf, std::string& error) {
  const std::string text(file);
  ImportParams params;
  params.readerOption = 1;  // opened from a file: every character is read
  return ConvertMathSpeechToQjf(text, qjf, &params) || failed(error);
}

// MathML files are UTF-8 XML, read as they are.
bool read_mathml(std::string_view file, int index, std::string& qjf, std::string& error) {
  ImportParams params;
  params.readerOption = static_cast<short>(index);
  return ConvertMathMLToQjf(std::string(file), qjf, &params) || failed(error);
}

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
