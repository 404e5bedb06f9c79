#include "app/clipboard/clipboard_conversions.h"

#include <memory>
#include <optional>

#include "app/document/latex_own_text.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_params.h"
#include "platform/codepage.h"

namespace {

// The message names where the text came from, not the converter's method.
constexpr const char* pasted_source = "the pasted data";

conversion_result failure(const CMlError& error) { return {false, error.GetErrorText(), pasted_source}; }

conversion_result outcome(const CMlConversionResult& result) {
  return result ? conversion_result{true, {}, {}} : failure(result.error);
}

// The LaTeX, AsciiMath and speech readers refuse a longer text; MathML and the TeX parser are held
// to it here. Every conversion refuses such a text before reading it, so that a paste of megabytes
// is not parsed whole by each in turn before it is typed in.
constexpr std::size_t max_converted_text = std::size_t{1} << 20;

// The failure of a text over the cap; nothing for a shorter one.
std::optional<conversion_result> refused(std::string_view in, int code, const char* method) {
  if (in.size() <= max_converted_text) return std::nullopt;
  CMlError error;
  error.SetError(code, method);
  return failure(error);
}

ImportParams import_params(const conversion_info& info) {
  ImportParams params;
  params.compact = static_cast<short>(info.compact_format);
  params.version = static_cast<short>(info.version);
  params.omitAsterisk = static_cast<short>(info.omit_asterisk);
  return params;
}

conversion_result from_mathtype(std::string_view in, std::string& out, const conversion_info& info) {
  const ImportParams params = import_params(info);
  return outcome(ConvertMathTypeToQjf(reinterpret_cast<const unsigned char*>(in.data()), in.size(), out, &params));
}

conversion_result from_latex(std::string_view in, std::string& out, const conversion_info& info, bool& retry,
                             std::string& replacement) {
  if (auto refusal = refused(in, cml_error_illegal_latex, "CMlLatex::ReadLatex")) return *refusal;
  const ImportParams params = import_params(info);
  return outcome(ConvertLatexToQjf(std::string(in), out, &params, retry, replacement));
}

conversion_result from_mathml(std::string_view in, std::string& out, const conversion_info& info) {
  if (auto refusal = refused(in, cml_error_illegal_mathml, "CMlMathML::ReadMathML")) return *refusal;
  ImportParams params = import_params(info);
  params.readerOption = 1;  // the first math element
  return outcome(ConvertMathMLToQjf(std::string(in), out, &params));
}

conversion_result from_asciimath(std::string_view in, std::string& out, const conversion_info& info) {
  if (auto refusal = refused(in, cml_error_not_ascii_math, "CMlAsciiMath::ReadAsciiMath")) return *refusal;
  const ImportParams params = import_params(info);
  return outcome(ConvertAsciiMathToQjf(std::string(in), out, &params));
}

conversion_result from_speech(std::string_view in, std::string& out, const conversion_info& info) {
  if (auto refusal = refused(in, cml_error_not_math_speech, "CMlMathSpeech::ReadTop")) return *refusal;
  const ImportParams params = import_params(info);
  return outcome(ConvertMathSpeechToQjf(std::string(in), out, &params));
}

bool is_latex(std::string_view text) { return IsLatexText(std::string(text)); }

// The parsed tree as a whole document under the default settings. A text the parser read only in
// part is refused, so that paste types it in rather than drop what it could not read. The parser
// reads the 8-bit text.
conversion_result from_tex(std::string_view in, std::string& out, const conversion_info&) {
  if (auto refusal = refused(in, cml_error_illegal_latex, "tex_import")) return *refusal;
  return {tex_own_text(platform::from_utf8(in), out), {}, {}};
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
  return conversions;
}

void register_clipboard_conversions() {
  register_import_conversions(paste_conversions());
  clipboard_producers producers;
  producers.pictures = clipboard_pictures;
  producers.text = clipboard_text;
  register_clipboard_producers(producers);
}
