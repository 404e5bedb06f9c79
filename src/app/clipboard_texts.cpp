/*
 * Turns the own text of an equation into the one text format that a bit mask asks for.
 * clipboard_text tests the mask bits in a fixed order and runs a single converter, with parameters
 * made from the current import and export options; plain TeX instead goes through a loaded
 * equation. The result is built in a local string, so the caller's text is replaced only on
 * success. Failures are reported from the shared CMlError instance, and warnings are gathered and
 * shown in one message box.
 */
#include <memory>
#include <vector>

#include "app/application_settings.h"
#include "app/clipboard_conversions.h"
#include "app/text_helpers.h"
#include "convert/entry/cml_convert.h"
#include "convert/import/tex/tex_export.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_params.h"
#include "convert/tree/cml_warning.h"
#include "core/blob.h"
#include "core/equation_data_codec.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "platform/message_box.h"
#include "platform/services.h"

namespace {

constexpr std::string_view creator_name = "Velmorant Solo Win v8.42";
// A Google Docs TeX text from this length on may be too long for the online editor.
constexpr std::size_t google_docs_notice_length = 200;
constexpr const char* google_docs_notice =
    "The length of TeX expression in the Clipboard is longer than 200 bytes.\nGoogle Docs Equation Editor may not "
    "display a longer expression.\n\nThis message can be turned On or Off from Preferences-Misc dialog.";

std::string creator_line(std::string_view converter) {
  return std::string(creator_name) + std::string(converter) + format_date_stamp();
}

// The own text packed and made printable, as the converters embed it.
std::string encoded_own_text(const std::string& qjf) {
  // A failed or empty packing gives an empty annotation, so the conversion goes on without the
  // embedded text. The size is passed on explicitly because packed bytes may include zeros, which
  // would end a C string early.
  int packed_size = 0;
  const auto blob = blob_pack(qjf.data(), qjf.size(), &packed_size);
  if (blob == nullptr || packed_size <= 0) return {};
  return encode_equation_data(
      std::string_view(reinterpret_cast<const char*>(blob->buffer.data()), static_cast<std::size_t>(packed_size)));
}

bool to_mathml(const ImpExpOptionValues& values, const std::string& qjf, std::string& out) {
  MathMLExportParams params = MakeMathMLExportParams(values);
  // Any nonzero option value leaves out the creator comment, but only 1 also switches off the
  // warning comment and the HTML header. A value of 2, for example, keeps those two as
  // MakeMathMLExportParams set them.
  const bool for_word = values.mathml_imp_use_math_block_for_ms_word != 0;
  if (values.mathml_imp_use_math_block_for_ms_word == 1) {
    params.warningComment = 0;
    params.htmlHeader = 0;
  }
  const std::string comment = for_word ? std::string() : creator_line(", MathML 2.0 converter, ");
  const std::string annotation = values.mathml_exp_qjf_anno != 0 ? encoded_own_text(qjf) : std::string();
  return ConvertQjfToMathML(qjf, out, &params, comment, annotation, {});
}

bool to_latex(const ImpExpOptionValues& values, const std::string& qjf, std::uint32_t mask, std::string& out) {
  short variant = latex_variant_body;
  std::string_view converter;
  // The first bit found decides, so a mask with both copy_latex and copy_ams_latex gives the LaTeX
  // variant. With none of the three the body variant stays, and it gets neither a creator line nor
  // an annotation.
  if ((mask & copy_latex) != 0) {
    variant = latex_variant_latex;
    converter = ", LaTeX converter, ";
  } else if ((mask & copy_ams_latex) != 0) {
    variant = latex_variant_ams;
    converter = ", AMS LaTeX converter, ";
  } else if ((mask & copy_mediawiki) != 0) {
    variant = latex_variant_wiki;
    converter = ", MediaWIKI(TeXvc) converter, ";
  }
  const LatexExportParams params = MakeLatexExportParams(values, variant);
  const bool body = variant == latex_variant_body;
  const std::string translator = body ? std::string() : creator_line(converter);
  const std::string annotation = !body && values.latex_exp_qjf_anno != 0 ? encoded_own_text(qjf) : std::string();
  std::string text;
  if (!ConvertQjfToLatex(qjf, text, &params, translator, annotation, {})) return false;
  // The newline setting follows the opening tag only: with LF, a text of "x" becomes "[math]", LF,
  // "x[/math]".
  if ((mask & (copy_latex_in_math_tags | copy_google_docs)) != 0) {
    text = "[math]" + std::string(params.Newline()) + text + "[/math]";
  }
  out = std::move(text);
  return true;
}

// Plain TeX of the equation with its own settings; the warnings of what TeX cannot hold in `warnings`.
bool to_plain_tex(const std::string& qjf, bool google_docs, std::string& out, std::string& warnings) {
  const std::unique_ptr<ceqn_editor> equation = load_document_text(qjf);
  if (equation == nullptr) return false;
  mystring text;
  std::vector<std::string> lost;
  tex_export(text, equation.get(), google_docs, &lost);
  // Each warning ends its own line, so the shared warning text that clipboard_text appends later
  // starts on a fresh one.
  for (const std::string& line : lost) warnings += line + "\n";
  out.assign(text.view());
  // The length is counted in bytes, not characters: 199 pass silently, 200 bring up the notice.
  // The text is handed back whole either way.
  if (google_docs && get_google_eq_too_long() != 0 && out.size() >= google_docs_notice_length) {
    platform::show_message_box(google_docs_notice);
  }
  return true;
}

}  // namespace

bool clipboard_text(std::string_view own_text, std::uint32_t mask, std::string& out, std::string& error,
                    std::string& method) {
  const ImpExpOptionValues values = platform::current_services().state.import_export;
  const std::string qjf(own_text);
  std::string text;
  std::string warnings;
  bool converted = false;
  // The order of these tests is the precedence: a mask with both the MathML and a LaTeX bit gives
  // MathML. A mask with none of the tested bits leaves converted false and takes the failure path.
  if ((mask & copy_mathml) != 0) {
    converted = to_mathml(values, qjf, text);
  } else if ((mask & (copy_latex | copy_ams_latex | copy_mediawiki | copy_latex_in_math_tags)) != 0) {
    converted = to_latex(values, qjf, mask, text);
  } else if ((mask & copy_plain_tex) != 0) {
    // The error and warning instances are shared by all conversions, so what an earlier one left
    // there must go first, or it would be reported below as belonging to this text.
    CMlError::GetInstance().Clear();
    CMlWarning::GetInstance().Clear();
    converted = to_plain_tex(qjf, (mask & copy_google_docs) != 0, text, warnings);
  } else if ((mask & copy_asciimath) != 0) {
    const AsciiMathExportParams params = MakeAsciiMathExportParams(values);
    converted = ConvertQjfToAsciiMath(qjf, text, &params);
  } else if ((mask & copy_wolfram_alpha) != 0) {
    const AsciiMathExportParams params = MakeAsciiMathExportParams(values);
    converted = ConvertQjfToWolframAlpha(qjf, text, &params);
  } else if ((mask & copy_speech) != 0) {
    const SpeechExportParams params = MakeSpeechExportParams(values);
    converted = ConvertQjfToMathSpeech(qjf, text, &params);
  }
  // On failure the caller's out keeps its old value; only error and method are set.
  if (!converted) {
    const CMlError& failure = CMlError::GetInstance();
    error = failure.GetErrorText();
    method = failure.GetMethodName();
    return false;
  }
  // The plain TeX losses come first, then the shared warnings, so the user sees one box for both.
  warnings += CMlWarning::GetInstance().GetWarningText();
  if (!warnings.empty()) platform::show_message_box(warnings);
  out = std::move(text);
  return true;
}
