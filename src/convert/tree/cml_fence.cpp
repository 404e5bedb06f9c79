#include "convert/tree/cml_fence.h"

#include <memory>

#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_xml_document.h"

namespace {

// The delimiter texts of the codes every target writes the same way.
const char* plain_delimiter(int code) {
  switch (code) {
    case 3: return "(";
    case 4: return ")";
    case 5:
    case 39:
    case 63:
    case 65:
    case 67: return "[";
    case 6:
    case 40:
    case 64:
    case 66:
    case 68: return "]";
    default: return nullptr;
  }
}

}  // namespace

CMlFence::CMlFence(int id, int left, int right) : templateId(id), leftCode(left), rightCode(right) {
  kind = cml_kind_fence;
  box = AppendChild(std::make_unique<CMlBox>());
}

void CMlFence::SetLeftAttribute(const CMlAttribute& style) {
  leftAttribute = style;
  leftStyled = true;
}

void CMlFence::SetRightAttribute(const CMlAttribute& style) {
  rightAttribute = style;
  rightStyled = true;
}

std::string CMlFence::GetMathMLDelimiter(int code, int entityMode) {
  switch (code) {
    case 3: return "(";
    case 4: return ")";
    case 5: return "[";
    case 6: return "]";
    case 7: return "{";
    case 8: return "}";
    case 22:
    case 57: return "|";
    default: break;
  }
  const std::string name = stretchy_to_entity(code, entityMode);
  // A code the dictionary does not hold has no delimiter: "&?;" would not be well-formed.
  if (name == "?") return {};
  return "&" + name + ";";
}

std::string CMlFence::GetLatexDelimiter(int code, const LatexExportParams* params) {
  if (const char* text = plain_delimiter(code)) return text;
  const bool wiki = params->variant == latex_variant_wiki;
  switch (code) {
    case 7: return "\\{";
    case 8: return "\\}";
    case 9: return "\\langle";
    case 10: return "\\rangle";
    case 11: return "\\lfloor";
    case 12: return "\\rfloor";
    case 13: return "\\lceil";
    case 14: return "\\rceil";
    case 22: return "|";
    case 24:
    case 57: return "\\|";
    case 33: return wiki ? "[\\!\\left[" : "[\\kern-0.15em\\left[";
    case 34: return wiki ? "]\\!\\right]" : "]\\kern-0.15em\\right]";
    default: return {};
  }
}

std::string CMlFence::GetAsciiMathDelimiter(int code) {
  if (const char* text = plain_delimiter(code)) return text;
  switch (code) {
    case 7: return "{";
    case 8: return "}";
    case 9: return "langle";
    case 10: return "rangle";
    case 11: return "lfloor";
    case 12: return "rfloor";
    case 13: return "lceiling";
    case 14: return "rceiling";
    case 22:
    case 24:
    case 57: return "|";
    case 33: return "[";
    case 34: return "]";
    default: return {};
  }
}

std::string CMlFence::GetWolframDelimiter(int code) {
  if (const char* text = plain_delimiter(code)) return text;
  switch (code) {
    case 7: return "{";
    case 8: return "}";
    case 9: return "\\[LeftAngleBracket]";
    case 10: return "\\[RightAngleBracket]";
    case 11: return "\\[LeftFloor]";
    case 12: return "\\[RightFloor]";
    case 13: return "\\[LeftCeiling]";
    case 14: return "\\[RightCeiling]";
    case 22: return "|";
    case 24: return "\\[DoubleVerticalbar]";
    case 33: return "\\[LeftDoubleBracket]";
    case 34: return "\\[RightDoubleBracket]";
    default: return {};
  }
}

std::string CMlFence::GetSpeechDelimiter(int code) {
  switch (code) {
    case 3: return "left parenthesis";
    case 4: return "right parenthesis";
    case 5:
    case 11:
    case 13:
    case 39:
    case 63:
    case 65:
    case 67: return "left bracket";
    case 6:
    case 12:
    case 14:
    case 40:
    case 64:
    case 66:
    case 68: return "right bracket";
    case 7: return "left brace";
    case 8: return "right brace";
    case 9: return "left anglebracket";
    case 10: return "right anglebracket";
    case 22: return "vertical line";
    case 24: return "double vertical line";
    case 33: return "left barred bracket";
    case 34: return "right barred bracket";
    case 57: return "triple vertical line";
    default: return {};
  }
}

bool CMlFence::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                              const MathMLExportParams* params) {
  const std::string left = HasLeft() ? GetMathMLDelimiter(leftCode, params->entity) : std::string();
  const std::string right = HasRight() ? GetMathMLDelimiter(rightCode, params->entity) : std::string();
  if (left == "&;" || right == "&;") return ReportConverterError(3, "CMlFence::GenerateMathML");
  if (HasLeft() && left.empty()) NotConverted("fence");
  if (HasRight() && right.empty()) NotConverted("fence");
  const CMlXMLElement fenced = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), "mfenced");
  fenced.SetAttribute("open", left);
  fenced.SetAttribute("close", right);
  return CMlTemplate::GenerateMathML(doc, fenced, false, true, params);
}

std::string CMlFence::GenerateQjf(const ImportParams* params) {
  if (templateId < 0 || templateId > 2) return {};
  auto sign = [&](bool styled, const CMlAttribute& style, int code) {
    const std::string group = styled ? GenerateQjfStyleOf(params, style, 0, true) : GenerateQjfStyle(params, 1, true);
    return "\\V" + group + "(" + std::to_string(code) + ")";
  };
  std::string text = "\\T" + GenerateQjfTemplateStyle(params) + "(" + std::to_string(templateId) + ",3){" +
                     box->GenerateQjf(params);
  if (HasLeft()) text += sign(leftStyled, leftAttribute, leftCode);
  if (HasRight()) text += sign(rightStyled, rightAttribute, rightCode);
  return text + "}";
}

std::string CMlFence::GenerateLatex(const LatexExportParams* params) {
  const std::string left = HasLeft() ? GetLatexDelimiter(leftCode, params) : ".";
  const std::string right = HasRight() ? GetLatexDelimiter(rightCode, params) : ".";
  if (left.empty() || right.empty()) return NotConvertedLatex("fence", params);
  return ApplyLatexStyle("\\left" + left + WrapLatexArgument(box->GenerateLatex(params), 1) + "\\right" + right,
                         params);
}

std::string CMlFence::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const std::string left = HasLeft() ? GetAsciiMathDelimiter(leftCode) : "{:";
  const std::string right = HasRight() ? GetAsciiMathDelimiter(rightCode) : ":}";
  if (left.empty() || right.empty()) return NotConverted("fence");
  return left + box->GenerateAsciiMath(params) + right;
}

std::string CMlFence::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const std::string inner = box->GenerateWolframAlpha(params);
  if (leftCode == 11 && rightCode == 12) return "Floor[" + inner + "]";
  if (leftCode == 13 && rightCode == 14) return "Ceiling[" + inner + "]";
  if (leftCode == 9 && rightCode == 10) return "AngleBracket[" + inner + "]";
  if (leftCode == 24 && rightCode == 24) return "DoubleBracketingBar[" + inner + "]";
  const std::string left = HasLeft() ? GetWolframDelimiter(leftCode) : " ";
  const std::string right = HasRight() ? GetWolframDelimiter(rightCode) : " ";
  if (left.empty() || right.empty()) return NotConverted("fence");
  return left + inner + right;
}

std::string CMlFence::GenerateMathSpeech(const SpeechExportParams* params) {
  std::string left;
  std::string right;
  if (HasLeft()) {
    left = GetSpeechDelimiter(leftCode);
    if (left.empty()) return NotConverted("fence");
    left = PadSpeechWords(left, params, 2);
  }
  if (HasRight()) {
    right = GetSpeechDelimiter(rightCode);
    if (right.empty()) return NotConverted("fence");
    right = PadSpeechWords(right, params, 1);
  }
  return PadSpeechWords("open", params, 2) + left + box->GenerateMathSpeech(params) + right +
         EndClause("close", params);
}

CMlMid::CMlMid(int bar) : barCode(bar) {
  leftBox = AppendChild(std::make_unique<CMlBox>());
  rightBox = AppendChild(std::make_unique<CMlBox>());
}

bool CMlMid::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                            const MathMLExportParams* params) {
  const CMlXMLElement fenced = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), "mfenced");
  fenced.SetAttribute("open", "");
  fenced.SetAttribute("close", "");
  const std::string bar = stretchy_to_entity(barCode, params->entity);
  // A bar the dictionary does not hold is left out rather than written as the malformed "&?;".
  if (bar == "?") NotConverted("mid");
  fenced.SetAttribute("separators", bar == "?" ? std::string() : "&" + bar + ";");
  return leftBox->GenerateMathML(doc, fenced, false, true, params) &&
         rightBox->GenerateMathML(doc, fenced, false, true, params);
}

std::string CMlMid::GenerateQjf(const ImportParams* params) {
  return "\\T" + GenerateQjfTemplateStyle(params) + "(5){" + leftBox->GenerateQjf(params) +
         rightBox->GenerateQjf(params) + "\\V" + GenerateQjfStyle(params, 1, true) + "(" + std::to_string(barCode) +
         ")}";
}

std::string CMlMid::GenerateLatex(const LatexExportParams* params) {
  const std::string left = WrapLatexArgument(leftBox->GenerateLatex(params), 1);
  const std::string right = WrapLatexArgument(rightBox->GenerateLatex(params), 1);
  const char* bar = barCode == 22 ? "\\vert" : barCode == 24 ? "\\Vert" : "";
  return ApplyLatexStyle(left + bar + right, params);
}

std::string CMlMid::GenerateAsciiMath(const AsciiMathExportParams* params) {
  if (barCode == 24) return NotConverted("mid");
  const std::string left = leftBox->GenerateAsciiMath(params);
  return left + (barCode == 22 ? "|" : "") + rightBox->GenerateAsciiMath(params);
}

std::string CMlMid::GenerateWolframAlpha(const AsciiMathExportParams*) { return NotConverted("mid"); }

std::string CMlMid::GenerateMathSpeech(const SpeechExportParams*) { return NotConverted("mid"); }
