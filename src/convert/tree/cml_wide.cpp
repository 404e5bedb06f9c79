/*
 * Writes a wide accent over its content to the same six targets as the other template nodes. The
 * four text writers for LaTeX, AsciiMath, Wolfram and speech share one table keyed by symbol id:
 * they write the content, look up the accent's row and join the two. Where the row has no text for
 * the target, the content goes out alone with the construct's name passed along. MathML and the
 * own text format do not use the table and work from the symbol id itself.
 */
#include "convert/tree/cml_wide.h"

#include <memory>

#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "convert/tree/cml_xml_document.h"
#include "model/settings/symbol_ids.h"

namespace {

// The writers' texts of each wide accent; null where a target has no notation
// for it.
struct wide_form {
  int symbol;
  // Passed to the content-only writers when the target's text is null, so it has to be set in
  // every row.
  const char* construct;
  const char* latex;
  const char* asciimath;
  const char* wolfram;  // script of OverScript
  const char* speech;   // decoration word of an overscript
};

// Both tilde symbols share the same texts. The triangle has a LaTeX form only: \stackrel takes two
// arguments, the single token \bigtriangleup and then the wrapped content, so {x} gives
// \stackrel\bigtriangleup{x}.
constexpr wide_form wide_forms[] = {
    {symbol_tilde, "wide tilde", "\\widetilde", "tilde", "\\[Tilde]", "tilda"},
    {symbol_widetilde, "wide tilde", "\\widetilde", "tilde", "\\[Tilde]", "tilda"},
    {symbol_widehat, "wide hat", "\\widehat", "hat", "^", "hat"},
    {symbol_widetriangle, "wide triangle", "\\stackrel\\bigtriangleup", nullptr, nullptr, nullptr},
};

// Returned for a symbol outside the table. Its null texts send each of the four text writers down
// the content-only path.
constexpr wide_form unknown_form{-1, "wide accent", nullptr, nullptr, nullptr, nullptr};

// Falls back to unknown_form, so callers always get a valid row and need to check only the text
// they want.
const wide_form& find_form(int symbol) {
  for (const wide_form& form : wide_forms) {
    if (form.symbol == symbol) return form;
  }
  return unknown_form;
}

}  // namespace

CMlWide::CMlWide(int symbol) : wideSymbol(symbol) { box = AppendChild(std::make_unique<CMlBox>()); }

// Builds mover(content, mstyle(mo)). The content must go in first, since mover takes its first
// child as the base. If the content fails, the mover already appended stays in the document.
bool CMlWide::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                             const MathMLExportParams* params) {
  const std::string accent = symbol_to_entity(wideSymbol, params->entity);
  const CMlXMLElement over = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), "mover");
  if (!box->GenerateMathML(doc, over, false, true, params)) return false;
  const CMlXMLElement style = AppendElement(doc, over, "mstyle");
  // Sets the named space thickmathspace for this mstyle only. The lspace and rspace of the mo
  // below refer to it by name, so they depend on the mo staying inside this element.
  style.SetAttribute("thickmathspace", "100%");
  const CMlXMLElement mo = AppendElement(doc, style, "mo");
  mo.SetAttribute("accent", "true");
  mo.SetAttribute("lspace", "thickmathspace");
  mo.SetAttribute("rspace", "thickmathspace");
  AppendCharacter(accent, doc, mo);
  return true;
}

// The template number is always 53, and the accent is told apart by the symbol id at the end: for
// 463 the text closes with \VS, the style and (463)}.
void CMlWide::AppendQjf(std::string& out, const ImportParams* params) {
  AppendQjfTemplateHead(out, params, 53);
  out += "){";
  box->AppendQjf(out, params);
  out += "\\VS";
  AppendQjfStyle(out, params, 1, true);
  out += '(';
  AppendDecimal(out, wideSymbol);
  out += ")}";
}

std::string CMlWide::GenerateLatex(const LatexExportParams* params) {
  const std::string content = WrapLatexArgument(box->GenerateLatex(params), 1);
  const wide_form& form = find_form(wideSymbol);
  // The null test must come before the concatenation, because adding a null character pointer to a
  // string is undefined. The other text writers test their own column for the same reason.
  if (form.latex == nullptr) return ContentOnlyLatex(form.construct, content, params);
  return ApplyLatexStyle(form.latex + content, params);
}

std::string CMlWide::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const std::string content = AsciiMathGroup(box->GenerateAsciiMath(params));
  const wide_form& form = find_form(wideSymbol);
  if (form.asciimath == nullptr) return ContentOnly(*params->context, form.construct, content);
  return form.asciimath + content;
}

// The content loses its outer parentheses and blanks only inside OverScript, where the brackets
// already delimit it: x under a hat gives OverScript[x,^]. Without a script it is passed on as it
// came.
std::string CMlWide::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const std::string content = box->GenerateWolframAlpha(params);
  const wide_form& form = find_form(wideSymbol);
  if (form.wolfram == nullptr) return ContentOnly(*params->context, form.construct, content);
  return "OverScript[" + StripParensAndTrim(content) + "," + form.wolfram + "]";
}

// Speaks the content before the accent, in the order "overscript", content, "over", accent word,
// "end overscript".
std::string CMlWide::GenerateMathSpeech(const SpeechExportParams* params) {
  const std::string content = box->GenerateMathSpeech(params);
  const wide_form& form = find_form(wideSymbol);
  if (form.speech == nullptr) return ContentOnly(*params->context, form.construct, content);
  return PadSpeechWords("overscript", params, 2) + content + PadSpeechWords("over", params, 3) +
         PadSpeechWords(form.speech, params, 0) + EndClause("end overscript", params);
}
