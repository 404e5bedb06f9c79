#pragma once

#include "convert/tree/cml_template.h"

// A row: the content of one slot of a template or of a group.
class CMlBox : public CMlTemplate {
 public:
  CMlBox() { kind = cml_kind_box; }

  std::string GenerateLatex(const LatexExportParams* params) override;
  // Exactly one child, and it is a character or a symbol.
  bool HoldsSingleCharacter() const;
};
