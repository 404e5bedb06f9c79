#pragma once

#include "convert/tree/cml_box.h"
#include "convert/tree/cml_limits.h"

// A big operator with its operand and up to two limits (templates 35 to 39).
class CMlSum : public CMlTemplate {
 public:
  // operatorSymbol: the own symbol id of the operator.
  CMlSum(int templateId, int operatorSymbol);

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
  int operatorSymbol;
  CMlBox* operand = nullptr;
  CMlBox* upperLimit = nullptr;
  CMlBox* lowerLimit = nullptr;

 private:
  LimitsLayout Layout() const { return limits_layout(templateId, 35); }
  bool HasLower() const { return has_lower_limit(Layout()); }
  bool HasUpper() const { return has_upper_limit(Layout()); }
  bool WriteContentMarkup(CMlXMLDocument& doc, const CMlXMLElement& parent, const MathMLExportParams* params);
  // The operator's text for one writer: the table's word, else the dictionary's text of the symbol; the empty
  // text with a warning for a symbol the dictionary does not know.
  std::string OperatorText(CMlConversionContext& context, const char* word, const std::string& dictionaryText) const;
};
