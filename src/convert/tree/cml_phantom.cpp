/*
 * Writes content that takes up room without being seen: MathML and LaTeX put what CMlTemplate
 * writes inside a phantom, while AsciiMath gets an empty text.
 */
#include "convert/tree/cml_phantom.h"

#include "convert/tree/cml_xml_document.h"

bool CMlPhantom::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup,
                                bool wrapInRow, const MathMLExportParams* params) {
  // The style element goes outside and the phantom inside it, so the content ends up within both.
  const CMlXMLElement phantom = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), "mphantom");
  return CMlTemplate::GenerateMathML(doc, phantom, contentMarkup, wrapInRow, params);
}

std::string CMlPhantom::GenerateLatex(const LatexExportParams* params) {
  return ApplyLatexStyle("\\phantom" + WrapLatexArgument(CMlTemplate::GenerateLatex(params), 1), params);
}

// AsciiMath has no hidden content.
std::string CMlPhantom::GenerateAsciiMath(const AsciiMathExportParams*) { return {}; }

void CMlPhantom::SetColor(int rgb, int colorId, bool) { CMlTemplate::SetColor(rgb, colorId, true); }
