/*
 * Places the limits of a big operator around its sign for each output notation. A template id is
 * first turned into a LimitsLayout, and the remaining functions choose their form from that layout
 * alone, so one set serves every family of five consecutive ids. The text functions receive
 * finished strings and only join them; for the layout "other" they return an empty text.
 */
#include "convert/tree/cml_limits.h"

#include "convert/tree/cml_base.h"

LimitsLayout limits_layout(int templateId, int firstId) {
  // Each family passes its own first id: with firstId 30, template 32 has offset 2 and is subSup,
  // while 35 is other.
  if (templateId < firstId || templateId > firstId + 4) return LimitsLayout::other;
  switch (templateId - firstId) {
    case 0: return LimitsLayout::none;
    case 1: return LimitsLayout::sub;
    case 2: return LimitsLayout::subSup;
    case 3: return LimitsLayout::under;
    case 4: return LimitsLayout::underOver;
    default: return LimitsLayout::other;
  }
}

const char* limits_mathml_element(LimitsLayout layout) {
  switch (layout) {
    // Empty and null differ: empty means there is a layout but no wrapping element, null means
    // there is no layout at all.
    case LimitsLayout::none: return "";
    case LimitsLayout::sub: return "msub";
    case LimitsLayout::subSup: return "msubsup";
    case LimitsLayout::under: return "munder";
    case LimitsLayout::underOver: return "munderover";
    case LimitsLayout::other: break;
  }
  return nullptr;
}

bool has_lower_limit(LimitsLayout layout) { return layout != LimitsLayout::none && layout != LimitsLayout::other; }

bool has_upper_limit(LimitsLayout layout) {
  return layout == LimitsLayout::subSup || layout == LimitsLayout::underOver;
}

std::string limits_latex(LimitsLayout layout, const std::string& s, const std::string& l, const std::string& u,
                         const std::string& o, bool latexVariant) {
  switch (layout) {
    case LimitsLayout::none: return s + o;
    case LimitsLayout::sub: return "\\mathop{" + s + "}\\nolimits_" + l + o;
    // The limits are inserted right after _ and ^, so the caller must pass them already wrapped as
    // arguments. \nolimits keeps them beside the sign in display style too: \int with {0} and {1}
    // gives \mathop{\int}\nolimits_{0}\nolimits^{1}.
    case LimitsLayout::subSup: return "\\mathop{" + s + "}\\nolimits_" + l + "\\nolimits^" + u + o;
    case LimitsLayout::under:
      return latexVariant ? "\\mathop{" + s + "}\\limits_" + l + o : "\\underset" + l + "{" + s + "}" + o;
    case LimitsLayout::underOver:
      return latexVariant ? "\\mathop{" + s + "}\\limits_" + l + "\\limits^" + u + o
                          : "\\underset" + l + "{\\overset" + u + "{" + s + "}}" + o;
    case LimitsLayout::other: break;
  }
  return {};
}

std::string limits_asciimath(LimitsLayout layout, const std::string& s, const std::string& l, const std::string& u,
                             const std::string& o) {
  switch (layout) {
    case LimitsLayout::none: return s + o;
    case LimitsLayout::sub:
    // This notation has one form for limits beside and below the sign, so the two layouts give the
    // same text.
    case LimitsLayout::under: return s + "_" + CMlBase::AsciiMathGroup(l) + o;
    case LimitsLayout::subSup:
    case LimitsLayout::underOver: return s + "_" + CMlBase::AsciiMathGroup(l) + "^" + CMlBase::AsciiMathGroup(u) + o;
    case LimitsLayout::other: break;
  }
  return {};
}

std::string limits_speech(LimitsLayout layout, const std::string& s, const std::string& l, const std::string& u,
                          const std::string& o, const SpeechExportParams* params) {
  auto w = [params](const char* text) { return CMlBase::PadSpeechWords(text, params, 3); };
  // The closing words are spoken only when all end clauses are wanted; otherwise a comma separates
  // the last limit from the operand.
  auto e = [params, &w](const char* text) { return params->allEndClause == 1 ? w(text) : std::string(","); };
  switch (layout) {
    case LimitsLayout::none: return s + " " + o;
    case LimitsLayout::sub: return s + w("sub") + l + e("end sub") + o;
    case LimitsLayout::subSup: return s + w("sub") + l + w("super") + u + e("end subsuper") + o;
    case LimitsLayout::under: return s + w("under") + l + e("end under") + o;
    case LimitsLayout::underOver: return s + w("under") + l + w("over") + u + e("end underover") + o;
    case LimitsLayout::other: break;
  }
  return {};
}

void propagate_limits_level(CMlBase& operand, CMlBase& upper, CMlBase& lower, int& level, const double& scriptSize,
                            const std::string& scriptSizeUnit, const double& scriptScriptSize,
                            const std::string& scriptScriptSizeUnit) {
  // The operand keeps the current level and the limits go one deeper: 0 for the operand means 1
  // for both limits. The level is shared by reference, so it must be lowered again or everything
  // visited later would count as a script.
  operand.PropagateScriptLevel(level, scriptSize, scriptSizeUnit, scriptScriptSize, scriptScriptSizeUnit);
  ++level;
  upper.PropagateScriptLevel(level, scriptSize, scriptSizeUnit, scriptScriptSize, scriptScriptSizeUnit);
  lower.PropagateScriptLevel(level, scriptSize, scriptSizeUnit, scriptScriptSize, scriptScriptSizeUnit);
  --level;
}
