#pragma once

#include <string_view>

#include "convert/tree/cml_box.h"
#include "model/tree/template_ids.h"

// A stretchy arrow with a label: template 40 under and over, 41 under, 42 over.
class CMlLongArrow : public CMlTemplate {
 public:
  CMlLongArrow(int templateId, int arrowCode);

  // The arrow code of a LaTeX text the writer writes for an arrow: a command ("\\longrightarrow") or a
  // stack of two arrows; blanks do not count. -1 for any other text.
  static int CodeOfLatexArrow(std::string_view text);

  CMlBox* GetUnderBox() const { return underBox; }
  CMlBox* GetOverBox() const { return overBox; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int templateId;
  int arrowCode;

 private:
  bool HasUnder() const {
    return templateId == template_arrow_under_over_box || templateId == template_arrow_under_box;
  }
  bool HasOver() const { return templateId == template_arrow_under_over_box || templateId == template_arrow_over_box; }

  CMlBox* underBox = nullptr;
  CMlBox* overBox = nullptr;
};
