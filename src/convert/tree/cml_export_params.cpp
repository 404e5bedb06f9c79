/*
 * Copies one flat set of conversion options into the small parameter records that the MathML,
 * AsciiMath, LaTeX and speech generators read. Values are given mostly by position, so the order
 * in each list must follow the record's own. None of the builders sets the context that the
 * generators dereference.
 */
#include <cstring>

#include "convert/tree/cml_params.h"

namespace {

// Every record begins with the low 16 bits of the compact option.
short compact_of(const ImpExpOptionValues& values) {
  // 0x1FFFF keeps 0xFFFF, which the signed short holds as -1.
  return static_cast<short>(static_cast<std::uint16_t>(values.compact_format & 0xffff));
}

short short_of(int value) { return static_cast<short>(value); }

}  // namespace

MathMLExportParams MakeMathMLExportParams(const ImpExpOptionValues& values) {
  return {compact_of(values),
          values.mathml_exp_format,
          short_of(values.mathml_exp_content_markup),
          values.mathml_exp_entity,
          short_of(values.math_exp_warning_comment),
          short_of(values.mathml_exp_html_header),
          short_of(values.mathml_imp_indent_output),
          short_of(values.mathml_imp_minimize_attr)};
}

AsciiMathExportParams MakeAsciiMathExportParams(const ImpExpOptionValues& values) {
  return {compact_of(values), values.ascii_math_delimiter};
}

LatexExportParams MakeLatexExportParams(const ImpExpOptionValues& values, short variant) {
  LatexExportParams params;
  params.compact = compact_of(values);
  params.variant = variant;
  // The wiki variant gets no package bits, so package tests such as the one before \tfrac fail for
  // it.
  params.packages = variant == latex_variant_wiki ? 0 : static_cast<std::uint32_t>(values.latex_exp_packages);
  params.displayMath = values.latex_exp_math_style;
  params.warningComment = short_of(values.latex_exp_warning_comment);
  params.documentClass = short_of(values.latex_exp_document_class);
  const char* newline = values.latex_exp_new_line == 1 ? "\r" : values.latex_exp_new_line == 2 ? "\r\n" : "\n";
  params.newline = {};
  // The terminating NUL is not copied; the field was cleared just above, so bytes past the newline
  // are zero.
  std::memcpy(params.newline.data(), newline, std::strlen(newline));
  return params;
}

SpeechExportParams MakeSpeechExportParams(const ImpExpOptionValues& values) {
  return {compact_of(values),
          values.math_speech_read_by_word,
          values.math_speech_read_by_whole_number,
          values.math_speech_all_end_clause,
          values.math_speech_end_clause,
          values.math_speech_dash_between};
}
