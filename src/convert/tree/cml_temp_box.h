#pragma once

#include "convert/tree/cml_box.h"

// Content inside a frame: a full box, some of its sides, a circle or a rounded box (frame kinds 0 to 10).
class CMlTempBox : public CMlTemplate {
 public:
  explicit CMlTempBox(int frameKind);

  CMlBox* GetBox() const { return box; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int frameKind;

 private:
  CMlBox* box = nullptr;
};
