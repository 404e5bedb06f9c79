#pragma once

#include "convert/tree/cml_box.h"

// A script beside, under or over a base (templates 21 to 23), or on an operator-like base such as
// "lim" (24 to 29). The three boxes always exist; an id uses two or three of them.
class CMlScript : public CMlTemplate {
 public:
  explicit CMlScript(int templateId);

  CMlBox* GetBase() const { return baseBox; }
  CMlBox* GetLower() const { return lowerBox; }
  CMlBox* GetUpper() const { return upperBox; }

  // A limit: an under script (22 or 28) whose base is " lim "; gives the under script's text.
  bool GetLimitScript(const AsciiMathExportParams* params, std::string& limitVariable);

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  void PropagateScriptLevel(int& level, const double& scriptSize, const std::string& scriptSizeUnit,
                            const double& scriptScriptSize, const std::string& scriptScriptSizeUnit) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int templateId;

 private:
  bool UsesLower() const;
  bool UsesUpper() const;

  CMlBox* baseBox = nullptr;
  CMlBox* lowerBox = nullptr;
  CMlBox* upperBox = nullptr;
};
