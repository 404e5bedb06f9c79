/*
 * Runs each conversion on a reader created for that call: the source is read into it, and the
 * target form is written only if the read succeeded. The reader's error and warnings are then
 * copied into the result, since the reader ends with the call. MathML is trimmed and AsciiMath is
 * checked before reading, while the AsciiMath and WolframAlpha texts have their blanks tidied
 * after writing. The LaTeX test and the query address are built on top of these conversions.
 */
#include "convert/entry/cml_convert.h"

#include <cstdio>

#include "convert/export/cml_qjf.h"
#include "convert/export/cml_qjf_ascii_math.h"
#include "convert/export/cml_qjf_ltx.h"
#include "convert/export/cml_qjf_math_speech.h"
#include "convert/import/cml_ascii_math.h"
#include "convert/import/cml_latex.h"
#include "convert/import/cml_math_speech.h"
#include "convert/import/cml_mathml.h"
#include "convert/mathtype/cml_math_type.h"
#include "platform/codepage.h"

namespace {

// The outcome of the reader's conversion with its report.
template <typename Reader>
CMlConversionResult result_of(const Reader& reader, bool ok) {
  // The reader comes by reference and its context is read only here, after the ok argument has
  // been evaluated. That is why callers can run the conversion inside the call and still get its
  // complete report.
  return {ok, reader.Context().error, reader.Context().warnings};
}

// The MathML after leading blanks and line ends and a UTF-8 byte-order mark, up to its first zero byte.
std::string skip_mathml_start(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \r\n\t");
  // Text made only of blanks would leave npos here, and compare and substr throw for a start
  // beyond the end; the size gives an empty string instead.
  if (start == std::string::npos) start = text.size();
  // The mark is looked for once, after the blanks, so blanks that follow it are kept.
  if (text.compare(start, 3, "\xEF\xBB\xBF") == 0) start += 3;
  const std::size_t zero = text.find('\0', start);
  return text.substr(start, zero == std::string::npos ? std::string::npos : zero - start);
}

// Shrinks each run of blanks to one. The search resumes at the same position because the run may
// still be too long: three blanks become two, then one.
std::string reduce_blanks(std::string text) {
  std::size_t position = text.find("  ");
  while (position != std::string::npos) {
    text.erase(position, 1);
    position = text.find("  ", position);
  }
  return text;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as an empty one is found at every
// position and the loop would not end.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  std::size_t position = text.find(from);
  while (position != std::string::npos) {
    text.replace(position, from.size(), to);
    position = text.find(from, position + to.size());
  }
  return text;
}

// The four ASCII ranges around the digits and letters. The blank, 0x20, lies outside them, and the
// result does not depend on the locale.
bool is_punctuation(unsigned char c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E);
}

}  // namespace

CMlConversionResult ConvertQjfToMathML(const std::string& qjf, std::string& out, const MathMLExportParams* params,
                                       const std::string& commentText, const std::string& qjfAnnotation,
                                       const std::string& texAnnotation) {
  CMlQjf reader(params, commentText, qjfAnnotation, texAnnotation);
  // A failed read or write returns before the code page conversion, which is meant only for a
  // finished document.
  if (!reader.ReadQjf(qjf) || !reader.OutputMathML(out)) return result_of(reader, false);
  // The serialiser writes the code page; the text writers write UTF-8 themselves.
  out = platform::to_utf8(out);
  return result_of(reader, true);
}

CMlConversionResult ConvertMathMLToQjf(const std::string& mathml, std::string& out, const ImportParams* params) {
  CMlMathML reader(params);
  // The && fixes the order: the output step relies on what the read left in the reader and is
  // skipped when the read fails.
  return result_of(reader, reader.ReadMathML(skip_mathml_start(mathml)) && reader.OutputQjf(out));
}

CMlConversionResult ConvertQjfToLatex(const std::string& qjf, std::string& out, const LatexExportParams* params,
                                      const std::string& translatorText, const std::string& qjfAnnotation,
                                      const std::string& texAnnotation) {
  // The parameters are copied through the pointer, so null is not allowed here. The reader is
  // given the copy's address, so the copy is declared first and outlives it.
  LatexExportParams copy = *params;
  // For the body variant the reader is set up as for plain LaTeX, and only the output call below
  // is told the variant the caller asked for.
  if (copy.variant == latex_variant_body) copy.variant = latex_variant_latex;
  CMlQjfLtx reader(&copy, translatorText, qjfAnnotation, texAnnotation);
  return result_of(reader, reader.ReadQjf(qjf) && reader.OutputLatex(out, params->variant));
}

CMlConversionResult ConvertLatexToQjf(const std::string& latex, std::string& out, const ImportParams* params,
                                      bool& handToTex, std::string& tex) {
  CMlLatex reader(params);
  return result_of(reader, reader.ReadLatex(latex, handToTex, tex) && reader.OutputQjf(out));
}

CMlConversionResult GetQjfDataFromMathML(const std::string& mathml, const ImportParams* params, std::string& comment,
                                         std::string& qjf, std::string& tex) {
  CMlMathML reader(params);
  // Trimmed in the same way as for the full import, so both look at the same text.
  return result_of(reader, reader.GetQjfData(skip_mathml_start(mathml), comment, qjf, tex));
}

CMlConversionResult GetQjfDataFromLatex(const std::string& latex, const ImportParams* params, std::string& translator,
                                        std::string& qjf, std::string& tex, bool& isTex, std::string& texMath) {
  CMlLatex reader(params);
  return result_of(reader, reader.GetQjfData(latex, translator, qjf, tex, isTex, texMath));
}

CMlConversionResult ConvertMathTypeToQjf(const unsigned char* data, std::size_t count, std::string& out,
                                         const ImportParams* params) {
  CMlMathType reader(params);
  return result_of(reader, reader.ReadMathType(data, count) && reader.OutputQjf(out));
}

CMlConversionResult ConvertMtefToQjf(const unsigned char* data, std::size_t count, std::string& out,
                                     const ImportParams* params) {
  CMlMathType reader(params);
  return result_of(reader, reader.ReadRawMTEF(data, count) && reader.OutputQjf(out));
}

CMlConversionResult FindMathTypeMtef(const unsigned char* data, std::size_t count, std::vector<std::uint8_t>& mtef,
                                     int& kind) {
  const ImportParams params;
  CMlMathType reader(&params);
  const bool found = reader.FindMTEF(data, count, mtef);
  // Set whether or not MTEF was found, and only after the search, which determines it.
  kind = reader.GetDataKind();
  return result_of(reader, found);
}

CMlConversionResult CountMathMLEquations(const std::string& mathml, const ImportParams* params, std::uint16_t& count) {
  CMlMathML reader(params);
  // Reads with a counter and writes no output; the trimming matches the import's, so the count is
  // for the text that would be imported.
  return result_of(reader, reader.ReadMathML(skip_mathml_start(mathml), count));
}

CMlConversionResult CountLatexEquations(const std::string& latex, const ImportParams* params, std::uint16_t& count,
                                        bool retry) {
  CMlLatex reader(params);
  return result_of(reader, reader.CountEquations(latex, count, retry));
}

// Tests run from the surest sign to the weakest, and the first that decides ends the function. The
// word "amath" anywhere rules LaTeX out, even beside dollar signs.
bool IsLatexText(const std::string& text) {
  if (text.find("amath") != std::string::npos) return false;
  if (text.find('$') == std::string::npos) {
    const std::size_t quote = text.find('`');
    // Without a dollar sign, a pair of backquotes marks AsciiMath, as in `x/2`. The first must be
    // among the first 100 bytes, so a quote far into a long text does not decide.
    if (quote != std::string::npos && quote < 100 && text.find('`', quote + 1) != std::string::npos) return false;
  }
  ImportParams params;
  params.compact = 1;
  params.platform = platform_windows;
  params.version = 842;
  std::uint16_t count = 0;
  // A failed count is no verdict: it falls through to the backslash test, as does a count of zero.
  if (CountLatexEquations(text, &params, count, false) && count != 0) return true;
  const std::size_t backslash = text.find('\\');
  if (backslash == std::string::npos) return false;
  if (backslash + 1 < text.size()) {
    const char next = text[backslash + 1];
    // Only the first backslash is judged: \alpha counts as LaTeX, but a backslash before a blank
    // or digit does not. One that ends the text skips this check and counts.
    if (next == ' ' || (next >= '0' && next <= '9')) return false;
  }
  return true;
}

CMlConversionResult ConvertQjfToAsciiMath(const std::string& qjf, std::string& out,
                                          const AsciiMathExportParams* params) {
  CMlQjfAsciiMath reader(params);
  // Written to a local text first, so a failed output step cannot leave half a formula in out.
  std::string text;
  if (!reader.ReadQjf(qjf) || !reader.OutputAsciiMath(text)) return result_of(reader, false);
  out = reduce_blanks(std::move(text));
  return result_of(reader, true);
}

CMlConversionResult ConvertAsciiMathToQjf(const std::string& asciiMath, std::string& out, const ImportParams* params) {
  if (asciiMath.empty()) return {};
  // Printable ASCII and the characters of well-formed UTF-8 above it; no other control byte.
  for (std::size_t at = 0; at < asciiMath.size();) {
    const auto byte = static_cast<unsigned char>(asciiMath[at]);
    if (byte >= 0x80) {
      // The call moves the position past the whole character, so the loop continues without the
      // ++at below. U+FFFD is taken as the sign of malformed bytes and ends the conversion.
      if (platform::next_utf8(asciiMath, at) == U'\uFFFD') return {};
      continue;
    }
    if (!(byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r')) return {};
    ++at;
  }
  CMlAsciiMath reader(params);
  return result_of(reader, reader.ReadAsciiMath(asciiMath) && reader.OutputQjf(out));
}

CMlConversionResult ConvertQjfToWolframAlpha(const std::string& qjf, std::string& out,
                                             const AsciiMathExportParams* params) {
  CMlQjfAsciiMath reader(params);
  std::string text;
  if (!reader.ReadQjf(qjf) || !reader.OutputWolframAlpha(text)) return result_of(reader, false);
  out = reduce_blanks(std::move(text));
  return result_of(reader, true);
}

// Every byte of the UTF-8 text but letters and digits is percent-encoded, control bytes and bytes from
// 0x80 up included, so the address carries the text exactly; a blank is "+".
CMlConversionResult BuildWolframAlphaQueryUrl(const std::string& qjf, std::string& address,
                                              const AsciiMathExportParams* params) {
  std::string text;
  CMlConversionResult result = ConvertQjfToWolframAlpha(qjf, text, params);
  if (!result) return result;
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    // The conversion itself worked but gave only blanks; its report is kept and just the success
    // flag is withdrawn.
    result.ok = false;
    return result;
  }
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // The inner call trims after opening brackets and the outer one before closing ones: "( x )"
  // becomes "(x)". One blank per bracket is enough because the conversion has already reduced
  // longer runs.
  text = replace_all(replace_all(text, "( ", "("), " )", ")");
  std::string url = std::string(wolfram_alpha_host) + "/input/?i=";
  for (const char c : text) {
    // Needed for bytes from 0x80 up: a signed char would be negative, miss the range test and
    // print as more than two hex digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      url += '+';
    } else if (is_punctuation(byte) || byte < 0x20 || byte >= 0x7F) {
      // Exactly room for the percent sign, two hex digits and the closing zero. With the blank as
      // +, a real plus must be escaped: "x + 1" becomes x+%2B+1.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      url += escaped;
    } else {
      url += c;
    }
  }
  address = url;
  return result;
}

CMlConversionResult ConvertQjfToMathSpeech(const std::string& qjf, std::string& out, const SpeechExportParams* params) {
  CMlQjfMathSpeech reader(params);
  return result_of(reader, reader.ReadQjf(qjf) && reader.OutputMathSpeech(out));
}

CMlConversionResult ConvertMathSpeechToQjf(const std::string& speech, std::string& out, const ImportParams* params) {
  CMlMathSpeech reader(params);
  // The speech text goes to the reader as it came; unlike the MathML and AsciiMath imports,
  // nothing is trimmed or checked first.
  return result_of(reader, reader.ReadMathSpeech(speech) && reader.OutputQjf(out));
}
