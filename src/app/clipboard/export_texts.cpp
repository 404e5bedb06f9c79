/*
 * Makes the export texts from an equation's own text. export_text picks the converter and its
 * parameters for a target; the MathML and LaTeX helpers first gather the creator line and the
 * packed own text, which the converter receives as ready strings, empty where an option or the
 * target leaves them out. Plain TeX takes another path: equation_tex_text loads the text as a
 * document and writes from that, and the MathML helper calls it for its TeX annotation.
 */
#include "app/clipboard/export_texts.h"

#include <memory>

#include "app/document/text_helpers.h"
#include "convert/entry/cml_convert.h"
#include "convert/tex/tex_export.h"
#include "core/equation_data_codec.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/own_text_blob.h"

namespace {

constexpr std::string_view creator_name = "Velmorant Solo Win v8.42";

CMlConversionResult to_mathml(const ImpExpOptionValues& values, const std::string& qjf, export_use use,
                              std::string& out) {
  MathMLExportParams params = MakeMathMLExportParams(values);
  // Only the value 1 clears these two parameters; another nonzero value keeps what
  // MakeMathMLExportParams set, though it too drops the creator line and the TeX annotation below.
  if (values.mathml_imp_use_math_block_for_ms_word == 1) {
    params.warningComment = 0;
    params.htmlHeader = 0;
  }
  const bool for_word = values.mathml_imp_use_math_block_for_ms_word != 0;
  const std::string comment = for_word ? std::string() : creator_line(", MathML 2.0 converter, ");
  const std::string annotation = values.mathml_exp_qjf_anno != 0 ? encoded_own_text(qjf) : std::string();
  std::string tex;
  if (use == export_use::file && values.mathml_exp_tex_anno != 0 && values.mathml_imp_use_math_block_for_ms_word == 0) {
    // The result is not needed: when the text does not load, tex stays empty and the conversion
    // still runs.
    equation_tex_text(qjf, false, tex);
  }
  return ConvertQjfToMathML(qjf, out, &params, comment, annotation, tex);
}

CMlConversionResult to_latex(const ImpExpOptionValues& values, const std::string& qjf, short variant,
                             std::string_view phrase, std::string& out) {
  const LatexExportParams params = MakeLatexExportParams(values, variant);
  // The body variant gets neither a creator line nor the embedded own text, whatever
  // latex_exp_qjf_anno says.
  const bool body = variant == latex_variant_body;
  const std::string translator = body ? std::string() : creator_line(phrase);
  const std::string annotation = !body && values.latex_exp_qjf_anno != 0 ? encoded_own_text(qjf) : std::string();
  return ConvertQjfToLatex(qjf, out, &params, translator, annotation, {});
}

}  // namespace

std::string creator_line(std::string_view converter_phrase) {
  // Nothing is put between the three parts, so the phrase has to bring its own separators, as ",
  // LaTeX converter, " does.
  return std::string(creator_name) + std::string(converter_phrase) + format_date_stamp();
}

std::string encoded_own_text(std::string_view qjf) {
  int packed_size = 0;
  const auto blob = pack_own_text(qjf, &packed_size);
  if (blob == nullptr || packed_size <= 0) return {};
  // The size reported by the packing, not the buffer's own, bounds the bytes that are encoded.
  return encode_equation_data(
      std::string_view(reinterpret_cast<const char*>(blob->buffer.data()), static_cast<std::size_t>(packed_size)));
}

bool equation_tex_text(std::string_view qjf, bool google_docs, std::string& out, std::vector<std::string>* lost) {
  const std::unique_ptr<ceqn_editor> equation = load_document_text(qjf);
  if (equation == nullptr) return false;
  mystring text;
  tex_export(text, equation.get(), google_docs, lost);
  out.assign(text.view());
  return true;
}

CMlConversionResult export_text(export_target target, const ImpExpOptionValues& values, const std::string& qjf,
                                export_use use, std::string& out) {
  switch (target) {
    case export_target::mathml:
      return to_mathml(values, qjf, use, out);
    case export_target::latex:
      return to_latex(values, qjf, latex_variant_latex, ", LaTeX converter, ", out);
    case export_target::ams_latex:
      return to_latex(values, qjf, latex_variant_ams, ", AMS LaTeX converter, ", out);
    case export_target::mediawiki:
      return to_latex(values, qjf, latex_variant_wiki, ", MediaWIKI(TeXvc) converter, ", out);
    case export_target::latex_body:
      return to_latex(values, qjf, latex_variant_body, {}, out);
    case export_target::asciimath: {
      const AsciiMathExportParams params = MakeAsciiMathExportParams(values);
      return ConvertQjfToAsciiMath(qjf, out, &params);
    }
    case export_target::wolfram_alpha: {
      const AsciiMathExportParams params = MakeAsciiMathExportParams(values);
      return ConvertQjfToWolframAlpha(qjf, out, &params);
    }
    case export_target::speech: {
      const SpeechExportParams params = MakeSpeechExportParams(values);
      return ConvertQjfToMathSpeech(qjf, out, &params);
    }
  }
  // Reached only by a value outside the enumeration, as each enumerator returns above.
  return {};
}
