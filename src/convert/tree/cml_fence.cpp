#include "convert/tree/cml_fence.h"

#include <memory>

#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// The delimiter texts of the codes every target writes the same way.
const char* plain_delimiter(int code) {
  // Null tells the caller to go on to its own table, because the spelling of that code differs
  // between targets. Corners and open brackets have no sign of their own here and fold into [ or
  // ].
  switch (code) {
    case stretchy_lparen: return "(";
    case stretchy_rparen: return ")";
    case stretchy_lbracket:
    case stretchy_lopenbracket:
    case stretchy_ulcorner:
    case stretchy_llcorner:
    case stretchy_ullcorner: return "[";
    case stretchy_rbracket:
    case stretchy_ropenbracket:
    case stretchy_urcorner:
    case stretchy_lrcorner:
    case stretchy_ulrcorner: return "]";
    default: return nullptr;
  }
}

// A fence or bar as an operator that stretches over its row; `delimiter` is a character or "&name;",
// and an empty one writes nothing.
CMlXMLElement stretchy_operator(CMlXMLDocument& doc, const CMlXMLElement& row, const std::string& delimiter,
                                const char* form) {
  const CMlXMLElement mo = CMlBase::AppendElement(doc, row, "mo");
  mo.SetAttribute("form", form);
  // A bar between two parts separates instead of enclosing, so the infix form alone is marked as
  // no fence.
  mo.SetAttribute("fence", std::string(form) == "infix" ? "false" : "true");
  mo.SetAttribute("stretchy", "true");
  if (delimiter.starts_with('&')) {
    // Cuts off the leading & and the closing ; and passes only the name on: &abc; becomes abc.
    CMlBase::AppendCharacter(delimiter.substr(1, delimiter.size() - 2), doc, mo);
  } else {
    mo.AppendChild(doc.CreateTextNode(delimiter));
  }
  return mo;
}

void append_stretchy_operator(CMlXMLDocument& doc, const CMlXMLElement& row, const std::string& delimiter,
                              const char* form) {
  if (!delimiter.empty()) stretchy_operator(doc, row, delimiter, form);
}

}  // namespace

CMlFence::CMlFence(int id, int left, int right) : templateId(id), leftCode(left), rightCode(right) {
  kind = cml_kind_fence;
  box = AppendChild(std::make_unique<CMlBox>());
}

void CMlFence::SetLeftAttribute(const CMlAttribute& style) {
  // Of the writers here, AppendQjf alone reads this style, and only once the flag is set; until
  // then the delimiter takes the style written by AppendQjfStyle.
  leftAttribute = style;
  leftStyled = true;
}

void CMlFence::SetRightAttribute(const CMlAttribute& style) {
  rightAttribute = style;
  rightStyled = true;
}

std::string CMlFence::GetMathMLDelimiter(int code, int entityMode) {
  // Corners and open brackets are not folded into [ and ] as in the LaTeX, AsciiMath and Wolfram
  // tables; they go on to the dictionary, as does the double bar, while the triple bar becomes a
  // single one. entityMode matters only for codes that reach the dictionary.
  switch (code) {
    case stretchy_lparen: return "(";
    case stretchy_rparen: return ")";
    case stretchy_lbracket: return "[";
    case stretchy_rbracket: return "]";
    case stretchy_lbrace: return "{";
    case stretchy_rbrace: return "}";
    case stretchy_vertical_line:
    case stretchy_vertical_triple_line: return "|";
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
    case stretchy_lbrace: return "\\{";
    case stretchy_rbrace: return "\\}";
    case stretchy_langle: return "\\langle";
    case stretchy_rangle: return "\\rangle";
    case stretchy_lfloor: return "\\lfloor";
    case stretchy_rfloor: return "\\rfloor";
    case stretchy_lceil: return "\\lceil";
    case stretchy_rceil: return "\\rceil";
    case stretchy_vertical_line: return "|";
    case stretchy_vertical_double_line:
    case stretchy_vertical_triple_line: return "\\|";
    // This text carries a \left of its own. With the one GenerateLatex puts in front, a barred
    // pair becomes \left[\kern-0.15em\left[ ... \right]\kern-0.15em\right], so every \left has its
    // \right. The negative kern, or \! for the wiki variant, pulls the two brackets together.
    case stretchy_lbbracket: return wiki ? "[\\!\\left[" : "[\\kern-0.15em\\left[";
    case stretchy_rbbracket: return wiki ? "]\\!\\right]" : "]\\kern-0.15em\\right]";
    default: return {};
  }
}

std::string CMlFence::GetAsciiMathDelimiter(int code) {
  if (const char* text = plain_delimiter(code)) return text;
  switch (code) {
    case stretchy_lbrace: return "{";
    case stretchy_rbrace: return "}";
    case stretchy_langle: return "langle";
    case stretchy_rangle: return "rangle";
    case stretchy_lfloor: return "lfloor";
    case stretchy_rfloor: return "rfloor";
    case stretchy_lceil: return "lceiling";
    case stretchy_rceil: return "rceiling";
    case stretchy_vertical_line:
    case stretchy_vertical_double_line:
    case stretchy_vertical_triple_line: return "|";
    case stretchy_lbbracket: return "[";
    case stretchy_rbbracket: return "]";
    default: return {};
  }
}

std::string CMlFence::GetWolframDelimiter(int code) {
  if (const char* text = plain_delimiter(code)) return text;
  switch (code) {
    case stretchy_lbrace: return "{";
    case stretchy_rbrace: return "}";
    case stretchy_langle: return "\\[LeftAngleBracket]";
    case stretchy_rangle: return "\\[RightAngleBracket]";
    case stretchy_lfloor: return "\\[LeftFloor]";
    case stretchy_rfloor: return "\\[RightFloor]";
    case stretchy_lceil: return "\\[LeftCeiling]";
    case stretchy_rceil: return "\\[RightCeiling]";
    case stretchy_vertical_line: return "|";
    case stretchy_vertical_double_line: return "\\[DoubleVerticalbar]";
    case stretchy_lbbracket: return "\\[LeftDoubleBracket]";
    case stretchy_rbbracket: return "\\[RightDoubleBracket]";
    default: return {};
  }
}

std::string CMlFence::GetSpeechDelimiter(int code) {
  // This table holds each code that the LaTeX, AsciiMath and Wolfram tables hold, and IsFenceCode
  // relies on that: a new delimiter needs a text here too. Floors and ceilings are spoken as plain
  // brackets.
  switch (code) {
    case stretchy_lparen: return "left parenthesis";
    case stretchy_rparen: return "right parenthesis";
    case stretchy_lbracket:
    case stretchy_lfloor:
    case stretchy_lceil:
    case stretchy_lopenbracket:
    case stretchy_ulcorner:
    case stretchy_llcorner:
    case stretchy_ullcorner: return "left bracket";
    case stretchy_rbracket:
    case stretchy_rfloor:
    case stretchy_rceil:
    case stretchy_ropenbracket:
    case stretchy_urcorner:
    case stretchy_lrcorner:
    case stretchy_ulrcorner: return "right bracket";
    case stretchy_lbrace: return "left brace";
    case stretchy_rbrace: return "right brace";
    case stretchy_langle: return "left anglebracket";
    case stretchy_rangle: return "right anglebracket";
    case stretchy_vertical_line: return "vertical line";
    case stretchy_vertical_double_line: return "double vertical line";
    case stretchy_lbbracket: return "left barred bracket";
    case stretchy_rbbracket: return "right barred bracket";
    case stretchy_vertical_triple_line: return "triple vertical line";
    default: return {};
  }
}

bool CMlFence::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                              const MathMLExportParams* params) {
  // An empty text can mean a side the template lacks or a code with no delimiter; the HasLeft and
  // HasRight tests below tell them apart, so that only the second is reported.
  const std::string left = HasLeft() ? GetMathMLDelimiter(leftCode, params->entity) : std::string();
  const std::string right = HasRight() ? GetMathMLDelimiter(rightCode, params->entity) : std::string();
  // An empty entity name would give this text. The check comes before any element is appended, so
  // a failure leaves the document as it was.
  if (left == "&;" || right == "&;") {
    return ReportConverterError(*params->context, cml_error_illegal_qjf, "CMlFence::GenerateMathML");
  }
  if (HasLeft() && left.empty()) NotConverted(*params->context, "fence");
  if (HasRight() && right.empty()) NotConverted(*params->context, "fence");
  // A row with stretchy fence operators: browsers no longer draw mfenced.
  const CMlXMLElement row = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), "mrow");
  // The operators must be siblings of the content inside one mrow, in reading order, since a
  // stretchy mo takes its height from the row it stands in. An empty text adds no operator.
  append_stretchy_operator(doc, row, left, "prefix");
  if (!CMlTemplate::GenerateMathML(doc, row, false, true, params)) return false;
  append_stretchy_operator(doc, row, right, "postfix");
  return true;
}

void CMlFence::AppendQjf(std::string& out, const ImportParams* params) {
  if (!template_id_in(templateId, template_left_right, template_right)) return;
  // Writes one delimiter as \V, its style and the code in parentheses. A style set for that side
  // wins over the general one.
  const auto sign = [&](bool styled, const CMlAttribute& style, int code) {
    out += "\\V";
    if (styled) {
      AppendQjfStyleOf(out, params, style, 0, true);
    } else {
      AppendQjfStyle(out, params, 1, true);
    }
    out += '(';
    AppendDecimal(out, code);
    out += ')';
  };
  AppendQjfTemplateHead(out, params, templateId);
  out += ",3){";
  box->AppendQjf(out, params);
  if (HasLeft()) sign(leftStyled, leftAttribute, leftCode);
  if (HasRight()) sign(rightStyled, rightAttribute, rightCode);
  out += '}';
}

std::string CMlFence::GenerateLatex(const LatexExportParams* params) {
  // LaTeX demands a \right for each \left, and the dot is its invisible delimiter: a brace on the
  // left alone gives \left\{ ... \right. around the content.
  const std::string left = HasLeft() ? GetLatexDelimiter(leftCode, params) : ".";
  const std::string right = HasRight() ? GetLatexDelimiter(rightCode, params) : ".";
  // Wrapped because the text before it can end in a command: \left\langle directly followed by x
  // would read as \langlex.
  const std::string inner = WrapLatexArgument(box->GenerateLatex(params), 1);
  if (left.empty() || right.empty()) return ContentOnlyLatex("fence", inner, params);
  return ApplyLatexStyle("\\left" + left + inner + "\\right" + right, params);
}

std::string CMlFence::GenerateAsciiMath(const AsciiMathExportParams* params) {
  // {: and :} are AsciiMath's invisible brackets, so a one-sided fence still forms a pair. The
  // fallback for a code without a text uses them on both sides.
  const std::string left = HasLeft() ? GetAsciiMathDelimiter(leftCode) : "{:";
  const std::string right = HasRight() ? GetAsciiMathDelimiter(rightCode) : ":}";
  const std::string inner = box->GenerateAsciiMath(params);
  if (left.empty() || right.empty()) return ContentOnly(*params->context, "fence", "{:" + inner + ":}");
  return left + inner + right;
}

std::string CMlFence::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const std::string inner = box->GenerateWolframAlpha(params);
  // Matching pairs become a function whose own brackets replace the delimiters, so a floored x
  // gives Floor[x]. Mixed pairs, such as a floor closed by a ceiling, go on to the delimiter texts
  // and give \[LeftFloor]x\[RightCeiling].
  if (leftCode == stretchy_lfloor && rightCode == stretchy_rfloor) return "Floor[" + inner + "]";
  if (leftCode == stretchy_lceil && rightCode == stretchy_rceil) return "Ceiling[" + inner + "]";
  if (leftCode == stretchy_langle && rightCode == stretchy_rangle) return "AngleBracket[" + inner + "]";
  if (leftCode == stretchy_vertical_double_line && rightCode == stretchy_vertical_double_line) {
    return "DoubleBracketingBar[" + inner + "]";
  }
  const std::string left = HasLeft() ? GetWolframDelimiter(leftCode) : " ";
  const std::string right = HasRight() ? GetWolframDelimiter(rightCode) : " ";
  if (left.empty() || right.empty()) return ContentOnly(*params->context, "fence", "(" + inner + ")");
  return left + inner + right;
}

std::string CMlFence::GenerateMathSpeech(const SpeechExportParams* params) {
  const std::string inner = box->GenerateMathSpeech(params);
  const std::string left = HasLeft() ? GetSpeechDelimiter(leftCode) : std::string();
  const std::string right = HasRight() ? GetSpeechDelimiter(rightCode) : std::string();
  if ((HasLeft() && left.empty()) || (HasRight() && right.empty())) {
    return ContentOnly(*params->context, "fence", inner);
  }
  return PadSpeechWords("open", params, 2) + (left.empty() ? left : PadSpeechWords(left, params, 2)) + inner +
         (right.empty() ? right : PadSpeechWords(right, params, 1)) + EndClause("close", params);
}

CMlFenceSign::CMlFenceSign(int signCode) : code(signCode) {}

// A code that passes can still lack a text in one target: the triple bar is spoken but has no
// Wolfram text, so the writers below test for an empty result again.
bool CMlFenceSign::IsFenceCode(int code) { return !CMlFence::GetSpeechDelimiter(code).empty(); }

bool CMlFenceSign::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                  const MathMLExportParams* params) {
  const std::string delimiter = CMlFence::GetMathMLDelimiter(code, params->entity);
  // Reported but still a success, so one unknown sign does not stop the rest of the export;
  // returning before the wrapper is opened leaves no empty element.
  if (delimiter.empty()) {
    NotConverted(*params->context, "fence");
    return true;
  }
  // Left delimiters have the odd codes, right ones the even codes; the bars stand between.
  const bool bar = code == stretchy_vertical_line || code == stretchy_vertical_double_line ||
                   code == stretchy_vertical_triple_line;
  // Bars are sorted out before the parity test, which would otherwise make them a prefix or
  // postfix by their number. Infix also makes stretchy_operator mark them as no fence.
  const CMlXMLElement mo = stretchy_operator(doc, OpenContentWrapper(contentMarkup, doc, parent), delimiter,
                                             bar ? "infix" : code % 2 == 1 ? "prefix" : "postfix");
  bool colorDiffers = false;
  bool sizeDiffers = false;
  bool variantDiffers = false;
  CompareWithInherited(colorDiffers, sizeDiffers, variantDiffers, false);
  if (sizeDiffers && attribute.size > 0 && attribute.sizeUnit != "%") mo.SetAttribute("mathsize", GetSizeText());
  if (colorDiffers && attribute.color != 0) mo.SetAttribute("mathcolor", GetColorText());
  return true;
}

// The barred brackets' delimiters stretch their second bracket with \left or \right, which has no
// partner here: both brackets stay at their size.
std::string CMlFenceSign::GenerateLatex(const LatexExportParams* params) {
  std::string text = CMlFence::GetLatexDelimiter(code, params);
  if (text.empty()) return NotConvertedLatex("fence", params);
  // For a left barred bracket, [\kern-0.15em\left[ becomes [\kern-0.15em[. One erase per word is
  // enough, as no delimiter text holds either word twice.
  for (const std::string_view word : {std::string_view("\\left"), std::string_view("\\right")}) {
    if (const std::size_t at = text.find(word); at != std::string::npos) text.erase(at, word.size());
  }
  // A command name runs on over following letters: \langle before x needs the blank, a | does not.
  return ApplyLatexStyle(EndsInControlWord(text) ? text + " " : text, params);
}

// Floors and ceilings alone take AsciiMath's own signs, which read back alone; their names read only as
// a bracket pair's sides.
std::string CMlFenceSign::GenerateAsciiMath(const AsciiMathExportParams* params) {
  std::string text;
  switch (code) {
    case stretchy_lfloor: text = "|__"; break;
    case stretchy_rfloor: text = "__|"; break;
    case stretchy_lceil: text = "|~"; break;
    case stretchy_rceil: text = "~|"; break;
    default: text = CMlFence::GetAsciiMathDelimiter(code); break;
  }
  if (text.empty()) return NotConverted(*params->context, "fence");
  // The blanks keep the sign from joining its neighbours; two single bars in a row would otherwise
  // run together as ||.
  return " " + text + " ";
}

std::string CMlFenceSign::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const std::string text = CMlFence::GetWolframDelimiter(code);
  if (text.empty()) return NotConverted(*params->context, "fence");
  return " " + text + " ";
}

std::string CMlFenceSign::GenerateMathSpeech(const SpeechExportParams* params) {
  return PadSpeechWords(CMlFence::GetSpeechDelimiter(code), params, 0);
}

CMlMid::CMlMid(int bar) : barCode(bar) {
  leftBox = AppendChild(std::make_unique<CMlBox>());
  rightBox = AppendChild(std::make_unique<CMlBox>());
}

bool CMlMid::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                            const MathMLExportParams* params) {
  const CMlXMLElement row = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), "mrow");
  // Read straight from the dictionary, so a single bar comes out as its entity and not as the
  // literal | that GetMathMLDelimiter returns.
  const std::string bar = stretchy_to_entity(barCode, params->entity);
  // A bar the dictionary does not hold is left out rather than written as the malformed "&?;".
  if (bar == "?") NotConverted(*params->context, "mid");
  if (!leftBox->GenerateMathML(doc, row, false, true, params)) return false;
  // Sits between the two sides in the same mrow so that it stretches with both; with an unknown
  // bar, the empty text leaves the sides next to each other.
  append_stretchy_operator(doc, row, bar == "?" ? std::string() : "&" + bar + ";", "infix");
  return rightBox->GenerateMathML(doc, row, false, true, params);
}

void CMlMid::AppendQjf(std::string& out, const ImportParams* params) {
  AppendQjfTemplateHead(out, params, template_mid);
  out += "){";
  // Both boxes come before the bar entry, although the bar stands between them on the page; the
  // code at the end gives the bar's kind.
  leftBox->AppendQjf(out, params);
  rightBox->AppendQjf(out, params);
  out += "\\V";
  AppendQjfStyle(out, params, 1, true);
  out += '(';
  AppendDecimal(out, barCode);
  out += ")}";
}

std::string CMlMid::GenerateLatex(const LatexExportParams* params) {
  const std::string left = WrapLatexArgument(leftBox->GenerateLatex(params), 1);
  // The wrapping keeps the right side's first letter from extending the \vert or \Vert before it.
  const std::string right = WrapLatexArgument(rightBox->GenerateLatex(params), 1);
  const char* bar = barCode == stretchy_vertical_line          ? "\\vert"
                    : barCode == stretchy_vertical_double_line ? "\\Vert"
                                                               : "";
  return ApplyLatexStyle(left + bar + right, params);
}

// A bar between the two sides where the target has its sign; the sides alone,
// with a warning, where not.
std::string CMlMid::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const std::string left = leftBox->GenerateAsciiMath(params);
  const std::string right = rightBox->GenerateAsciiMath(params);
  if (barCode != stretchy_vertical_line) return ContentOnly(*params->context, "mid", left + " " + right);
  return left + "|" + right;
}

std::string CMlMid::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const std::string left = leftBox->GenerateWolframAlpha(params);
  const std::string right = rightBox->GenerateWolframAlpha(params);
  const std::string bar = CMlFence::GetWolframDelimiter(barCode);
  // Single and double bars have a Wolfram text; the triple one has none and leaves the sides
  // separated by a blank.
  if (bar.empty()) return ContentOnly(*params->context, "mid", left + " " + right);
  return left + " " + bar + " " + right;
}

std::string CMlMid::GenerateMathSpeech(const SpeechExportParams* params) {
  const std::string left = leftBox->GenerateMathSpeech(params);
  const std::string right = rightBox->GenerateMathSpeech(params);
  const std::string bar = CMlFence::GetSpeechDelimiter(barCode);
  if (bar.empty()) return ContentOnly(*params->context, "mid", left + " " + right);
  return left + PadSpeechWords(bar, params, 3) + right;
}
