#include "convert/tree/cml_symbol.h"

#include "convert/tree/cml_character.h"
#include "convert/tree/cml_conversion_context.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_math_style.h"
#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_symbol_dictionary.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "convert/tree/cml_unicode_classes.h"
#include "convert/tree/cml_xml_document.h"
#include "model/settings/symbol_greek.h"
#include "platform/codepage.h"

namespace {

// The token (or "ci") of a leaf that writes one named character; a name of "?" becomes a question mark and
// a warning.
void write_leaf_mathml(const CMlBase& leaf, std::string name, const char* token, const char* message, int number,
                       int mathStyle, CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup,
                       const MathMLExportParams* params) {
  if (name == "?") {
    name = "#x003F";
    if (params->warningComment == 1) CMlBase::AppendWarningComment(message, number, doc, parent);
    AddConverterWarningNumber(*params->context, message, number);
  }
  const CMlXMLElement target = open_math_style_target(mathStyle, contentMarkup, doc, parent);
  CMlXMLElement element(target.AppendChild(doc.CreateElement(contentMarkup ? "ci" : token)));
  bool colorDiffers = false;
  bool sizeDiffers = false;
  bool variantDiffers = false;
  leaf.CompareWithInherited(colorDiffers, sizeDiffers, variantDiffers, false);
  if (contentMarkup && (colorDiffers || sizeDiffers || variantDiffers)) {
    element = CMlXMLElement(element.AppendChild(doc.CreateElement("mi")));
  }
  const CMlAttribute& own = leaf.attribute;
  if (variantDiffers && !leaf.GetVariantText().empty()) element.SetAttribute("mathvariant", leaf.GetVariantText());
  // Only a size of the leaf's own: an unset size would be written as a negative one.
  if (sizeDiffers && own.size > 0 && own.sizeUnit != "%") element.SetAttribute("mathsize", leaf.GetSizeText());
  if (colorDiffers && own.color != 0) element.SetAttribute("mathcolor", leaf.GetColorText());
  CMlBase::AppendCharacter(name, doc, element);
}

std::string not_converted_latex(const char* message, int number, std::uint32_t mask,
                                const LatexExportParams* params) {
  std::string detail = std::to_string(number);
  if (params->IsLatexVariant()) detail += CMlBase::GetPackageAdvice(mask);
  AddConverterWarning(*params->context, message, detail);
  if (params->warningComment != 1) return {};
  return CMlBase::FormatLatexComment(message, detail, params->Newline());
}

std::string converted_latex(const CMlBase& leaf, const std::string& text, const LatexExportParams* params) {
  const bool bare = text.starts_with('\\') || CMlBase::IsLatexOperatorText(text);
  return leaf.ApplyLatexStyle(bare ? text : CMlBase::WrapLatexArgument(text, 1), params);
}

constexpr const char* symbol_not_converted = "The Symbol was not converted";
constexpr const char* unicode_not_converted = "The Unicode was not converted";

// A code point that is a character: not a control, surrogate or non-character.
bool is_character(int code) {
  return code >= 0x20 && code <= 0x10FFFF && !(code >= 0x7F && code < 0xA0) && !(code >= 0xD800 && code < 0xE000) &&
         !(code >= 0xFDD0 && code < 0xFDF0) && (code & 0xFFFE) != 0xFFFE;
}

// A character that stands for itself in text: no private-use code and no combining mark, which would
// join the character before it.
bool is_standalone_character(int code) {
  return is_character(code) && !(code >= 0xE000 && code < 0xF900) && code < 0xF0000 &&
         !(code >= 0x0300 && code < 0x0370) && !(code >= 0x20D0 && code < 0x2100) && !(code >= 0xFE20 && code < 0xFE30);
}

// A character in the UTF-8 that the text targets write; "?" for one that does not stand for itself.
std::string standalone_character(int code) {
  if (!is_standalone_character(code)) return "?";
  std::string text;
  platform::append_utf8(text, static_cast<char32_t>(code));
  return text;
}

// The character of a symbol's first row; "?" when it has none that stands for itself.
std::string symbol_character(int symbolId) {
  for (const cml_symbol_row& row : symbol_dictionary()) {
    if (row.id == symbolId) return standalone_character(row.code_point);
  }
  return "?";
}

// A symbol's text between blanks; a symbol without text leaves the blanks and a warning.
std::string spaced_symbol_text(CMlConversionContext& context, std::string text, int symbolId) {
  if (text == "?") {
    AddConverterWarning(context, symbol_not_converted, std::to_string(symbolId));
    text.clear();
  }
  return " " + text + " ";
}

}  // namespace

std::string text_target_symbol(std::string text, int symbolId) {
  if (text == "?") text = operator_symbol_text(symbolId);
  if (text == "?") text = symbol_character(symbolId);
  return text;
}

CMlSymbol::CMlSymbol(int id, int style) : symbolId(id), mathStyle(style) { kind = cml_kind_symbol; }

bool CMlSymbol::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                               const MathMLExportParams* params) {
  const bool greek = is_lower_greek_symbol(symbolId) || is_upper_greek_symbol(symbolId);
  write_leaf_mathml(*this, symbol_to_entity(symbolId, params->entity), greek ? "mi" : "mo",
                    "The Symbol is not supported. Converted to '?'", symbolId, mathStyle, doc, parent,
                    contentMarkup, params);
  return true;
}

void CMlSymbol::AppendQjf(std::string& out, const ImportParams* params) {
  const CMlConversionContext& context = *params->context;
  if (symbolId > context.targetMaxSymbolId) {
    // The mark is a style of the leaf's own, also where the leaf inherited its style.
    attribute.explicitStyle = true;
    attribute.color = context.markColor;
    if (context.preference != nullptr) {
      attribute.colorId = context.preference->AddColor(context.markColor, params->platform);
    }
    out += "\\C";
    AppendQjfStyle(out, params, 0, true);
    out += "(?)";
    return;
  }
  out += "\\S";
  AppendQjfStyle(out, params, 0, true);
  out += '(';
  AppendDecimal(out, symbolId);
  out += ')';
}

std::string CMlSymbol::GenerateLatex(const LatexExportParams* params) {
  int mask = 0;
  std::string text = symbol_to_latex(symbolId, static_cast<int>(params->packages), mask);
  if (text == "?") text = operator_symbol_text(symbolId);
  if (text != "?" && params->variant == latex_variant_wiki && is_text_mode_latex(text)) text = "?";
  if (text == "?") return not_converted_latex(symbol_not_converted, symbolId, static_cast<std::uint32_t>(mask), params);
  return converted_latex(*this, text, params);
}

std::string CMlSymbol::GenerateAsciiMath(const AsciiMathExportParams* params) {
  return spaced_symbol_text(*params->context, text_target_symbol(symbol_to_asciimath(symbolId), symbolId), symbolId);
}

std::string CMlSymbol::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  return spaced_symbol_text(*params->context, text_target_symbol(symbol_to_wolfram(symbolId), symbolId), symbolId);
}

std::string CMlSymbol::GenerateMathSpeech(const SpeechExportParams* params) {
  const std::string text = symbol_to_speech(symbolId, GetSpeechSeparator(params));
  if (text == "?") {
    AddConverterWarning(*params->context, symbol_not_converted, std::to_string(symbolId));
    return {};
  }
  return PadSpeechWords(text, params, 0);
}

CMlUnicode::CMlUnicode(int code, int style) : codePoint(code), mathStyle(style) {}

bool CMlUnicode::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                const MathMLExportParams* params) {
  // A character the dictionary does not name is written as itself.
  std::string name = codepage_char_to_entity(Code(), params->entity);
  const bool named = name != "?";
  if (!named && is_character(Code())) name = code_point_entity(static_cast<char32_t>(Code()));
  write_leaf_mathml(*this, name, UnicodeToken(),
                    "The Unicode is not supported. Converted to '?'", Code(), mathStyle, doc, parent,
                    contentMarkup, params);
  return true;
}

// The token of the character's Unicode class: a letter an identifier (text in the Text style), a decimal
// digit a number, any other character an operator.
const char* CMlUnicode::UnicodeToken() const {
  switch (unicode_class_of(Code())) {
    case unicode_letter: return attribute.explicitStyle && attribute.styleIndex == style_index_text ? "mtext" : "mi";
    case unicode_digit: return "mn";
    case unicode_other: break;
  }
  return "mo";
}

void CMlUnicode::AppendQjf(std::string& out, const ImportParams* params) {
  out += "\\u";
  AppendQjfStyle(out, params, 0, true);
  out += '(';
  AppendDecimal(out, codePoint);
  out += ')';
}

// Every mode writes the table's command where its packages allow it; the text-mode forms need AMS LaTeX's
// \text, which is advised with a form's packages where the form is not written. A character without a
// command is left out: pdflatex cannot set it in math.
std::string CMlUnicode::GenerateLatex(const LatexExportParams* params) {
  int mask = 0;
  std::string text = codepage_char_to_latex(Code(), static_cast<int>(params->packages), mask);
  if (text != "?" && params->variant == latex_variant_wiki && is_text_mode_latex(text)) text = "?";
  if (params->variant != latex_variant_ams && text.starts_with("\\text{")) text = "?";
  if (text == "?") {
    const bool hasForm = codepage_char_to_latex(Code(), -1, mask) != "?";
    if (hasForm && params->variant != latex_variant_ams) mask |= static_cast<int>(latex_package_ams);
    return not_converted_latex(unicode_not_converted, Code(), static_cast<std::uint32_t>(mask), params);
  }
  // The letters around a code-page character are written bare.
  return converted_latex(*this, EndsInControlWord(text) ? text + " " : text, params);
}

std::string CMlUnicode::GenerateAsciiMath(const AsciiMathExportParams* params) {
  std::string text = codepage_char_to_asciimath(Code());
  if (text == "?") text = standalone_character(Code());
  if (text == "?") {
    AddConverterWarning(*params->context, unicode_not_converted, std::to_string(Code()));
    return {};
  }
  return text;
}

std::string CMlUnicode::GenerateWolframAlpha(const AsciiMathExportParams* params) { return GenerateAsciiMath(params); }

std::string CMlUnicode::GenerateMathSpeech(const SpeechExportParams* params) {
  AsciiMathExportParams ascii;
  ascii.context = params->context;
  return GenerateAsciiMath(&ascii);
}
