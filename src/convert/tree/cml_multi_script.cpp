/*
 * Writes a base with scripts before and after it in each output format. Boxes and kinds live in
 * parallel vectors, so one index names a pair's kind, subscript and superscript. The kinds start
 * at 0 and have to be set after construction, because the writers use them to choose which boxes
 * of a pair appear. A single post pair without pre pairs takes a short form in MathML, Wolfram
 * Alpha and speech; LaTeX, AsciiMath and the remaining Wolfram Alpha cases go through ScriptRun.
 */
#include "convert/tree/cml_multi_script.h"

#include <memory>

#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/template_ids.h"

namespace {

// Accepts kinds from both sides of the base, so callers that care about the side test is_post_kind
// or is_pre_kind first.
bool writes_sub(int pairKind) {
  return pairKind == template_subscript_superscript || pairKind == template_subscript ||
         pairKind == template_lsubscript_lsuperscript || pairKind == template_lsubscript;
}

bool writes_sup(int pairKind) {
  return pairKind == template_subscript_superscript || pairKind == template_superscript ||
         pairKind == template_lsubscript_lsuperscript || pairKind == template_lsuperscript;
}

bool is_post_kind(int pairKind) {
  return template_id_in(pairKind, template_subscript_superscript, template_superscript);
}
bool is_pre_kind(int pairKind) {
  return template_id_in(pairKind, template_lsubscript_lsuperscript, template_lsuperscript);
}

}  // namespace

// Negative counts become 0. The kind vectors are sized from the members preCount and postCount,
// not from the arguments, so those members must stay declared before the vectors in the class.
CMlMultiScript::CMlMultiScript(int pre, int post)
    : preCount(pre < 0 ? 0 : pre),
      postCount(post < 0 ? 0 : post),
      preKinds(static_cast<std::size_t>(preCount), 0),
      postKinds(static_cast<std::size_t>(postCount), 0) {
  kind = cml_kind_multi_script;
  // The base has to be the first child: PropagateScriptLevel treats every child after it as a
  // script.
  baseBox = AppendChild(std::make_unique<CMlBox>());
  for (int i = 0; i < preCount; ++i) {
    preSubscripts.push_back(AppendChild(std::make_unique<CMlBox>()));
    preSuperscripts.push_back(AppendChild(std::make_unique<CMlBox>()));
  }
  for (int i = 0; i < postCount; ++i) {
    postSubscripts.push_back(AppendChild(std::make_unique<CMlBox>()));
    postSuperscripts.push_back(AppendChild(std::make_unique<CMlBox>()));
  }
}

bool CMlMultiScript::IsLogWithBase(const AsciiMathExportParams* params) {
  // HasOnePostPair is tested first, which makes postKinds[0] valid. The comparison is exact,
  // including the space on each side of log.
  return HasOnePostPair() && postKinds[0] == template_subscript && baseBox->GenerateWolframAlpha(params) == " log ";
}

bool CMlMultiScript::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                    const MathMLExportParams* params) {
  const CMlXMLElement wrapper = OpenContentWrapper(contentMarkup, doc, parent);
  const auto write = [&doc, params](CMlBox* box, const CMlXMLElement& into) {
    // The true asks for a row around the content. Script elements tell base, subscript and
    // superscript apart by position, so a box that wrote several elements would shift the ones
    // after it.
    return box->GenerateMathML(doc, into, false, true, params);
  };
  if (HasOnePostPair()) {
    const int pairKind = postKinds[0];
    if (!is_post_kind(pairKind)) return true;
    const char* name = pairKind == template_subscript_superscript ? "msubsup"
                       : pairKind == template_subscript           ? "msub"
                                                                  : "msup";
    const CMlXMLElement script = AppendElement(doc, wrapper, name);
    if (!write(baseBox, script)) return false;
    if (writes_sub(pairKind) && !write(postSubscripts[0], script)) return false;
    // A kind without a superscript is finished here and counts as success.
    return !writes_sup(pairKind) || write(postSuperscripts[0], script);
  }
  // The order is fixed by mmultiscripts: base, post pairs, mprescripts, pre pairs. One post
  // subscript and one pre superscript give base, subscript, none, mprescripts, none, superscript.
  const CMlXMLElement script = AppendElement(doc, wrapper, "mmultiscripts");
  if (!write(baseBox, script)) return false;
  // A pair of no known kind is skipped whole, so the rest stay pairs.
  const auto write_pair = [&](int pairKind, CMlBox* sub, CMlBox* sup) {
    if (writes_sub(pairKind)) {
      if (!write(sub, script)) return false;
    } else {
      // The children after the base are read in twos, so a missing script needs a none element to
      // hold its place.
      AppendElement(doc, script, "none");
    }
    if (writes_sup(pairKind)) return write(sup, script);
    AppendElement(doc, script, "none");
    return true;
  };
  for (std::size_t i = 0; i < postKinds.size(); ++i) {
    if (is_post_kind(postKinds[i]) && !write_pair(postKinds[i], postSubscripts[i], postSuperscripts[i])) return false;
  }
  if (preKinds.empty()) return true;
  AppendElement(doc, script, "mprescripts");
  for (std::size_t i = 0; i < preKinds.size(); ++i) {
    if (is_pre_kind(preKinds[i]) && !write_pair(preKinds[i], preSubscripts[i], preSuperscripts[i])) return false;
  }
  return true;
}

// The own text follows reading order, pre pairs, base, post pairs, unlike MathML, where the pre
// pairs come last. Each pair becomes a script template of its own with its kind as the id, and the
// style text is built once and repeated in each.
void CMlMultiScript::AppendQjf(std::string& out, const ImportParams* params) {
  std::string style;
  AppendQjfTemplateStyle(style, params);
  const auto pair = [&](int pairKind, CMlBox* sub, CMlBox* sup) {
    // A pair of no known kind keeps its superscript.
    const bool known = is_pre_kind(pairKind) || is_post_kind(pairKind);
    out += "\\T";
    out += style;
    out += '(';
    AppendDecimal(out, pairKind);
    out += "){";
    if (writes_sub(pairKind)) sub->AppendQjf(out, params);
    if (writes_sup(pairKind) || !known) sup->AppendQjf(out, params);
    out += '}';
  };
  for (std::size_t i = 0; i < preKinds.size(); ++i) pair(preKinds[i], preSubscripts[i], preSuperscripts[i]);
  CMlBox::AppendQjfWithoutGroup(out, *baseBox, params);
  for (std::size_t i = 0; i < postKinds.size(); ++i) pair(postKinds[i], postSubscripts[i], postSuperscripts[i]);
}

void CMlMultiScript::PropagateScriptLevel(int& level, const double& scriptSize, const std::string& scriptSizeUnit,
                                          const double& scriptScriptSize, const std::string& scriptScriptSizeUnit) {
  baseBox->PropagateScriptLevel(level, scriptSize, scriptSizeUnit, scriptScriptSize, scriptScriptSizeUnit);
  // The level is shared with the caller by reference, so it is raised for the scripts and lowered
  // again afterwards. Coming in at 0, the base gets 0, the scripts get 1, and the caller sees 0
  // again.
  ++level;
  for (std::size_t i = 1; i < children.size(); ++i) {
    children[i]->PropagateScriptLevel(level, scriptSize, scriptSizeUnit, scriptScriptSize, scriptScriptSizeUnit);
  }
  --level;
}

// With scripts in braces, base "{C}" and "{}" as the empty base, a pre pair 6 and 14 and a post
// subscript 2 give "{}_{6}^{14}{C}_{2}". A second post pair with superscript n would add "{}^{n}".
std::string CMlMultiScript::ScriptRun(const std::function<std::string(CMlBox*)>& script, const std::string& base,
                                      const std::string& preBase, const std::string& laterBase) const {
  const auto pair = [&script](int pairKind, CMlBox* sub, CMlBox* sup) {
    std::string text;
    if (writes_sub(pairKind)) text += "_" + script(sub);
    if (writes_sup(pairKind)) text += "^" + script(sup);
    return text;
  };
  std::string text;
  for (std::size_t i = 0; i < preKinds.size(); ++i) {
    if (is_pre_kind(preKinds[i])) text += preBase + pair(preKinds[i], preSubscripts[i], preSuperscripts[i]);
  }
  // The base goes before the first post pair that is written, so a pair of no known kind cannot drop it.
  bool baseWritten = false;
  for (std::size_t i = 0; i < postKinds.size(); ++i) {
    if (!is_post_kind(postKinds[i])) continue;
    text += (baseWritten ? laterBase : base) + pair(postKinds[i], postSubscripts[i], postSuperscripts[i]);
    baseWritten = true;
  }
  // Without a written post pair the base still follows the pre pairs, on its own.
  if (!baseWritten) text += base;
  return text;
}

std::string CMlMultiScript::GenerateLatex(const LatexExportParams* params) {
  const auto braced = [params](CMlBox* box) { return WrapLatexArgument(box->GenerateLatex(params), 1); };
  // The empty groups give each further pair a base of its own, as TeX refuses two subscripts or
  // two superscripts on one base.
  return ApplyLatexStyle(ScriptRun(braced, braced(baseBox), "{}", "{}"), params);
}

std::string CMlMultiScript::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const auto script = [params](CMlBox* box) { return AsciiMathGroup(box->GenerateAsciiMath(params)); };
  // "{::}" is a group with invisible brackets, so a pre pair hangs on nothing visible.
  return ScriptRun(script, baseBox->GenerateAsciiMath(params), "{::}", "{}");
}

std::string CMlMultiScript::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  std::string base = baseBox->GenerateWolframAlpha(params);
  // Parentheses make the scripts apply to the whole base: without them x+1 squared would read as
  // x+1^2.
  if (!baseBox->HoldsSingleCharacter()) base = "(" + base + ")";
  const auto script = [params](CMlBox* box) { return Parenthesize(box->GenerateWolframAlpha(params)); };
  // Scripts before the base or more than one pair after it: every script
  // written as a plain script.
  if (!HasOnePostPair()) return ContentOnly(*params->context, "script", ScriptRun(script, base, "{}", "{}"));
  switch (postKinds[0]) {
    case template_subscript_superscript:
      return base + "_" + script(postSubscripts[0]) + "^" + script(postSuperscripts[0]);
    // A logarithm drops the underscore and the trailing space, so its script follows log directly.
    case template_subscript: return (base == " log " ? " log" : base + "_") + script(postSubscripts[0]);
    case template_superscript: return base + "^" + script(postSuperscripts[0]);
    default: return base;
  }
}

std::string CMlMultiScript::GenerateMathSpeech(const SpeechExportParams* params) {
  // Needs params->context as well. Anything but a single post pair is spoken the way the base
  // class does it.
  if (!HasOnePostPair()) return ContentOnly(*params->context, "script", CMlTemplate::GenerateMathSpeech(params));
  const std::string base = baseBox->GenerateMathSpeech(params);
  const auto spoken = [params](CMlBox* box) { return box->GenerateMathSpeech(params); };
  switch (postKinds[0]) {
    case template_superscript: {
      const std::string sup = spoken(postSuperscripts[0]);
      // Only a superscript whose spoken text is exactly "2" or "3" gets the short word. Others are
      // read out after "to the power of", and the comma marks where the exponent ends.
      if (sup == "2") return base + PadSpeechWords("squared", params, 1) + " ";
      if (sup == "3") return base + PadSpeechWords("cubed", params, 1);
      return base + PadSpeechWords("to the power of", params, 3) + sup + ",";
    }
    case template_subscript:
      return base + PadSpeechWords("sub", params, 3) + spoken(postSubscripts[0]) + EndClause("end sub", params);
    case template_subscript_superscript:
      return base + PadSpeechWords("sub", params, 3) + spoken(postSubscripts[0]) + PadSpeechWords("super", params, 3) +
             spoken(postSuperscripts[0]) + EndClause("end subsuper", params);
    default: return base;
  }
}
