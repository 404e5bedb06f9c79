/*
 * Declares the tree node for a wide accent, which joins one content box with a symbol id. The
 * inherited writer methods turn both into each output format.
 */
#pragma once

#include "convert/tree/cml_box.h"

// A wide accent over its content: the wide tilde (463), hat (523) or triangle
// (525).
class CMlWide : public CMlTemplate {
 public:
  // Creates the content box at once, so GetBox is never null. The symbol id is not checked here.
  explicit CMlWide(int wideSymbol);

  CMlBox* GetBox() const { return box; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int wideSymbol;

 private:
  // Points into the child list, which owns the box.
  CMlBox* box = nullptr;
};
