#pragma once

#include "convert/tree/cml_box.h"
#include "convert/tree/cml_limits.h"

// The character of an integral sign: `count` signs (1 to 3) with the ring `shape` of
// celem_operators.h, one sign for the arrow rings; 0 where there is no such character.
int integral_sign_code_point(int shape, int count);
// The ring shape of the editor's stretchy integral sign of that code; -1 for a code that is no integral.
int stretchy_integral_shape(int code);

// An integral sign with its integrand and up to two limits (templates 30 to 34).
class CMlIntegral : public CMlTemplate {
 public:
  // fixedSign: signType and signCount are an integral-sign record's type and count; otherwise a stretchy
  // sign's code and second value.
  CMlIntegral(int templateId, bool fixedSign, int signType, int signCount);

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
  bool fixedSign;
  int signType;
  int signCount;
  CMlBox* integrand = nullptr;
  CMlBox* upperLimit = nullptr;
  CMlBox* lowerLimit = nullptr;

 private:
  // The sign's shape: a ring of celem_operators.h; -1 no sign; -2 not a sign.
  struct Sign {
    int shape = -2;
    int count = 0;
  };
  Sign GetSign() const;
  // Reports a sign that is no integral sign.
  static bool RefuseErrorSign(CMlConversionContext& context, const Sign& sign);
  LimitsLayout Layout() const { return limits_layout(templateId, 30); }
  bool HasLower() const { return has_lower_limit(Layout()); }
  bool HasUpper() const { return has_upper_limit(Layout()); }
};
