#pragma once

#include "convert/tree/cml_template.h"

// Content that takes its place but is not shown; its children are the content nodes themselves.
class CMlPhantom : public CMlTemplate {
 public:
  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  // The content takes the colour whatever apply says.
  void SetColor(int rgb, int colorId, bool apply) override;
};
