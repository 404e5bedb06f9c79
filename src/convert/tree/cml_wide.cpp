#include "convert/tree/cml_wide.h"

#include <memory>

#include "convert/tree/cml_symbol_lookups.h"
#include "convert/tree/cml_xml_document.h"
#include "model/settings/symbol_ids.h"

namespace {

// The construct named in warnings; null for a symbol the writers do not know.
const char* construct_of(int wideSymbol) {
  if (wideSymbol == symbol_widehat) return "wide hat";
  if (wideSymbol == symbol_widetriangle) return "wide triangle";
  return nullptr;
}

// The text targets cannot show a wide accent; the content is not written.
std::string not_shown(CMlConversionContext& context, int wideSymbol) {
  const char* construct = construct_of(wideSymbol);
  return construct == nullptr ? std::string() : CMlBase::NotConverted(context, construct);
}

}  // namespace

CMlWide::CMlWide(int symbol) : wideSymbol(symbol) { box = AppendChild(std::make_unique<CMlBox>()); }

bool CMlWide::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                             const MathMLExportParams* params) {
  const std::string accent = symbol_to_entity(wideSymbol, params->entity);
  const CMlXMLElement over = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), "mover");
  if (!box->GenerateMathML(doc, over, false, true, params)) return false;
  const CMlXMLElement style = AppendElement(doc, over, "mstyle");
  style.SetAttribute("thickmathspace", "100%");
  const CMlXMLElement mo = AppendElement(doc, style, "mo");
  mo.SetAttribute("accent", "true");
  mo.SetAttribute("lspace", "thickmathspace");
  mo.SetAttribute("rspace", "thickmathspace");
  AppendCharacter(accent, doc, mo);
  return true;
}

std::string CMlWide::GenerateQjf(const ImportParams* params) {
  return "\\T" + GenerateQjfTemplateStyle(params) + "(53){" + box->GenerateQjf(params) + "\\VS" +
         GenerateQjfStyle(params, 1, true) + "(" + std::to_string(wideSymbol) + ")}";
}

std::string CMlWide::GenerateLatex(const LatexExportParams* params) {
  const std::string content = WrapLatexArgument(box->GenerateLatex(params), 1);
  std::string text;
  if (wideSymbol == symbol_widehat) text = "\\widehat" + content;
  if (wideSymbol == symbol_widetriangle) text = "\\stackrel\\bigtriangleup" + content;
  return ApplyLatexStyle(text, params);
}

std::string CMlWide::GenerateAsciiMath(const AsciiMathExportParams* params) {
  return not_shown(*params->context, wideSymbol);
}

std::string CMlWide::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  return not_shown(*params->context, wideSymbol);
}

std::string CMlWide::GenerateMathSpeech(const SpeechExportParams* params) {
  return not_shown(*params->context, wideSymbol);
}
