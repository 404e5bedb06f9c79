/*
 * Writes one fixed space in each output format. The MathML, LaTeX and AsciiMath writers first pass
 * through WrittenKind, which replaces a kind outside the space table by the nearest one and warns.
 * The own text keeps the node's kind, WolframAlpha gets a plain blank and speech gets nothing.
 */
#include "convert/tree/cml_space.h"

#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_space_table.h"
#include "convert/tree/cml_xml_document.h"

// The width is fixed here from the clamped kind: 35 takes the width of kind 29, "0.25em". Changing
// spaceKind later does not update it.
CMlSpace::CMlSpace(int spaceKind)
    : spaceKind(spaceKind), mathmlWidth(space_width_of_kind(nearest_space_kind(spaceKind))) {
  kind = cml_kind_space;
}

int CMlSpace::WrittenKind(CMlConversionContext& context) const {
  const int written = nearest_space_kind(spaceKind);
  if (written != spaceKind) {
    AddConverterWarningNumber(context, "The Space was written as the nearest known space", spaceKind);
  }
  return written;
}

bool CMlSpace::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                              const MathMLExportParams* params) {
  // Called for its warning alone, since mathmlWidth already belongs to the kind written.
  WrittenKind(*params->context);
  const CMlXMLElement element = OpenContentWrapper(contentMarkup, doc, parent);
  const CMlXMLElement space = doc.CreateElement("mspace");
  element.AppendChild(space);
  space.SetAttribute("width", mathmlWidth);
  return true;
}

void CMlSpace::AppendQjf(std::string& out, const ImportParams*) {
  out += "\\SP(";
  AppendDecimal(out, spaceKind);
  out += ')';
}

std::string CMlSpace::GenerateLatex(const LatexExportParams* params) {
  const int written = WrittenKind(*params->context);
  return params->IsLatexVariant() ? GetLatex(written) : GetTexvc(written);
}

std::string CMlSpace::GenerateAsciiMath(const AsciiMathExportParams* params) {
  std::string text;
  for (int n = GetBlankCount(WrittenKind(*params->context)); n > 0; --n) text += "\\ ";
  return text;
}

std::string CMlSpace::GenerateWolframAlpha(const AsciiMathExportParams*) { return " "; }

std::string CMlSpace::GenerateMathSpeech(const SpeechExportParams*) { return {}; }

std::string CMlSpace::GetLatex(int spaceKind) {
  const auto* row = space_row_of_kind(spaceKind);
  return row ? std::string(row->latex) : std::string();
}

std::string CMlSpace::GetTexvc(int spaceKind) {
  const auto* row = space_row_of_kind(spaceKind);
  return row ? std::string(row->texvc) : std::string();
}

int CMlSpace::GetBlankCount(int spaceKind) {
  const auto* row = space_row_of_kind(spaceKind);
  return row ? row->ascii_blanks : 0;
}
