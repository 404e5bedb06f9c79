#include "convert/tree/cml_box.h"

std::string CMlBox::GenerateLatex(const LatexExportParams* params) {
  return ApplyLatexStyle(CMlTemplate::GenerateLatex(params), params);
}

bool CMlBox::HoldsSingleCharacter() const {
  return children.size() == 1 &&
         (children.front()->kind == cml_kind_character || children.front()->kind == cml_kind_symbol);
}
