#include "convert/tree/cml_under_over.h"

#include <memory>

#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_under_over_table.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/template_ids.h"

namespace {

const under_over_row* find_row(int templateId, int lineCode) {
  for (const under_over_row& row : under_over_table()) {
    if (row.templateId == templateId && row.lineCode == lineCode) return &row;
  }
  return nullptr;
}

bool is_under(int templateId) { return templateId == template_underarrow || templateId == template_under; }
bool is_over(int templateId) { return templateId == template_overarrow || templateId == template_over; }

}  // namespace

const char* variable_construct_name(int code) {
  if (code >= 69 && code <= 90 && !(code >= 79 && code <= 82)) {
    return code % 2 == 1 ? "under variable" : "over variable";
  }
  return "under-over variable";
}

CMlUnderOver::CMlUnderOver(int id, int code) : templateId(id), lineCode(code) {
  kind = cml_kind_under_over;
  base = AppendChild(std::make_unique<CMlBox>());
}

bool CMlUnderOver::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                  const MathMLExportParams* params) {
  const std::string name = stretchy_to_entity(lineCode, params->entity);
  if (name == "?") return ReportConverterError(*params->context, cml_error_illegal_qjf, "CMlUnderOver::GenerateMathML");
  if (!is_under(templateId) && !is_over(templateId)) return true;
  const bool under = is_under(templateId);
  const CMlXMLElement layout =
      AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), under ? "munder" : "mover");
  layout.SetAttribute(under ? "accentunder" : "accent", "true");
  if (!base->GenerateMathML(doc, layout, false, true, params)) return false;
  AppendCharacter(name, doc, AppendElement(doc, layout, "mo"));
  return true;
}

std::string CMlUnderOver::GenerateQjf(const ImportParams* params) {
  return "\\T" + GenerateQjfTemplateStyle(params) + "(" + std::to_string(templateId) + "){" +
         base->GenerateQjf(params) + "\\V" + GenerateQjfStyle(params, 1, true) + "(" + std::to_string(lineCode) +
         ")}";
}

std::string CMlUnderOver::GenerateLatex(const LatexExportParams* params) {
  const std::string b = WrapLatexArgument(base->GenerateLatex(params), 1);
  if (!is_under(templateId) && !is_over(templateId)) return ApplyLatexStyle("", params);
  const under_over_row* row = find_row(templateId, lineCode);
  if (row == nullptr) return NotConvertedLatex(variable_construct_name(lineCode), params);
  if (row->latex == nullptr) return NotConvertedLatex(row->construct, params);
  if (!params->IsLatexVariant()) {
    if (!row->latexWiki) return NotConvertedLatex(row->construct, params);
  } else if (row->latexPackages != 0 && (params->packages & row->latexPackages) == 0) {
    return NotConvertedLatex(row->construct + GetPackageAdvice(row->latexPackages), params);
  }
  return ApplyLatexStyle(row->latex + b + row->latexClose, params);
}

std::string CMlUnderOver::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const std::string a = Parenthesize(base->GenerateAsciiMath(params));
  if (!is_under(templateId) && !is_over(templateId)) return {};
  const under_over_row* row = find_row(templateId, lineCode);
  if (row == nullptr) return NotConverted(*params->context, variable_construct_name(lineCode));
  if (row->asciimath == nullptr) return NotConverted(*params->context, row->construct);
  return row->asciimath + a;
}

std::string CMlUnderOver::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const std::string w = base->GenerateWolframAlpha(params);
  const under_over_row* row = find_row(templateId, lineCode);
  const char* construct = row != nullptr ? row->construct : variable_construct_name(lineCode);
  if (templateId == template_under || templateId == template_over) return NotConverted(*params->context, construct);
  if (templateId != template_underarrow && templateId != template_overarrow) return {};
  std::string script;
  if (row != nullptr && row->wolfram != nullptr) {
    script = row->wolfram;
  } else {
    NotConverted(*params->context, construct);
  }
  return (templateId == template_underarrow ? "UnderScript[" : "OverScript[") + TrimBlanks(w) + "," + script + "]";
}

std::string CMlUnderOver::GenerateMathSpeech(const SpeechExportParams* params) {
  const std::string b = base->GenerateMathSpeech(params);
  if (!is_under(templateId) && !is_over(templateId)) return {};
  const under_over_row* row = find_row(templateId, lineCode);
  if (row == nullptr) return NotConverted(*params->context, variable_construct_name(lineCode));
  if (row->speech == nullptr) return NotConverted(*params->context, row->construct);
  const std::string s = PadSpeechWords(row->speech, params, 0);
  const bool over = is_over(templateId);
  return PadSpeechWords(over ? "overscript" : "underscript", params, 2) + b +
         PadSpeechWords(over ? "over" : "under", params, 3) + s +
         EndClause(over ? "end overscript" : "end underscript", params);
}
