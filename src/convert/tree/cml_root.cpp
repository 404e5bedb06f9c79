/*
 * Writes a radical as MathML, as the own text, and as LaTeX, AsciiMath, Wolfram Alpha and speech
 * text. Each writer asks the radicand and index boxes for their own output and puts the notation's
 * root around it. HasIndex decides from the template id alone whether the index is written, so an
 * index form with an empty box still gets its index part.
 */
#include "convert/tree/cml_root.h"

#include <memory>

#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

bool is_right_to_left(int templateId) { return templateId == template_rsqrt || templateId == template_rroot_of; }

}  // namespace

// The base class takes over the boxes, and the members are only pointers to them. The radicand is
// the first child, the index the second.
CMlRoot::CMlRoot(int id) : templateId(id) {
  radicandBox = AppendChild(std::make_unique<CMlBox>());
  indexBox = AppendChild(std::make_unique<CMlBox>());
}

bool CMlRoot::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                             const MathMLExportParams* params) {
  // Content markup is chosen by the record, as for the big operators.
  if (params->contentMarkup != 0) {
    const CMlXMLElement apply = AppendElement(doc, parent, "apply");
    AppendElement(doc, apply, "root");
    // Content MathML expects "degree" between "root" and the radicand; without it the root is read
    // as a square root.
    if (HasIndex() && !indexBox->GenerateMathML(doc, AppendElement(doc, apply, "degree"), true, true, params)) {
      return false;
    }
    return radicandBox->GenerateMathML(doc, apply, true, true, params);
  }
  CMlXMLElement target = OpenStyleElement(contentMarkup, doc, parent);
  if (is_right_to_left(templateId)) {
    target = AppendElement(doc, target, "mrow");
    target.SetAttribute("dir", "rtl");
  }
  const CMlXMLElement root = AppendElement(doc, target, HasIndex() ? "mroot" : "msqrt");
  // "mroot" takes the base first and the index second, the reverse of the LaTeX order. Both boxes
  // are asked to wrap themselves in a row, since "mroot" allows exactly two children.
  if (!radicandBox->GenerateMathML(doc, root, false, true, params)) return false;
  return !HasIndex() || indexBox->GenerateMathML(doc, root, false, true, params);
}

void CMlRoot::AppendQjf(std::string& out, const ImportParams* params) {
  AppendQjfTemplateHead(out, params, templateId);
  out += ", 0){";
  radicandBox->AppendQjf(out, params);
  if (HasIndex()) indexBox->AppendQjf(out, params);
  const int sign = is_right_to_left(templateId) ? stretchy_rsqrt : stretchy_sqrt;
  out += "\\V";
  AppendQjfStyle(out, params, 1, true);
  out += '(';
  AppendDecimal(out, sign);
  out += ")}";
}

std::string CMlRoot::GenerateLatex(const LatexExportParams* params) {
  std::string text = "\\sqrt";
  // The index is the optional argument of "\sqrt" and so has to stand before the radicand.
  if (HasIndex()) text += WrapLatexArgument(indexBox->GenerateLatex(params), 2);
  text += WrapLatexArgument(radicandBox->GenerateLatex(params), 1);
  return ApplyLatexStyle(text, params);
}

std::string CMlRoot::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const std::string radicand = AsciiMathGroup(radicandBox->GenerateAsciiMath(params));
  if (!HasIndex()) return "sqrt" + radicand;
  return "root" + AsciiMathGroup(indexBox->GenerateAsciiMath(params)) + radicand;
}

std::string CMlRoot::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const std::string radicand = Parenthesize(radicandBox->GenerateWolframAlpha(params));
  if (!HasIndex()) return "sqrt" + radicand;
  // The whole exponent in parentheses: x^1/3 would mean (x^1)/3.
  return radicand + "^(1/" + Parenthesize(indexBox->GenerateWolframAlpha(params)) + ")";
}

std::string CMlRoot::GenerateMathSpeech(const SpeechExportParams* params) {
  const std::string radicand = radicandBox->GenerateMathSpeech(params);
  if (!HasIndex()) return PadSpeechWords("squareroot", params, 2) + radicand + EndClause("end squareroot", params);
  const std::string index = indexBox->GenerateMathSpeech(params);
  std::string text;
  // Compares the spoken index, so only an index read as exactly "3" or "4" gets the short name;
  // "n" is read as root index, n, root, radicand. These forms all close with "end root".
  if (index == "3") {
    text = PadSpeechWords("cuberoot", params, 2) + radicand;
  } else if (index == "4") {
    text = PadSpeechWords("quadroot", params, 2) + radicand;
  } else {
    text = PadSpeechWords("root index", params, 2) + index + PadSpeechWords("root", params, 3) + radicand;
  }
  return text + EndClause("end root", params);
}
