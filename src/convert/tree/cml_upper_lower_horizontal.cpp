/*
 * Writes a body with a horizontal brace and a label beyond the brace to MathML, the own text
 * format, LaTeX, AsciiMath, Wolfram and speech. Each writer first has the body and label boxes
 * write themselves, then joins the results. The label's side follows templateId throughout. The
 * AsciiMath, Wolfram and speech writers take the brace's side from braceCode instead and leave
 * drawing the brace to the shared under/over writers, adding just the label themselves.
 */
#include "convert/tree/cml_upper_lower_horizontal.h"

#include <memory>

#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_under_over.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

// The boxes are handed over to the child list, and body and label are plain pointers into it. The
// body is appended first, so it is the first child.
CMlUpperLowerHorizontal::CMlUpperLowerHorizontal(int id, int code) : templateId(id), braceCode(code) {
  body = AppendChild(std::make_unique<CMlBox>());
  label = AppendChild(std::make_unique<CMlBox>());
}

// Gives the name passed on when LaTeX has no notation for the brace. A brace whose own side
// disagrees with the template is named "under-over variable", for example stretchy_underbrace in
// the upper template. Codes other than these six get their name from variable_construct_name.
const char* CMlUpperLowerHorizontal::ConstructName() const {
  const bool over = templateId == template_upper_horizontal;
  switch (braceCode) {
    case stretchy_overbrace: return over ? "horizontal over brace" : "under-over variable";
    case stretchy_underbrace: return over ? "under-over variable" : "horizontal upder brace";
    case stretchy_overbracket: return over ? "horizontal over bracket" : "under-over variable";
    case stretchy_underbracket: return over ? "under-over variable" : "horizontal under bracket";
    case stretchy_overparen: return over ? "horizontal over parentheses" : "under-over variable";
    case stretchy_underparen: return over ? "under-over variable" : "horizontal under parentheses";
    default: break;
  }
  return variable_construct_name(braceCode);
}

// Builds two nested elements of the same kind: the inner one holds the body and the brace, the
// outer one holds that pair and the label. For the upper template this is mover(mover(body,
// brace), label). The wrapInRow argument is not used.
bool CMlUpperLowerHorizontal::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup,
                                             bool, const MathMLExportParams* params) {
  const std::string brace = stretchy_to_entity(braceCode, params->entity);
  // "?" stands for a code without a character. The test comes before the first AppendElement, so
  // this error leaves the parent without a half-built element.
  if (brace == "?") {
    return ReportConverterError(*params->context, cml_error_illegal_qjf, "CMlUpperLowerHorizontal::GenerateMathML");
  }
  const char* layout = templateId == template_upper_horizontal ? "mover" : "munder";
  const CMlXMLElement outer = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), layout);
  const CMlXMLElement inner = AppendElement(doc, outer, layout);
  // The children's order carries meaning: mover and munder take the first child as the base and
  // the second as the script. So the body goes in before the brace, and the inner element before
  // the label. When the body or the label fails, the elements appended so far stay in the
  // document.
  if (!body->GenerateMathML(doc, inner, false, true, params)) return false;
  const CMlXMLElement mo = AppendElement(doc, inner, "mo");
  mo.SetAttribute("stretchy", "true");
  AppendCharacter(brace, doc, mo);
  return label->GenerateMathML(doc, outer, false, true, params);
}

// Writes the template head, then the body and the label in that order, then the brace code in
// decimal. With braceCode 16 the text ends in \V, the style and (16)}.
void CMlUpperLowerHorizontal::AppendQjf(std::string& out, const ImportParams* params) {
  AppendQjfTemplateHead(out, params, templateId);
  out += "){";
  body->AppendQjf(out, params);
  label->AppendQjf(out, params);
  out += "\\V";
  AppendQjfStyle(out, params, 1, true);
  out += '(';
  AppendDecimal(out, braceCode);
  out += ")}";
}

// Only an overbrace in the upper template and an underbrace in any other template have a LaTeX
// command here. All other pairs, an underbrace in the upper template among them, keep the label
// but lose the brace.
std::string CMlUpperLowerHorizontal::GenerateLatex(const LatexExportParams* params) {
  const std::string b = WrapLatexArgument(body->GenerateLatex(params), 1);
  const std::string l = WrapLatexArgument(label->GenerateLatex(params), 1);
  const bool latex = params->IsLatexVariant();
  // With the body {x} and the label {n}, the LaTeX variant gives
  // \mathop{\overbrace{x}}\limits^{n}, and the other form gives \overset{n}{\overbrace{x}}. TeX
  // accepts \limits only after an operator, hence the \mathop, and it sets the label above the
  // brace instead of beside it.
  if (templateId == template_upper_horizontal && braceCode == stretchy_overbrace) {
    return ApplyLatexStyle(latex ? "\\mathop{\\overbrace" + b + "}\\limits^" + l : "\\overset" + l + "{\\overbrace" + b + "}",
                           params);
  }
  if (templateId != template_upper_horizontal && braceCode == stretchy_underbrace) {
    return ApplyLatexStyle(
        latex ? "\\mathop{\\underbrace" + b + "}\\limits_" + l : "\\underset" + l + "{\\underbrace" + b + "}", params);
  }
  // A brace LaTeX cannot draw leaves its body with the label over or under it.
  const std::string labelled = templateId == template_upper_horizontal
                                   ? (latex ? "\\mathop" + b + "\\limits^" + l : "\\overset" + l + b)
                                   : (latex ? "\\mathop" + b + "\\limits_" + l : "\\underset" + l + b);
  return ContentOnlyLatex(ConstructName(), labelled, params);
}

// Decided by the brace code alone, whatever the template. A code that is none of these three
// counts as under.
bool CMlUpperLowerHorizontal::BraceIsOver() const {
  return braceCode == stretchy_overbrace || braceCode == stretchy_overbracket || braceCode == stretchy_overparen;
}

// Turns the brace's side into the template id that the shared under/over writers expect. Because
// templateId plays no part, an underbrace in the upper template is written under the body while
// its label still goes over it.
int CMlUpperLowerHorizontal::BraceTemplate() const { return BraceIsOver() ? template_over : template_under; }

// The body with its brace as the under/over template writes it, then the label
// over or under that.
std::string CMlUpperLowerHorizontal::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const std::string braced =
      under_over_asciimath(*params->context, BraceTemplate(), braceCode, body->GenerateAsciiMath(params));
  const std::string l = label->GenerateAsciiMath(params);
  // A blank label would leave an empty argument, so the braced body is returned alone.
  if (TrimBlanks(l).empty()) return braced;
  if (templateId == template_upper_horizontal) return "stackrel" + AsciiMathGroup(l) + AsciiMathGroup(braced);
  return "underset" + AsciiMathGroup(l) + AsciiMathGroup(braced);
}

// Both parts are trimmed because they stand between brackets and a comma: a braced body B with the
// label n gives OverScript[B,n] in the upper template and UnderScript[B,n] in any other.
std::string CMlUpperLowerHorizontal::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const std::string braced =
      under_over_wolfram(*params->context, BraceTemplate(), braceCode, body->GenerateWolframAlpha(params));
  const std::string l = TrimBlanks(label->GenerateWolframAlpha(params));
  if (l.empty()) return braced;
  return (templateId == template_upper_horizontal ? "OverScript[" : "UnderScript[") + TrimBlanks(braced) + "," + l +
         "]";
}

// The braced body is spoken first and the label after "over" or "under". The closing clause tells
// the listener where the label ends, and a blank label drops the whole frame.
std::string CMlUpperLowerHorizontal::GenerateMathSpeech(const SpeechExportParams* params) {
  const std::string braced = under_over_speech(BraceTemplate(), braceCode, body->GenerateMathSpeech(params), params);
  const std::string l = label->GenerateMathSpeech(params);
  if (TrimBlanks(l).empty()) return braced;
  const bool over = templateId == template_upper_horizontal;
  return PadSpeechWords(over ? "overscript" : "underscript", params, 2) + braced +
         PadSpeechWords(over ? "over" : "under", params, 3) + l +
         EndClause(over ? "end overscript" : "end underscript", params);
}
