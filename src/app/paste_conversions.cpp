#include "app/clipboard_conversions.h"

#include <memory>

#include "app/latex_own_text.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_params.h"

namespace {

// The failure of this thread's latest paste conversion, which paste asks for through last_error
// once the conversion has said false.
thread_local CMlError last_failure;

bool noted(const CMlConversionResult& result) {
  if (!result) last_failure = result.error;
  return result.ok;
}

// The LaTeX, AsciiMath and speech readers refuse a longer text; MathML and the TeX parser are held
// to it here. Every conversion refuses such a text before reading it, so that a paste of megabytes
// is not parsed whole by each in turn before it is typed in.
constexpr std::size_t max_converted_text = std::size_t{1} << 20;

bool refused(std::string_view in, int code, const char* method) {
  if (in.size() <= max_converted_text) return false;
  last_failure.SetError(code, method);
  return true;
}

ImportParams import_params(const conversion_info& info) {
  ImportParams params;
  params.compact = static_cast<short>(info.compact_format);
  params.version = static_cast<short>(info.version);
  params.omitAsterisk = static_cast<short>(info.omit_asterisk);
  return params;
}

bool from_mathtype(std::string_view in, std::string& out, const conversion_info& info) {
  const ImportParams params = import_params(info);
  return noted(ConvertMathTypeToQjf(reinterpret_cast<const unsigned char*>(in.data()), in.size(), out, &params));
}

bool from_latex(std::string_view in, std::string& out, const conversion_info& info, bool& retry,
                std::string& replacement) {
  if (refused(in, cml_error_illegal_latex, "CMlLatex::ReadLatex")) return false;
  const ImportParams params = import_params(info);
  return noted(ConvertLatexToQjf(std::string(in), out, &params, retry, replacement));
}

bool from_mathml(std::string_view in, std::string& out, const conversion_info& info) {
  if (refused(in, cml_error_illegal_mathml, "CMlMathML::ReadMathML")) return false;
  ImportParams params = import_params(info);
  params.readerOption = 1;  // the first math element
  return noted(ConvertMathMLToQjf(std::string(in), out, &params));
}

bool from_asciimath(std::string_view in, std::string& out, const conversion_info& info) {
  if (refused(in, cml_error_not_ascii_math, "CMlAsciiMath::ReadAsciiMath")) return false;
  const ImportParams params = import_params(info);
  return noted(ConvertAsciiMathToQjf(std::string(in), out, &params));
}

bool from_speech(std::string_view in, std::string& out, const conversion_info& info) {
  if (refused(in, cml_error_not_math_speech, "CMlMathSpeech::ReadTop")) return false;
  const ImportParams params = import_params(info);
  return noted(ConvertMathSpeechToQjf(std::string(in), out, &params));
}

bool is_latex(std::string_view text) { return IsLatexText(std::string(text)); }

// The parsed tree as a whole document under the default settings. A text the parser read only in
// part is refused, so that paste types it in rather than drop what it could not read.
bool from_tex(std::string_view in, std::string& out, const conversion_info&) {
  return !refused(in, cml_error_illegal_latex, "tex_import") && tex_own_text(in, out);
}

void last_error(std::string& text, std::string& method) {
  text = last_failure.GetErrorText();
  method = last_failure.GetMethodName();
}

}  // namespace

import_conversions paste_conversions() {
  import_conversions conversions;
  conversions.mathtype = from_mathtype;
  conversions.latex = from_latex;
  conversions.mathml = from_mathml;
  conversions.asciimath = from_asciimath;
  conversions.speech = from_speech;
  conversions.is_latex = is_latex;
  conversions.tex = from_tex;
  conversions.last_error = last_error;
  return conversions;
}

void register_clipboard_conversions() {
  register_import_conversions(paste_conversions());
  clipboard_producers producers;
  producers.pictures = clipboard_pictures;
  producers.text = clipboard_text;
  register_clipboard_producers(producers);
}
