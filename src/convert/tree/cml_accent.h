#pragma once

#include "convert/tree/cml_box.h"

// An accent on a base: kind 0 before it as a left superscript, 1 after it like a superscript, 2 over it.
class CMlAccent : public CMlTemplate {
 public:
  // templateId: the accent template holding the accent (48 to 50), or 0 or less for a lone accent.
  CMlAccent(int accentKind, int accentCode, int templateId);

  CMlBox* GetBase() const { return base; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int accentKind;
  int accentCode;
  int templateId;

 private:
  CMlBox* base = nullptr;
};
