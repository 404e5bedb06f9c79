/*
 * Declares the tree node for a two-part construct: one or two child boxes plus a template id and a
 * bar code, with an override for each output notation and for passing script levels down. The two
 * child pointers stay private behind getters, while the id and the bar code are open to callers.
 */
#pragma once

#include "convert/tree/cml_box.h"

// Every two-level construct that divides or stacks; the template id chooses the form.
class CMlFraction : public CMlTemplate {
 public:
  // barCode -1 takes the template's default bar. Templates 13, 54 and 60 have no denominator.
  CMlFraction(int templateId, int barCode);

  CMlBox* GetNumerator() const { return numerator; }
  // Null where the template has no denominator, so test it before use.
  CMlBox* GetDenominator() const { return denominator; }
  // Changes the id alone; the child boxes stay as they are.
  void SetTemplateId(int id) { templateId = id; }
  int GetBarCode() const;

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
  int barCode;

 private:
  bool HasDenominator() const { return denominator != nullptr; }

  CMlBox* numerator = nullptr;
  CMlBox* denominator = nullptr;
};
