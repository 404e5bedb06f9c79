/*
 * Writes a base with scripts below, above or beside it, in the same output notations as the
 * radicals. The template id selects a row of script_forms with the words for MathML, Wolfram Alpha
 * and speech, while UsesLower and UsesUpper say which of the two script boxes is written. The base
 * goes first in most outputs, followed by the lower and then the upper box. An id without a row
 * produces no output, except in the own text, which does not consult the table.
 */
#include "convert/tree/cml_script.h"

#include <memory>

#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/template_ids.h"

namespace {

// One template's wording in the notations that differ only by names; LaTeX and AsciiMath build
// their text in code instead.
struct script_form {
  int templateId;
  const char* element;         // MathML
  const char* baseSize;        // "mathsize" of the base's "mstyle"; null writes the base directly
  const char* wolframCommand;  // null for the operator scripts, written like AsciiMath
  const char* speechWord;
  const char* lowerWord;  // spoken before the lower box
  const char* upperWord;  // spoken before the upper box
};

// The first three rows write the base at its own size, the others enlarge it. Only rows 24 to 26,
// with scripts beside the operator, lack a Wolfram command.
constexpr script_form script_forms[] = {
    {21, "munderover", nullptr, "UnderOverScript[", "underoverscript", "under", "over"},
    {22, "munder", nullptr, "UnderScript[", "underscript", "under", "over"},
    {23, "mover", nullptr, "OverScript[", "overscript", "under", "over"},
    {24, "msubsup", "140%", nullptr, "subsuperscript", "sub", "super"},
    {25, "msub", "140%", nullptr, "subscript", "sub", "super"},
    {26, "msup", "145%", nullptr, "superscript", "sub", "super"},
    {27, "munderover", "140%", "UnderOverScript[", "underoverscript", "under", "over"},
    {28, "munder", "140%", "UnderScript[", "underscript", "under", "over"},
    {29, "mover", "140%", "OverScript[", "overscript", "under", "over"},
};

const script_form* find_form(int templateId) {
  for (const script_form& form : script_forms) {
    if (form.templateId == templateId) return &form;
  }
  return nullptr;
}

bool is_operator_script(int templateId) { return template_id_in(templateId, template_op_sub_super, template_op_over); }

}  // namespace

// The three boxes exist for every template, so the writers need no null checks; a box the template
// does not use is just not written.
CMlScript::CMlScript(int id) : templateId(id) {
  kind = cml_kind_script;
  baseBox = AppendChild(std::make_unique<CMlBox>());
  lowerBox = AppendChild(std::make_unique<CMlBox>());
  upperBox = AppendChild(std::make_unique<CMlBox>());
}

// Names the templates without a lower box, so any other id counts as having one. UsesUpper works
// the same way.
bool CMlScript::UsesLower() const {
  return templateId != template_over_script && templateId != template_op_super && templateId != template_op_over;
}

bool CMlScript::UsesUpper() const {
  return templateId != template_under_script && templateId != template_op_sub && templateId != template_op_under;
}

bool CMlScript::GetLimitScript(const AsciiMathExportParams* params, std::string& limitVariable) {
  if (templateId != template_under_script && templateId != template_op_under) return false;
  // The base must come out as exactly " lim ", blanks included. On false limitVariable keeps its
  // value.
  if (baseBox->GenerateWolframAlpha(params) != " lim ") return false;
  limitVariable = lowerBox->GenerateWolframAlpha(params);
  return true;
}

bool CMlScript::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                               const MathMLExportParams* params) {
  const script_form* form = find_form(templateId);
  // An unknown template is skipped as a success, so the rest of the equation is still written.
  if (form == nullptr) return true;
  const CMlXMLElement script = AppendElement(doc, OpenContentWrapper(contentMarkup, doc, parent), form->element);
  CMlXMLElement baseTarget = script;
  if (form->baseSize != nullptr) {
    // Only the base goes into the "mstyle"; the scripts are appended to the script element itself
    // and are not enlarged with it.
    baseTarget = AppendElement(doc, script, "mstyle");
    baseTarget.SetAttribute("mathsize", form->baseSize);
    baseTarget.SetAttribute("displaystyle", "true");
  }
  // MathML tells the children apart by position alone: base, lower, upper. Each box is therefore
  // asked to wrap itself in a row, as a second element from the base would be taken for a script.
  if (!baseBox->GenerateMathML(doc, baseTarget, false, true, params)) return false;
  if (UsesLower() && !lowerBox->GenerateMathML(doc, script, false, true, params)) return false;
  return !UsesUpper() || upperBox->GenerateMathML(doc, script, false, true, params);
}

void CMlScript::AppendQjf(std::string& out, const ImportParams* params) {
  AppendQjfTemplateHead(out, params, templateId);
  out += "){";
  baseBox->AppendQjf(out, params);
  // Same order as in MathML: a reader can tell the boxes apart only by the template id and their
  // position.
  if (UsesLower()) lowerBox->AppendQjf(out, params);
  if (UsesUpper()) upperBox->AppendQjf(out, params);
  out += '}';
}

void CMlScript::PropagateScriptLevel(int& level, const double& scriptSize, const std::string& scriptSizeUnit,
                                     const double& scriptScriptSize, const std::string& scriptScriptSizeUnit) {
  baseBox->PropagateScriptLevel(level, scriptSize, scriptSizeUnit, scriptScriptSize, scriptScriptSizeUnit);
  // The level is shared by reference: entered at 0, the base is handled at 0 and both scripts at
  // 1, and the decrement gives 0 back for whatever follows this node.
  ++level;
  lowerBox->PropagateScriptLevel(level, scriptSize, scriptSizeUnit, scriptScriptSize, scriptScriptSizeUnit);
  upperBox->PropagateScriptLevel(level, scriptSize, scriptSizeUnit, scriptScriptSize, scriptScriptSizeUnit);
  --level;
}

std::string CMlScript::GenerateLatex(const LatexExportParams* params) {
  // Needed before the switch, whose default case would write an unknown template as a superscript.
  if (find_form(templateId) == nullptr) return {};
  // The operator's base is enlarged as in MathML, for this text only.
  const std::string b = WrapLatexArgument(is_operator_script(templateId)
                                              ? baseBox->GenerateLatexWithStyle(CMlBox::EnlargedStyle(*this), params)
                                              : baseBox->GenerateLatex(params),
                                          1);
  // A box that is not used gives an empty string, and the cases below for such templates leave it
  // out.
  const std::string l = UsesLower() ? WrapLatexArgument(lowerBox->GenerateLatex(params), 1) : std::string();
  const std::string u = UsesUpper() ? WrapLatexArgument(upperBox->GenerateLatex(params), 1) : std::string();
  const bool latex = params->IsLatexVariant();
  std::string text;
  switch (templateId) {
    case template_under_over_script:
    case template_op_under_over:
      text = latex ? "\\mathop" + b + "\\limits_" + l + "\\limits^" + u : "\\underset" + l + "{\\overset" + u + b + "}";
      break;
    case template_under_script:
    case template_op_under: text = latex ? "\\mathop" + b + "\\limits_" + l : "\\underset" + l + b; break;
    case template_over_script:
    case template_op_over: text = latex ? "\\mathop" + b + "\\limits^" + u : "\\overset" + u + b; break;
    case template_op_sub_super: text = "\\mathop" + b + "\\nolimits_" + l + "\\nolimits^" + u; break;
    case template_op_sub: text = "\\mathop" + b + "\\nolimits_" + l; break;
    // Only the operator with a lone superscript is left here.
    default: text = "\\mathop" + b + "\\nolimits^" + u; break;
  }
  return ApplyLatexStyle(text, params);
}

std::string CMlScript::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const script_form* form = find_form(templateId);
  if (form == nullptr) return {};
  const std::string b = baseBox->GenerateAsciiMath(params);
  const std::string l = UsesLower() ? AsciiMathGroup(lowerBox->GenerateAsciiMath(params)) : std::string();
  const std::string u = UsesUpper() ? AsciiMathGroup(upperBox->GenerateAsciiMath(params)) : std::string();
  // AsciiMath sets an operator's scripts under and over it by itself; other
  // bases take them through underset and stackrel.
  if (is_operator_script(templateId)) {
    // The lower script comes before the upper one, as in "sum_(i=1)^(n)".
    return b + (UsesLower() ? "_" + l : std::string()) + (UsesUpper() ? "^" + u : std::string());
  }
  // The upper script is put on first and the result becomes the base of "underset", so both
  // together give "underset(l)(stackrel(u)(b))". Without an upper script the base stays ungrouped
  // until "underset" needs it as an argument.
  std::string text = UsesUpper() ? "stackrel" + u + AsciiMathGroup(b) : b;
  if (UsesLower()) text = "underset" + l + AsciiMathGroup(text);
  return text;
}

std::string CMlScript::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const script_form* form = find_form(templateId);
  if (form == nullptr) return {};
  // Scripts beside an operator become "_" and "^" with parentheses, which keep a script of several
  // terms together.
  if (form->wolframCommand == nullptr) {
    std::string text = baseBox->GenerateWolframAlpha(params);
    if (UsesLower()) text += "_" + Parenthesize(lowerBox->GenerateWolframAlpha(params));
    if (UsesUpper()) text += "^" + Parenthesize(upperBox->GenerateWolframAlpha(params));
    return text;
  }
  // The command already contains its opening bracket, so the pieces join as
  // "UnderOverScript[b,l,u]". Trimming drops blanks such as those around " lim ".
  std::string text = form->wolframCommand + TrimBlanks(baseBox->GenerateWolframAlpha(params));
  if (UsesLower()) text += "," + TrimBlanks(lowerBox->GenerateWolframAlpha(params));
  if (UsesUpper()) text += "," + TrimBlanks(upperBox->GenerateWolframAlpha(params));
  return text + "]";
}

std::string CMlScript::GenerateMathSpeech(const SpeechExportParams* params) {
  const script_form* form = find_form(templateId);
  if (form == nullptr) return {};
  // A form with both scripts is read as "subsuperscript", base, "sub", lower, "super", upper, "end
  // subsuperscript"; the closing words show a listener where the last script stops.
  std::string text = PadSpeechWords(form->speechWord, params, 2) + baseBox->GenerateMathSpeech(params);
  if (UsesLower()) text += PadSpeechWords(form->lowerWord, params, 3) + lowerBox->GenerateMathSpeech(params);
  if (UsesUpper()) text += PadSpeechWords(form->upperWord, params, 3) + upperBox->GenerateMathSpeech(params);
  return text + EndClause(std::string("end ") + form->speechWord, params);
}
