/*
 * Writes boxed content to each export format. The constructor makes one inner box, and every
 * writer takes its content from that box and adds the frame around it. MathML and LaTeX look the
 * frame kind up in a shared table, while the QJF writer puts the number out as it stands.
 * AsciiMath, WolframAlpha and speech hand the bare content to ContentOnly together with the
 * construct's name.
 */
#include "convert/tree/cml_temp_box.h"

#include <memory>

#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/stretchy_codes.h"

namespace {

constexpr const char* construct = "Frame box";
// The frame is written as this stretchy symbol with the frame kind as its second parameter.

struct frame_form {
  int frameKind;
  const char* notation;
  const char* latexOpen;  // partial frames, written for every LaTeX variant
  const char* latexClose;
};

constexpr frame_form frame_forms[] = {
    {0, "box", nullptr, nullptr},
    {1, "left top", "\\left|\\!{\\overline {\\,{", "}\\,}}\\right."},
    {2, "actuarial", "\\left.{\\overline{\\,{", "}\\,}}\\!\\right|"},
    {3, "left bottom", "\\left|\\!{\\underline{\\,{", "}\\,}}\\right."},
    {4, "right bottom", "\\left.{\\underline{\\,{", "}\\,}}\\!\\right|"},
    {5, "top bottom", nullptr, nullptr},
    {6, "box", nullptr, nullptr},
    {7, "circle", nullptr, nullptr},
    {8, "circle", nullptr, nullptr},
    {9, "circle", nullptr, nullptr},
    {10, "roundedbox", nullptr, nullptr},
};

// Any other frame kind is a full box.
const frame_form& find_form(int frameKind) {
  for (const frame_form& form : frame_forms) {
    if (form.frameKind == frameKind) return form;
  }
  // The first row has to stay the full box, because it also answers for unlisted kinds: kind 42
  // gives "box". The writers rely on getting a row and do not test for one.
  return frame_forms[0];
}

}  // namespace

CMlTempBox::CMlTempBox(int kindOfFrame) : frameKind(kindOfFrame) { box = AppendChild(std::make_unique<CMlBox>()); }

bool CMlTempBox::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                const MathMLExportParams* params) {
  const CMlXMLElement enclose = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), "menclose");
  enclose.SetAttribute("notation", find_form(frameKind).notation);
  // Content markup is switched off below menclose, which is a presentation element, and the box is
  // asked to wrap several children in one row.
  return box->GenerateMathML(doc, enclose, false, true, params);
}

void CMlTempBox::AppendQjf(std::string& out, const ImportParams* params) {
  AppendQjfTemplateHead(out, params, 57);
  out += "){";
  box->AppendQjf(out, params);
  out += "\\V";
  AppendQjfStyle(out, params, 1, true);
  out += '(';
  // The frame kind goes out unmapped, so a kind outside the table keeps its number here.
  AppendDecimals(out, {stretchy_box, frameKind});
  out += ")}";
}

std::string CMlTempBox::GenerateLatex(const LatexExportParams* params) {
  const std::string content = WrapLatexArgument(box->GenerateLatex(params), 1);
  const frame_form& form = find_form(frameKind);
  // This test comes before the variant test so that kinds 1 to 4 keep their partial frame in
  // MediaWiki too.
  if (form.latexOpen != nullptr) return ApplyLatexStyle(form.latexOpen + content + form.latexClose, params);
  if (!params->IsLatexVariant()) return ContentOnlyLatex(construct, content, params);
  // \fbox sets its argument in text mode, so the dollar signs bring the content back into math.
  return ApplyLatexStyle("\\fbox{$" + content + "$}", params);
}

std::string CMlTempBox::GenerateAsciiMath(const AsciiMathExportParams* params) {
  return ContentOnly(*params->context, construct, AsciiMathGroup(box->GenerateAsciiMath(params)));
}

std::string CMlTempBox::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  return ContentOnly(*params->context, construct, box->GenerateWolframAlpha(params));
}

std::string CMlTempBox::GenerateMathSpeech(const SpeechExportParams* params) {
  return ContentOnly(*params->context, construct, box->GenerateMathSpeech(params));
}
