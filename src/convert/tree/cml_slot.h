#pragma once

#include "convert/tree/cml_box.h"
#include "model/tree/template_ids.h"

// The content of a slot template: a full slot or a symbol slot shown larger. Its own
// text is its box's alone.
class CMlSlot : public CMlTemplate {
 public:
  explicit CMlSlot(int slotKind);

  CMlBox* GetBox() const { return box; }

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;

  int slotKind;

 private:
  CMlBox* box = nullptr;
};
