#pragma once

#include "convert/tree/cml_template.h"

// The root of a converted equation: the outermost frame of every target.
class CMlTopEquation : public CMlTemplate {
 public:
  CMlTopEquation() { kind = cml_kind_top_equation; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;
};
