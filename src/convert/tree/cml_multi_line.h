#pragma once

#include <vector>

#include "convert/tree/cml_box.h"

// A pile of lines with one horizontal and one vertical alignment.
class CMlMultiLine : public CMlTemplate {
 public:
  // horizontalAlign: 0 left, 1 centre, 2 right; verticalAlign: 1 top, 2 bottom, else none.
  CMlMultiLine(int horizontalAlign, int verticalAlign, int lineCount);

  // Takes the children as the lines, for readers that append their own line boxes.
  void RebuildLines();
  CMlBox* GetLine(int index) const;

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int horizontalAlign;
  int verticalAlign;
  int lineCount;

 private:
  bool AtTopLevel() const;

  std::vector<CMlBase*> lines;
};
