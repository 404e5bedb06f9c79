/*
 * Writes a box, the row of nodes that templates use as a slot, and offers helpers for templates
 * that need its text in another form. LaTeX output comes from the children and is then styled as a
 * whole. Wolfram output needs more, because a limit, a logarithm or a derivative changes how the
 * siblings after it are written.
 */
#include "convert/tree/cml_box.h"

#include <string_view>
#include <utility>

#include "convert/tree/cml_multi_script.h"
#include "convert/tree/cml_script.h"

std::string CMlBox::GenerateLatex(const LatexExportParams* params) {
  return ApplyLatexStyle(CMlTemplate::GenerateLatex(params), params);
}

std::string CMlBox::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  std::string out;
  std::string limitPart;
  std::string limitVariable;
  bool inLimit = false;
  bool derivative = false;
  bool parenNext = false;
  // One pass with three flags: inLimit sends pieces to limitPart instead of out, parenNext
  // brackets the next piece, derivative remembers an open "[". The script that starts a limit
  // writes no piece itself, as its text is already in limitVariable.
  for (const auto& child : children) {
    std::string piece;
    // A later script inside the limit is part of the limited expression; it neither ends the limit nor
    // replaces its variable.
    auto* script = dynamic_cast<CMlScript*>(child.get());
    const bool startsLimit = !inLimit && script != nullptr && script->GetLimitScript(params, limitVariable);
    if (startsLimit) {
      inLimit = true;
    } else {
      piece = child->GenerateWolframAlpha(params);
    }
    if (parenNext) {
      // After " log " a piece "x" becomes "(x)", while one that already starts with a parenthesis
      // is kept. The flag is cleared even when the piece is empty.
      if (!piece.empty() && !piece.starts_with('(')) piece = "(" + piece + ")";
      parenNext = false;
    }
    (inLimit ? limitPart : out) += piece;
    if (auto* scripts = dynamic_cast<CMlMultiScript*>(child.get())) {
      parenNext = scripts->IsLogWithBase(params);
    } else if (child->kind == cml_kind_fraction && piece == "D") {
      derivative = true;
      out += "[";
    } else if (child->kind == cml_kind_character && piece == " log ") {
      parenNext = true;
    }
  }
  if (inLimit) return out + "limit " + limitPart + " as " + limitVariable;
  // Closes the bracket opened after "D", so the pieces that follow become its argument: "D" and
  // "x^2" give "D[x^2]".
  if (derivative) out += "]";
  return out;
}

bool CMlBox::HoldsSingleCharacter() const {
  return children.size() == 1 &&
         (children.front()->kind == cml_kind_character || children.front()->kind == cml_kind_symbol);
}

void CMlBox::AppendQjfWithoutGroup(std::string& out, CMlBase& box, const ImportParams* params) {
  const std::size_t start = out.size();
  box.AppendQjf(out, params);
  // The view covers only what the box wrote and points into out, so it must not be used once out
  // is changed below.
  const std::string_view written = std::string_view(out).substr(start);
  if (written.size() >= 4 && written.starts_with("\\B{") && written.ends_with('}')) {
    out.pop_back();
    out.erase(start, 3);
  }
}

std::string CMlBox::GenerateLatexWithStyle(const CMlAttribute& style, const LatexExportParams* params) {
  // The style is swapped in, not passed along, because children find their inherited style through
  // this box's attribute. The box's own style is put back afterwards.
  CMlAttribute own = std::exchange(attribute, style);
  std::string text = GenerateLatex(params);
  attribute = std::move(own);
  return text;
}

CMlAttribute CMlBox::EnlargedStyle(const CMlBase& node) {
  CMlAttribute style = node.GetInheritedAttribute();
  // A size of 10 becomes 14. The test keeps the unset value -1 from being scaled into a
  // meaningless -1.4.
  if (style.size > 0) style.size *= 1.4;
  return style;
}
