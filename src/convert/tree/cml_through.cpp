/*
 * Writes content with a line drawn through it to each export format. The line is given as a line
 * kind or derived from a strike accent's variant in the constructor, and the writers then look
 * that kind up in one table of names, notations and LaTeX signs. A kind missing from the table
 * leaves the plain content, except that MathML writes nothing and QJF still puts the number out.
 * The same table serves to recognise the LaTeX overlay when it is read back.
 */
#include "convert/tree/cml_through.h"

#include <memory>

#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/stretchy_codes.h"

namespace {

struct line_form {
  int lineKind;
  const char* construct;
  const char* notation;
  const char* latexSigns;  // rows of \\ooalign, each a sign centred over the content
};

// The LaTeX signs are used in both directions: GenerateLatex writes them and LineKindOfLatexSigns
// compares them character by character. A changed sign string therefore also changes which
// overlays are recognised.
constexpr line_form line_forms[] = {
    {21, "slash through equation", "updiagonalstrike", "\\hidewidth$/$\\hidewidth"},
    {22, "vertical through equation", "verticalstrike", "\\hidewidth$|$\\hidewidth"},
    {23, "horizontal through equation", "horizontalstrike", "\\hidewidth$-$\\hidewidth"},
    {24, "vertical double through equation", "verticalstrike", "\\hidewidth$\\|$\\hidewidth"},
    {25, "horizontal double through equation", "horizontalstrike", "\\hidewidth$=$\\hidewidth"},
    {36, "backslash through equation", "downdiagonalstrike", "\\hidewidth$\\backslash$\\hidewidth"},
    {37, "cross through equation", "updiagonalstrike downdiagonalstrike",
     "\\hidewidth$/$\\hidewidth\\cr\\hidewidth$\\backslash$\\hidewidth"},
};

struct accent_line {
  int accentVariant;
  int lineKind;
};

// Accent variants and line kinds are numbered separately: variant 0 is line kind 21 and variant 17
// is line kind 36.
constexpr accent_line accent_lines[] = {
    {0, 21}, {1, 23}, {17, 36}, {18, 37}, {22, 25}, {23, 22}, {24, 24},
};

// null for a line kind outside the table, which every writer skips.
const line_form* find_form(int lineKind) {
  for (const line_form& form : line_forms) {
    if (form.lineKind == lineKind) return &form;
  }
  return nullptr;
}

}  // namespace

CMlThrough::CMlThrough(int line, int variant) : accentVariant(variant), lineKind(line) {
  // With line -1 and variant 1 the line kind becomes 23. With any other line the variant is only
  // remembered, and it still affects the LaTeX form.
  if (lineKind == -1) lineKind = LineKindOf(accentVariant);
  box = AppendChild(std::make_unique<CMlBox>());
}

int CMlThrough::LineKindOf(int variant) {
  for (const accent_line& row : accent_lines) {
    if (row.accentVariant == variant) return row.lineKind;
  }
  // A variant without a row is returned as the line kind itself, so 21 stays 21, and -1 stays -1,
  // which no writer finds in the table.
  return variant;
}

int CMlThrough::LineKindOfLatexSigns(std::string_view signs) {
  for (const line_form& form : line_forms) {
    // The whole string has to match; the cross, for example, is found only with both of its rows
    // and the \cr between them.
    if (signs == form.latexSigns) return form.lineKind;
  }
  return -1;
}

// A line kind outside the table writes nothing and is no failure.
bool CMlThrough::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                const MathMLExportParams* params) {
  const line_form* form = find_form(lineKind);
  if (form == nullptr) return true;
  const CMlXMLElement enclose = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), "menclose");
  enclose.SetAttribute("notation", form->notation);
  return box->GenerateMathML(doc, enclose, false, true, params);
}

void CMlThrough::AppendQjf(std::string& out, const ImportParams* params) {
  AppendQjfTemplateHead(out, params, 56);
  out += "){";
  box->AppendQjf(out, params);
  out += "\\V";
  AppendQjfStyle(out, params, 1, true);
  out += '(';
  AppendDecimal(out, lineKind);
  out += ")}";
}

std::string CMlThrough::GenerateLatex(const LatexExportParams* params) {
  const std::string content = WrapLatexArgument(box->GenerateLatex(params), 1);
  const line_form* form = find_form(lineKind);
  if (form == nullptr) return ApplyLatexStyle(content, params);
  // An accent variant of -1 means the line did not come from an accent.
  const bool fromAccent = accentVariant != -1;
  const bool latex = params->IsLatexVariant();
  // MediaWiki has no overlay, but its slash set back over the content draws the slash through.
  if (lineKind == stretchy_slash && (fromAccent || !latex)) {
    return ApplyLatexStyle((latex ? "\\rlap{/}" : "\\diagup\\!\\!\\!\\!") + content, params);
  }
  if (fromAccent && lineKind == stretchy_horizontal_line) {
    // \rlap takes no width, so the content starts at the same place as the line and is set over
    // it.
    return ApplyLatexStyle((latex ? "\\rlap{--}" : "{-}\\!\\!\\!") + content, params);
  }
  // MediaWiki has no overlay; LaTeX sets the line's sign over the content,
  // which needs no package.
  if (!latex) return ContentOnlyLatex(form->construct, content, params);
  // \ooalign sets its rows on top of each other in text mode, so the content and each sign carry
  // their own dollar signs. Line kind 23 over content c gives
  // "{\mbox{\ooalign{$c$\cr\hidewidth$-$\hidewidth\cr}}}". The \hidewidth on both sides keeps a
  // sign from widening the result.
  return ApplyLatexStyle("{\\mbox{\\ooalign{$" + content + "$\\cr" + form->latexSigns + "\\cr}}}", params);
}

std::string CMlThrough::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const std::string content = AsciiMathGroup(box->GenerateAsciiMath(params));
  const line_form* form = find_form(lineKind);
  if (form == nullptr) return content;
  // The grouped content is used so that cancel applies to all of it and not just to its first
  // symbol.
  if (lineKind == stretchy_slash) return "cancel" + content;
  return ContentOnly(*params->context, form->construct, content);
}

std::string CMlThrough::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const std::string content = box->GenerateWolframAlpha(params);
  const line_form* form = find_form(lineKind);
  return form == nullptr ? content : ContentOnly(*params->context, form->construct, content);
}

std::string CMlThrough::GenerateMathSpeech(const SpeechExportParams* params) {
  const std::string content = box->GenerateMathSpeech(params);
  const line_form* form = find_form(lineKind);
  if (form == nullptr) return content;
  // The slash alone has spoken words of its own, with a closing clause that marks where the struck
  // content ends.
  if (lineKind != stretchy_slash) return ContentOnly(*params->context, form->construct, content);
  return PadSpeechWords("crossout", params, 2) + content + EndClause("end crossout", params);
}
