/*
 * Turns LaTeX or TeX text into own text. latex_own_text tries ConvertLatexToQjf first and goes on
 * to tex_own_text only when that call sets use_tex_parser, passing the text it gave back;
 * tex_own_text parses a tree and writes it out.
 */
#include "app/document/latex_own_text.h"

#include "convert/entry/cml_convert.h"
#include "convert/tex/tex_import.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/tree/ceqn.h"

std::string inline_math(std::string tex) {
  const std::size_t first = tex.find("$$");
  if (first == std::string::npos) return tex;
  tex.replace(first, 2, "$");
  const std::size_t second = tex.find("$$", first + 1);
  // "$$x$$" gives "$x$"; an unpaired "$$x" still becomes "$x".
  if (second != std::string::npos) tex.replace(second, 2, "$");
  return tex;
}

CMlConversionResult latex_own_text(const std::string& latex, const ImportParams& params, std::string& out) {
  bool use_tex_parser = false;
  std::string converted;
  std::string tex;
  CMlConversionResult result = ConvertLatexToQjf(latex, converted, &params, use_tex_parser, tex);
  if (!result) return result;
  if (!use_tex_parser) {
    out = std::move(converted);
    return result;
  }
  // The parser's outcome replaces ok, while its warnings join those already in the report.
  result.ok = tex_own_text(tex, out, &result.warnings);
  return result;
}

bool tex_own_text(std::string_view tex, std::string& out, CMlWarning* warnings) {
  tex_import_result result;
  if (!tex_import(tex, result) || result.root == nullptr) return false;
  if (warnings != nullptr) {
    for (const CMlWarning::Record& record : result.warnings.GetRecords()) {
      warnings->AddWarning(record.message.data(), record.construct.data());
    }
  }
  ceqn holder;
  holder.set_root(std::move(result.root));
  ceqn_export_mgr writer;
  mystring text;
  if (!writer.write_document(holder, text)) return false;
  // Assigned only after the writing succeeded, so a failure leaves out unchanged.
  out.assign(text.view());
  return true;
}
