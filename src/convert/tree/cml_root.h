#pragma once

#include "convert/tree/cml_box.h"
#include "model/tree/template_ids.h"

// A radical: a square root (11), a root with an index (12) and their right-to-left forms (61, 62).
// Both boxes always exist; the square roots leave the index empty.
class CMlRoot : public CMlTemplate {
 public:
  explicit CMlRoot(int templateId);

  CMlBox* GetRadicand() const { return radicandBox; }
  CMlBox* GetIndex() const { return indexBox; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int templateId;

 private:
  bool HasIndex() const { return templateId == template_root_of || templateId == template_rroot_of; }

  CMlBox* radicandBox = nullptr;
  CMlBox* indexBox = nullptr;
};
