#pragma once

#include <string>

#include "convert/tree/cml_base.h"

// A fixed space of the own text ("\SP(" kind ")"). A kind the space table lacks (the own format has
// more than the table) is written as the nearest kind the table has, with a warning; the own text keeps
// the kind as it came.
class CMlSpace : public CMlBase {
 public:
  explicit CMlSpace(int spaceKind);

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  static std::string GetLatex(int spaceKind);
  static std::string GetTexvc(int spaceKind);
  static int GetBlankCount(int spaceKind);

  int spaceKind;
  std::string mathmlWidth;  // of the kind written

 private:
  // The kind the writers write; warns when it is not the node's own.
  int WrittenKind(CMlConversionContext& context) const;
};
