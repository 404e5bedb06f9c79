#pragma once

#include "convert/tree/cml_box.h"

// A stretchy line, brace, arrow or harpoon under (templates 43, 45) or over (44, 46) a base.
class CMlUnderOver : public CMlTemplate {
 public:
  CMlUnderOver(int templateId, int lineCode);

  CMlBox* GetBase() const { return base; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int templateId;
  int lineCode;

 private:
  CMlBox* base = nullptr;
};

// The text writers of a base under (templates 43, 45) or over (44, 46) a
// stretchy line, shared with the labelled braces. A line the target has no
// notation for writes the base alone, with a warning.
std::string under_over_asciimath(CMlConversionContext& context, int templateId, int lineCode, const std::string& base);
std::string under_over_wolfram(CMlConversionContext& context, int templateId, int lineCode, const std::string& base);
std::string under_over_speech(int templateId, int lineCode, const std::string& base, const SpeechExportParams* params);

// The construct name of a stretchy code that no under/over table lists: "under variable", "over variable"
// or "under-over variable".
const char* variable_construct_name(int code);
