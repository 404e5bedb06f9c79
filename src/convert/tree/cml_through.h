#pragma once

#include <string_view>

#include "convert/tree/cml_box.h"

// Content struck through by a line: slash, backslash, cross, or a single or double horizontal or
// vertical line.
class CMlThrough : public CMlTemplate {
 public:
  // lineKind -1 takes the line kind of the strike accent's variant.
  CMlThrough(int lineKind, int accentVariant);

  static int LineKindOf(int accentVariant);
  // The line kind whose LaTeX overlay rows are `signs`, as the LaTeX writer sets them; -1 for none.
  static int LineKindOfLatexSigns(std::string_view signs);
  CMlBox* GetBox() const { return box; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int accentVariant;
  int lineKind;

 private:
  CMlBox* box = nullptr;
};
