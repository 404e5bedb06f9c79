/*
 * Writes a base with a line, arrow or harpoon under or over it to each export format. The template
 * id gives the side and the line code gives the sign; together they select a row of the under-over
 * table, which holds the text for LaTeX, AsciiMath, WolframAlpha and speech. MathML takes the
 * sign's entity from the dictionaries instead, and QJF writes both numbers as they are. The last
 * three text formats go through free functions that work on a base already turned into text. Where
 * a format has no text for the sign, the base is kept and the construct's name goes to the
 * content-only helpers.
 */
#include "convert/tree/cml_under_over.h"

#include <memory>

#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_under_over_table.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// Both numbers have to match, so the same line code can have different rows under and over a base.
// Null means that no row exists, and the callers then fall back to variable_construct_name.
const under_over_row* find_row(int templateId, int lineCode) {
  for (const under_over_row& row : under_over_table()) {
    if (row.templateId == templateId && row.lineCode == lineCode) return &row;
  }
  return nullptr;
}

bool is_under(int templateId) { return templateId == template_underarrow || templateId == template_under; }
bool is_over(int templateId) { return templateId == template_overarrow || templateId == template_over; }

// A harpoon's sign set under or over the base as a limit: amsmath's \underset and \overset where the AMS
// package is allowed and in MediaWiki, else the same operator with limits that TeX itself has, kept an
// ordinary atom so that the spacing around it does not change.
std::string harpoon_latex(const std::string& harpoon, const std::string& base, bool ams, bool under) {
  if (ams) return (under ? "\\underset{" : "\\overset{") + harpoon + "}" + base;
  return "{\\mathop{" + base + (under ? "}\\limits_{" : "}\\limits^{") + harpoon + "}}";
}

// The accent code of the bar accent, U+00AF.
constexpr int bar_accent_code = 2;

}  // namespace

// Names a construct that has no table row. Inside the newer range an odd code lies under the base
// and an even one over it, apart from the stretch that is neither; all other codes get the general
// name.
const char* variable_construct_name(int code) {
  const bool neither = code >= stretchy_newer_neither_first && code <= stretchy_newer_neither_last;
  if (code >= stretchy_newer_first && code <= stretchy_newer_under_over_last && !neither) {
    return code % 2 == 1 ? "under variable" : "over variable";
  }
  return "under-over variable";
}

CMlUnderOver::CMlUnderOver(int id, int code) : templateId(id), lineCode(code) {
  kind = cml_kind_under_over;
  // The base box is made at once, so the writers can use it without a test even when nothing was
  // put in it.
  base = AppendChild(std::make_unique<CMlBox>());
}

bool CMlUnderOver::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                  const MathMLExportParams* params) {
  const bool under = is_under(templateId);
  // The line over a base is the macron, which browsers stretch as they do the low line under it.
  const std::string name = !under && lineCode == stretchy_horizontal_line ? accent_to_entity(bar_accent_code, params->entity)
                                                                          : stretchy_to_entity(lineCode, params->entity);
  // The name is tested before any element is made, so an unknown sign is reported with the parent
  // still unchanged. This also comes before the template test, so it holds for other template ids
  // too.
  if (name == "?") return ReportConverterError(*params->context, cml_error_illegal_qjf, "CMlUnderOver::GenerateMathML");
  if (!under && !is_over(templateId)) return true;
  const CMlXMLElement layout =
      AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), under ? "munder" : "mover");
  // A rule stands clear of its base, as on the screen; as an accent a browser would set it on the letters.
  layout.SetAttribute(under ? "accentunder" : "accent", lineCode == stretchy_horizontal_line ? "false" : "true");
  // The base has to come before the sign, because munder and mover tell their two children apart
  // by order alone.
  if (!base->GenerateMathML(doc, layout, false, true, params)) return false;
  // The line spans its base, as on the screen.
  const CMlXMLElement mo = AppendElement(doc, layout, "mo");
  mo.SetAttribute("stretchy", "true");
  AppendCharacter(name, doc, mo);
  return true;
}

void CMlUnderOver::AppendQjf(std::string& out, const ImportParams* params) {
  // The template id and the line code are written without a look at the table, so pairs that have
  // no row are kept as well.
  AppendQjfTemplateHead(out, params, templateId);
  out += "){";
  base->AppendQjf(out, params);
  out += "\\V";
  AppendQjfStyle(out, params, 1, true);
  out += '(';
  AppendDecimal(out, lineCode);
  out += ")}";
}

std::string CMlUnderOver::GenerateLatex(const LatexExportParams* params) {
  const std::string b = WrapLatexArgument(base->GenerateLatex(params), 1);
  // A template that is neither under nor over has no sign to draw and gives just its base in the
  // current style.
  if (!is_under(templateId) && !is_over(templateId)) return ApplyLatexStyle(b, params);
  const under_over_row* row = find_row(templateId, lineCode);
  // A line LaTeX cannot draw leaves its base.
  if (row == nullptr) return ContentOnlyLatex(variable_construct_name(lineCode), b, params);
  const bool latex = params->IsLatexVariant();
  // In LaTeX a command can be used when it needs no package or when one of its packages is
  // allowed: needs 6 and allowed 4 share bit 4, while needs 2 and allowed 4 share none. MediaWiki
  // looks only at the row's own flag.
  const bool command =
      row->latex != nullptr &&
      (latex ? row->latexPackages == 0 || (params->packages & row->latexPackages) != 0 : row->latexWiki);
  if (command) return ApplyLatexStyle(row->latex + b + row->latexClose, params);
  // The harpoon is the second choice, tried only after the row's own command is ruled out. It
  // needs no package, since harpoon_latex has a plain TeX form for when AMS is not allowed.
  if (row->harpoon != nullptr) {
    const bool ams = !latex || (params->packages & latex_package_ams) != 0;
    return ApplyLatexStyle(harpoon_latex(row->harpoon, b, ams, is_under(templateId)), params);
  }
  if (row->latex == nullptr || !latex) return ContentOnlyLatex(row->construct, b, params);
  // The package advice is added only here, where a command exists and just its package is not
  // allowed. In MediaWiki, or without a command, a package would not help, so the name stands
  // alone.
  return ContentOnlyLatex(row->construct + GetPackageAdvice(row->latexPackages), b, params);
}

std::string under_over_asciimath(CMlConversionContext& context, int templateId, int lineCode, const std::string& base) {
  const under_over_row* row = find_row(templateId, lineCode);
  // The base is grouped before the row is looked up, so all three results below carry it as one
  // unit.
  const std::string group = CMlBase::AsciiMathGroup(base);
  if (row == nullptr) return CMlBase::ContentOnly(context, variable_construct_name(lineCode), group);
  if (row->asciimath == nullptr) return CMlBase::ContentOnly(context, row->construct, group);
  return row->asciimath + group;
}

std::string under_over_wolfram(CMlConversionContext& context, int templateId, int lineCode, const std::string& base) {
  const under_over_row* row = find_row(templateId, lineCode);
  if (row == nullptr) return CMlBase::ContentOnly(context, variable_construct_name(lineCode), base);
  if (row->wolfram == nullptr) return CMlBase::ContentOnly(context, row->construct, base);
  // Blanks around the base are trimmed so that they do not end up between the bracket and the
  // comma: a base " x " under an arrow starts as "UnderScript[x,".
  return (is_under(templateId) ? "UnderScript[" : "OverScript[") + CMlBase::TrimBlanks(base) + "," + row->wolfram +
         "]";
}

std::string under_over_speech(int templateId, int lineCode, const std::string& base, const SpeechExportParams* params) {
  const under_over_row* row = find_row(templateId, lineCode);
  if (row == nullptr) return CMlBase::ContentOnly(*params->context, variable_construct_name(lineCode), base);
  if (row->speech == nullptr) return CMlBase::ContentOnly(*params->context, row->construct, base);
  const std::string s = CMlBase::PadSpeechWords(row->speech, params, 0);
  const bool over = is_over(templateId);
  // The order is opening word, base, side, sign, closing clause. A base "x" with the sign "right
  // arrow" over it is said as "overscript", "x", "over", "right arrow", "end overscript", with the
  // padding the options give.
  return CMlBase::PadSpeechWords(over ? "overscript" : "underscript", params, 2) + base +
         CMlBase::PadSpeechWords(over ? "over" : "under", params, 3) + s +
         CMlBase::EndClause(over ? "end overscript" : "end underscript", params);
}

std::string CMlUnderOver::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const std::string a = base->GenerateAsciiMath(params);
  // This test has to come before the shared function, which would add a sign or report a construct
  // for a template that has neither.
  if (!is_under(templateId) && !is_over(templateId)) return a;
  return under_over_asciimath(*params->context, templateId, lineCode, a);
}

std::string CMlUnderOver::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const std::string w = base->GenerateWolframAlpha(params);
  // under_over_wolfram takes every template that is not under as over, so other ids must be turned
  // away here.
  if (!is_under(templateId) && !is_over(templateId)) return w;
  return under_over_wolfram(*params->context, templateId, lineCode, w);
}

std::string CMlUnderOver::GenerateMathSpeech(const SpeechExportParams* params) {
  const std::string b = base->GenerateMathSpeech(params);
  // The speech function decides the other way round and takes everything that is not over as
  // under, so it needs the same test in front of it.
  if (!is_under(templateId) && !is_over(templateId)) return b;
  return under_over_speech(templateId, lineCode, b, params);
}
