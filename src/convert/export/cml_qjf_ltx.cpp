/*
 * Builds LaTeX from the equation tree held by the reader base. The constructor settles the package
 * set and the wiki restrictions in a private copy of the settings; the output step then generates
 * the body and wraps it as a bare body, a wiki math tag, delimited math or a complete article.
 */
#include "convert/export/cml_qjf_ltx.h"

#include <array>

#include "convert/tree/cml_line_string.h"
#include "convert/tree/cml_report.h"

namespace {

constexpr CMlQjfReaderForm latex_form{"CMlQjfLtx", true, "ReadTemplate", "ReadTemplate"};

struct package_line {
  std::uint32_t bit;
  const char* line;
};

// One row per line, in the order the document lists them; the AMS bit gives two.
constexpr std::array<package_line, 13> package_lines = {{
    {0x1, "\\usepackage{amsmath}"},
    {0x1, "\\usepackage{amssymb}"},
    {0x2, "\\usepackage{color}"},
    {0x4, "\\usepackage{latexsym}"},
    {0x8, "\\usepackage{mathabx}"},
    {0x10, "\\usepackage{txfonts}"},
    {0x20, "\\usepackage{pxfonts}"},
    {0x40, "\\usepackage{wasysym}"},
    {0x80, "\\usepackage{MnSymbol}"},
    {0x100, "\\usepackage[utopia]{mathdesign}"},
    {0x200, "\\usepackage{eurosym}"},
    {0x400, "\\usepackage{textcomp}"},
    {0x800, "\\usepackage[T1]{fontenc}"},
}};

constexpr std::uint32_t package_mnsymbol = 0x80;
constexpr std::uint32_t package_mathdesign = 0x100;

}  // namespace

CMlQjfLtx::CMlQjfLtx(const LatexExportParams* params, std::string translatorText, std::string qjfAnnotation,
                     std::string texAnnotation)
    : CMlQjfReader(latex_form, 0),
      params(*params),
      translatorText(std::move(translatorText)),
      qjfAnnotation(std::move(qjfAnnotation)),
      texAnnotation(std::move(texAnnotation)) {
  this->params.context = &context;
  if (this->params.variant == latex_variant_ams) this->params.packages |= latex_package_ams;
  // Wiki output replaces the caller's package choice instead of adding to it, and switches warning
  // comments off.
  if (this->params.variant == latex_variant_wiki) {
    this->params.warningComment = 0;
    this->params.packages = latex_package_ams | latex_package_color;
  }
  // Runs after the variants have changed the package bits, so AMS added by a variant counts too.
  // For example, 0x180 (mathdesign and MnSymbol) becomes 0x80, with a warning.
  if ((this->params.packages & package_mathdesign) != 0 &&
      (this->params.packages & (latex_package_ams | package_mnsymbol)) != 0) {
    this->params.packages &= ~package_mathdesign;
    AddConverterWarning(context, "package mathdesign is invalidated. Can not use it with AMS or MnSymbol.", "");
  }
}

// OutputLatex prints the preference's base font size as the class option, so the size has to be
// settled before that.
void CMlQjfLtx::PrepareContent() { OwnPreference().SetBaseFontSize(context); }

bool CMlQjfLtx::OutputLatex(std::string& out, short variant) {
  CMlLineString lines{std::string(params.Newline())};
  std::string body = equation->GenerateLatex(&params);
  // A body that ends in a warning comment already ends its line; one more line end would leave an
  // empty line, which ends the paragraph inside the math and stops TeX.
  const std::string_view newline = params.Newline();
  if (!newline.empty() && body.size() >= newline.size() &&
      body.compare(body.size() - newline.size(), newline.size(), newline) == 0) {
    body.resize(body.size() - newline.size());
  }
  // The argument is tested before the stored variant, so a request for the body alone wins even
  // over wiki settings.
  if (variant == latex_variant_body) {
    lines.AddLine(body);
  } else if (params.variant == latex_variant_wiki) {
    lines.AddLine("<math>");
    lines.AddLine(body);
    lines.AddLine("</math>");
  } else {
    const bool document = params.documentClass == 1;
    if (document) {
      lines.AddLine("\\documentclass[" + std::to_string(preference->baseFontSize) + "pt]{article}");
      // Bits 0x3, for instance, give amsmath, amssymb and color, in table order.
      for (const package_line& row : package_lines) {
        if ((params.packages & row.bit) != 0) lines.AddLine(row.line);
      }
      lines.AddLine("\\begin{document}");
    }
    // The closing delimiter below repeats this test; the two must stay in step or the math is left
    // unbalanced.
    lines.AddLine(params.displayMath == 0 ? "$" : "\\[");
    if (!translatorText.empty()) lines.AddLine("%Translator " + translatorText);
    lines.AddLine(body);
    // TeX skips a comment only up to the line end, so an annotation has to stay on one line.
    if (!qjfAnnotation.empty()) lines.AddLine("%Velmorant " + qjfAnnotation);
    if (!texAnnotation.empty()) lines.AddLine("%TeX " + texAnnotation);
    lines.AddLine(params.displayMath == 0 ? "$" : "\\]");
    if (document) lines.AddLine("\\end{document}");
  }
  out = lines.GetText();
  return true;
}
