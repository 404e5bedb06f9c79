#pragma once

#include "convert/tree/cml_box.h"

// A horizontal brace, bracket or parenthesis over (template 3) or under (any other) its body, with a label
// beyond it.
class CMlUpperLowerHorizontal : public CMlTemplate {
 public:
  CMlUpperLowerHorizontal(int templateId, int braceCode);

  CMlBox* GetBody() const { return body; }
  CMlBox* GetLabel() const { return label; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int templateId;
  int braceCode;

 private:
  const char* ConstructName() const;
  // Whether the brace opens downward (drawn over its body), and the under/over
  // template drawing it so.
  bool BraceIsOver() const;
  int BraceTemplate() const;

  CMlBox* body = nullptr;
  CMlBox* label = nullptr;
};
