/*
 * Writes one big operator, with its operand and limits, to each export format and back to the own
 * text. The layout derived from the template id decides which limit boxes are read and where they
 * stand. The text writers take the operator's text from the table here or from the symbol
 * dictionary, then mostly leave the joining to the shared limits helpers; the Wolfram Alpha writer
 * builds its range itself. MathML is built as elements instead, and there a failing child ends the
 * writing with false.
 */
#include "convert/tree/cml_sum.h"

#include <memory>

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_symbol.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "convert/tree/cml_xml_document.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/template_ids.h"

namespace {

// The operator texts of each writer; "" takes the symbol dictionary's text. AsciiMath has no co-product
// and writes the nearest operator, the product, with a warning.
struct OperatorWords {
  int id;
  // GenerateLatex takes this text as it stands, without falling back to the dictionary, so each
  // row needs a non-empty one.
  const char* latex;
  // Here nullptr differs from "": it makes GenerateAsciiMath write the product in its place.
  const char* asciimath;
  const char* wolfram;
  const char* speech;
};

constexpr OperatorWords operator_words[] = {
    {symbol_bigcap, "\\bigcap", "bigcap", "intersect", "intersection"},
    {symbol_bigcup, "\\bigcup", "bigcup", "union", "union"},
    {87, "\\bigodot", "", "\\[CircleDot]", ""},
    {88, "\\bigoplus", "", "\\[CirclePlus]", ""},
    {89, "\\bigotimes", "", "\\[CircleTimes]", ""},
    {90, "\\bigsqcup", "", "\\[SquareUnion]", ""},
    {94, "\\biguplus", "", "\\[UnionPlus]", ""},
    {95, "\\bigvee", "", "\\[Or]", ""},
    {96, "\\bigwedge", "", "\\[And]", ""},
    {symbol_coprod, "\\coprod", nullptr, "\\[Coproduct]", "coproduct"},
    {symbol_prod, "\\prod", "prod", "prod", "product"},
    {symbol_sum, "\\sum", "sum", "sum", "sum"},
};

// Gives nullptr for an operator without a row; the writers then turn to the symbol dictionary.
const OperatorWords* find_words(int id) {
  for (const OperatorWords& row : operator_words) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

}  // namespace

// All three boxes exist for every template, so the writers use them without a null check; the
// layout, not a null pointer, tells that a limit is absent.
CMlSum::CMlSum(int id, int symbol) : templateId(id), operatorSymbol(symbol) {
  operand = AppendChild(std::make_unique<CMlBox>());
  upperLimit = AppendChild(std::make_unique<CMlBox>());
  lowerLimit = AppendChild(std::make_unique<CMlBox>());
}

// A word of nullptr and an empty word are treated alike. For id 88 in speech the table has "", so
// the result is what symbol_to_speech gave.
std::string CMlSum::OperatorText(CMlConversionContext& context, const char* word,
                                 const std::string& dictionaryText) const {
  // The circled and square operators have no word of their own; their symbol stands for them.
  if (word != nullptr && *word != '\0') return word;
  // "?" is the lookups' mark for no value and must not reach the output as a question mark.
  if (dictionaryText != "?" && !dictionaryText.empty()) return dictionaryText;
  AddConverterWarningNumber(context, "The Equation was not converted", operatorSymbol);
  return {};
}

// The caller lets only the sum and the product through, so whatever is not the sum is a product.
// The operator comes first in the apply element, then its limits, then the operand.
bool CMlSum::WriteContentMarkup(CMlXMLDocument& doc, const CMlXMLElement& parent, const MathMLExportParams* params) {
  const CMlXMLElement apply = AppendElement(doc, parent, "apply");
  AppendElement(doc, apply, operatorSymbol == symbol_sum ? "sum" : "product");
  if (HasLower() && !lowerLimit->GenerateMathML(doc, AppendElement(doc, apply, "lowlimit"), true, false, params)) {
    return false;
  }
  if (HasUpper() && !upperLimit->GenerateMathML(doc, AppendElement(doc, apply, "uplimit"), true, false, params)) {
    return false;
  }
  if (Layout() == LimitsLayout::other) return true;
  return operand->GenerateMathML(doc, apply, true, true, params);
}

// Two switches share a name: params->contentMarkup selects the apply form, while the argument only
// goes on to OpenStyleElement.
bool CMlSum::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                            const MathMLExportParams* params) {
  // Content markup knows sums and products only; every other operator keeps its own symbol.
  if (params->contentMarkup != 0 && (operatorSymbol == symbol_sum || operatorSymbol == symbol_prod)) {
    return WriteContentMarkup(doc, parent, params);
  }
  // The name is looked up before anything is appended, so an unknown symbol leaves the document as
  // it was.
  const std::string name = symbol_to_entity(operatorSymbol, params->entity);
  if (name == "?") return ReportConverterError(*params->context, cml_error_illegal_qjf, "CMlSum::GenerateMathML");
  const CMlXMLElement row = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), "mrow");
  const char* layout = limits_mathml_element(Layout());
  if (layout == nullptr) return true;
  // The screen sets an operator with limits at display size, stacking them where the template puts them;
  // in inline math a browser would shrink it and move its limits beside it. A bare operator stays
  // bare, so that a reader still takes what follows it as its operand.
  CMlXMLElement holder = row;
  if (*layout != '\0') {
    const CMlXMLElement display = AppendElement(doc, row, "mstyle");
    display.SetAttribute("displaystyle", "true");
    holder = AppendElement(doc, display, layout);
  }
  // MathML tells base, lower and upper limit apart by position alone, so these three steps must
  // keep their order.
  AppendCharacter(name, doc, AppendElement(doc, holder, "mo"));
  if (HasLower() && !lowerLimit->GenerateMathML(doc, holder, false, true, params)) return false;
  if (HasUpper() && !upperLimit->GenerateMathML(doc, holder, false, true, params)) return false;
  // The operand goes into the row, not the holder: inside a limits element it would count as one
  // more limit.
  return operand->GenerateMathML(doc, row, false, true, params);
}

// The slots are operand, lower limit, upper limit and last the operator, which for id 88 ends the
// text with "(88,1)}" after its style. The limits stand in the reverse of the order in which the
// constructor appends them.
void CMlSum::AppendQjf(std::string& out, const ImportParams* params) {
  const bool newMac = params->platform == platform_mac && params->version >= 570;
  AppendQjfTemplateHead(out, params, templateId);
  out += newMac ? ",0){" : "){";
  operand->AppendQjf(out, params);
  // A template with a single limit has the lower one; the upper slot is written only for the two
  // templates that have both.
  if (templateId != template_op_box) lowerLimit->AppendQjf(out, params);
  if (templateId == template_op_sub_super_box || templateId == template_op_under_over_box) {
    upperLimit->AppendQjf(out, params);
  }
  out += "\\L";
  AppendQjfStyle(out, params, 1, false);
  out += '(';
  AppendDecimal(out, operatorSymbol);
  out += ",1)}";
}

void CMlSum::PropagateScriptLevel(int& level, const double& scriptSize, const std::string& scriptSizeUnit,
                                  const double& scriptScriptSize, const std::string& scriptScriptSizeUnit) {
  // Both limits have the same type, so swapping them here would still compile.
  propagate_limits_level(*operand, *upperLimit, *lowerLimit, level, scriptSize, scriptSizeUnit, scriptScriptSize,
                         scriptScriptSizeUnit);
}

std::string CMlSum::GenerateLatex(const LatexExportParams* params) {
  const std::string b = WrapLatexArgument(operand->GenerateLatex(params), 1);
  const OperatorWords* words = find_words(operatorSymbol);
  std::string s = words != nullptr ? words->latex : "";
  if (words == nullptr) {
    // Only receives the lookup's package mask; it is not used afterwards, so the warning names the
    // symbol without package advice.
    int packages = 0;
    s = OperatorText(*params->context, nullptr,
                     symbol_to_latex(operatorSymbol, static_cast<int>(params->packages), packages));
  }
  const std::string l = HasLower() ? WrapLatexArgument(lowerLimit->GenerateLatex(params), 1) : std::string();
  const std::string u = HasUpper() ? WrapLatexArgument(upperLimit->GenerateLatex(params), 1) : std::string();
  return ApplyLatexStyle(limits_latex(Layout(), s, l, u, b, params->IsLatexVariant()), params);
}

std::string CMlSum::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const std::string f = operand->GenerateAsciiMath(params);
  const OperatorWords* words = find_words(operatorSymbol);
  // Only a row holding nullptr counts here. An operator with no row also has no word, but goes
  // through OperatorText and its dictionary text.
  const bool coproduct = words != nullptr && words->asciimath == nullptr;
  // An operator without an AsciiMath name is written as its character.
  const std::string named = text_target_symbol(symbol_to_asciimath(operatorSymbol), operatorSymbol);
  const char* const word = words != nullptr ? words->asciimath : nullptr;
  const std::string e =
      coproduct ? ContentOnly(*params->context, "co-product", "prod") : OperatorText(*params->context, word, named);
  const std::string l = HasLower() ? lowerLimit->GenerateAsciiMath(params) : std::string();
  const std::string u = HasUpper() ? upperLimit->GenerateAsciiMath(params) : std::string();
  return limits_asciimath(Layout(), e, l, u, f);
}

std::string CMlSum::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const std::string f = operand->GenerateWolframAlpha(params);
  const OperatorWords* words = find_words(operatorSymbol);
  // Unlike AsciiMath, there is no fallback to the operator's character: without a Wolfram text the
  // operator is left empty with a warning.
  const std::string e = OperatorText(*params->context, words != nullptr ? words->wolfram : nullptr,
                                     symbol_to_wolfram(operatorSymbol));
  // Without limits the operator and operand are joined with no blank between them.
  if (Layout() == LimitsLayout::none) return e + f;
  if (Layout() == LimitsLayout::other) return e + f;
  // A one-sided range names only the bound it has.
  std::string text = e + " " + f + " from " + TrimBlanks(lowerLimit->GenerateWolframAlpha(params));
  // Limits set beside the operator get their upper bound in parentheses, those set above it do
  // not. Trimming matters because CMlSymbol pads its text with blanks, which would double the one
  // after "to".
  if (templateId == template_op_sub_super_box) {
    text += " to " + TrimBlanks(Parenthesize(upperLimit->GenerateWolframAlpha(params)));
  }
  if (templateId == template_op_under_over_box) text += " to " + TrimBlanks(upperLimit->GenerateWolframAlpha(params));
  return text;
}

std::string CMlSum::GenerateMathSpeech(const SpeechExportParams* params) {
  const std::string o = operand->GenerateMathSpeech(params);
  const OperatorWords* words = find_words(operatorSymbol);
  // The dictionary gives "?" only for an id it has no row for; a row without speech is spoken as
  // "symbol of" and its name, joined by the separator.
  const std::string k = OperatorText(*params->context, words != nullptr ? words->speech : nullptr,
                                     symbol_to_speech(operatorSymbol, GetSpeechSeparator(params)));
  const std::string l = HasLower() ? lowerLimit->GenerateMathSpeech(params) : std::string();
  const std::string u = HasUpper() ? upperLimit->GenerateMathSpeech(params) : std::string();
  return limits_speech(Layout(), k, l, u, o, params);
}
