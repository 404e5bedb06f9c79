#pragma once

#include "convert/tree/cml_template.h"

// A row: the content of one slot of a template or of a group.
class CMlBox : public CMlTemplate {
 public:
  CMlBox() { kind = cml_kind_box; }

  std::string GenerateLatex(const LatexExportParams* params) override;
  // Joins the children, turning limits, derivatives and logarithms into the query forms.
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  // Exactly one child, and it is a character or a symbol.
  bool HoldsSingleCharacter() const;
  // Appends the own text of a box written inline: its "\B{" group taken off where there is one (a box
  // that holds exactly one box writes none of its own).
  static void AppendQjfWithoutGroup(std::string& out, CMlBase& box, const ImportParams* params);
  // The LaTeX of the box written under the given style; the box keeps its own style, so writing twice
  // gives the same text.
  std::string GenerateLatexWithStyle(const CMlAttribute& style, const LatexExportParams* params);
  // The style of the nearest explicitly styled ancestor of the node, enlarged as the large operator
  // bases and symbol slots are; an unset size stays unset.
  static CMlAttribute EnlargedStyle(const CMlBase& node);
};
