/*
 * Supplies the default behaviour of conversion nodes and the text helpers their writers share. A
 * node that does not override a writer adds nothing to that target and does not fail the
 * conversion. Styles are resolved by walking up the parent links to an explicit style, and
 * constructs a target cannot show are reported through the conversion context while the text goes
 * on.
 */
#include "convert/tree/cml_base.h"

#include "convert/tree/cml_report.h"
#include "convert/tree/cml_template.h"
#include "convert/tree/cml_xml_document.h"

bool CMlBase::GenerateMathML(CMlXMLDocument&, const CMlXMLElement&, bool, bool, const MathMLExportParams*) {
  // Success, not failure: callers such as the accent writer stop as soon as a child returns false.
  return true;
}

std::string CMlBase::GenerateQjf(const ImportParams* params) {
  // Room for the content of most formulas, so that the text does not regrow on its way there.
  constexpr std::size_t content_room = 512;
  std::string out;
  out.reserve(content_room);
  // Node classes override AppendQjf, so that children append to the same text and no partial
  // strings are joined.
  AppendQjf(out, params);
  return out;
}

void CMlBase::AppendQjf(std::string&, const ImportParams*) {}

void CMlBase::PropagateScriptLevel(int& level, const double& scriptSize, const std::string& scriptSizeUnit,
                                   const double& scriptScriptSize, const std::string& scriptScriptSizeUnit) {
  // A node without an explicit style has no size of its own and inherits it.
  if (level == 1 || !attribute.explicitStyle || attribute.size != -1) return;
  if (level == 2) {
    attribute.size = scriptSize;
    attribute.sizeUnit = scriptSizeUnit;
  } else {
    attribute.size = scriptScriptSize;
    attribute.sizeUnit = scriptScriptSizeUnit;
  }
}

std::string CMlBase::GenerateLatex(const LatexExportParams*) { return {}; }

std::string CMlBase::GenerateAsciiMath(const AsciiMathExportParams*) { return {}; }

std::string CMlBase::GenerateWolframAlpha(const AsciiMathExportParams*) { return {}; }

std::string CMlBase::GenerateMathSpeech(const SpeechExportParams*) { return {}; }

void CMlBase::SetColor(int rgb, int colorId, bool apply) {
  if (!apply) return;
  attribute.color = rgb;
  attribute.colorId = colorId;
  // Without this mark the colour would have no effect on comparisons: CompareWithInherited returns
  // early for such a node and its descendants skip it when they look for a style.
  attribute.explicitStyle = true;
}

void CMlBase::NormalizeStyle() {
  // Unset bits match any style in IsSameStyle; after this step they count as 0 and are compared
  // exactly.
  if (attribute.styleBits == -1) attribute.styleBits = 0;
}

std::string CMlBase::GenerateMathSpeechChar(const SpeechExportParams* params, int& charClass) {
  charClass = 0;
  return GenerateMathSpeech(params);
}

const CMlAttribute& CMlBase::GetInheritedAttribute() const {
  // The search starts at the parent, so a node's own style is not part of the result. The
  // reference points into the ancestor and lives only as long as it.
  for (const CMlTemplate* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
    if (ancestor->attribute.explicitStyle) return ancestor->attribute;
  }
  // The readers give the root an explicit style; a detached node compares with itself.
  return attribute;
}

void CMlBase::CompareWithInherited(bool& colorDiffers, bool& sizeDiffers, bool& variantDiffers,
                                   bool withStyleIndex) const {
  // Cleared before the early return, so callers get defined values for a node without an explicit
  // style too.
  colorDiffers = sizeDiffers = variantDiffers = false;
  if (!attribute.explicitStyle) return;
  const CMlAttribute& inherited = GetInheritedAttribute();
  colorDiffers = attribute.color != inherited.color;
  // An unset size does not differ by itself, but its unit is still compared. Size 10 under an
  // inherited 12 differs; -1 with the same unit does not.
  sizeDiffers = (attribute.size != -1 && attribute.size != inherited.size) || attribute.sizeUnit != inherited.sizeUnit;
  variantDiffers = attribute.styleBits != inherited.styleBits ||
                   (withStyleIndex && attribute.styleIndex != inherited.styleIndex);
}

std::string CMlBase::Parenthesize(const std::string& text) {
  // Counts bytes: "x" stays "x" and "xy" becomes "(xy)", but a single character of several bytes
  // gets parentheses as well.
  if (text.size() < 2) return text;
  return "(" + text + ")";
}

std::string CMlBase::TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of blanks alone must stop here, as substr throws when it starts at npos. For "  a b " the
  // first and last positions are 2 and 4, which gives the three characters "a b".
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string CMlBase::StripParensAndTrim(const std::string& text) {
  if (text.size() > 1 && text.front() == '(' && text.back() == ')') {
    return TrimBlanks(text.substr(1, text.size() - 2));
  }
  return TrimBlanks(text);
}

std::string CMlBase::GetSpeechSeparator(const SpeechExportParams* params) {
  return params->dashBetween == 1 ? "-" : " ";
}

std::string CMlBase::PadSpeechWords(const std::string& text, const SpeechExportParams* params, int blankSides) {
  std::string result = text;
  // Dashes are set before the outer blanks are added, so those stay blanks: "double prime" with
  // side 1 becomes " double-prime".
  if (params->dashBetween == 1) {
    for (char& c : result) {
      if (c == ' ') c = '-';
    }
  }
  if (blankSides == 1 || blankSides == 3) result.insert(result.begin(), ' ');
  if (blankSides == 2 || blankSides == 3) result.push_back(' ');
  return result;
}

std::string CMlBase::EndClause(const std::string& words, const SpeechExportParams* params) {
  return params->allEndClause == 1 ? PadSpeechWords(words, params, 1) : ",";
}

std::string CMlBase::NotConverted(CMlConversionContext& context, std::string_view construct) {
  AddConverterWarning(context, "The Equation was not converted", construct);
  return {};
}

std::string CMlBase::ContentOnly(CMlConversionContext& context, std::string_view construct, std::string content) {
  AddConverterWarning(context, "The Equation was written without its notation", construct);
  return content;
}

std::string CMlBase::AsciiMathGroup(const std::string& text) {
  // Parenthesize would leave an empty text empty, and a command written before it would then take
  // whatever follows as its argument.
  if (TrimBlanks(text).empty()) return "()";
  return Parenthesize(text);
}

std::string CMlBase::NotConvertedLatex(std::string_view construct, const LatexExportParams* params) {
  AddConverterWarning(*params->context, "The Equation was not converted", construct);
  // The warning is recorded in either case; only the comment in the output depends on the setting.
  // Callers can put the result in front of the content without a test.
  if (params->warningComment != 1) return {};
  return FormatLatexComment("The Equation was not converted", construct, params->Newline());
}

std::string CMlBase::ContentOnlyLatex(std::string_view construct, const std::string& content,
                                      const LatexExportParams* params) const {
  return NotConvertedLatex(construct, params) + ApplyLatexStyle(content, params);
}

CMlXMLElement CMlBase::AppendElement(CMlXMLDocument& doc, const CMlXMLElement& parent, std::string_view name) {
  return CMlXMLElement(parent.AppendChild(doc.CreateElement(name)));
}
