/*
 * Writes one accent and its base as MathML, the own text format, LaTeX, AsciiMath, Wolfram text or
 * speech. The constructor creates an empty base box, and each writer lets that box write itself
 * and then sets the mark around the result. MathML takes the mark from an entity name, while
 * LaTeX, AsciiMath, Wolfram and speech look it up in the accent table by kind and code. Where the
 * table has nothing for a mark over the base, those four report a warning and still keep the
 * base's text.
 */
#include "convert/tree/cml_accent.h"

#include <memory>

#include "convert/tree/cml_accent_table.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/template_ids.h"

namespace {

constexpr int kind_before = 0;
constexpr int kind_after = 1;
constexpr int kind_over = 2;
// Means a reversed prime only together with kind_before: the table uses the same code 16 over the
// base for the grave accent, so test both values.
constexpr int reversed_prime = 16;
constexpr int vector_arrow = 3;
constexpr const char* upper_accent = "special upper accent";

const accent_row* find_row(int accentKind, int accentCode) {
  // The pair is the key, since codes are read per kind. The returned pointer refers to the
  // constant table and needs no release; null means the pair has no row.
  for (const accent_row& row : accent_table()) {
    if (row.accentKind == accentKind && row.accentCode == accentCode) return &row;
  }
  return nullptr;
}

// An accent before its base is written as the same accent after it, except the reversed prime.
const accent_row* text_row(int accentKind, int accentCode) {
  // A left prime (0, 5) thus finds the row (1, 5). A reversed prime (0, 16) becomes (1, 16), which
  // has no row, so callers that want to report it must test for it before they use the row.
  return find_row(accentKind == kind_before ? kind_after : accentKind, accentCode);
}

// A base of stacked rows: the screen sets a mark after it at its top, not on the line.
bool holds_stack(const CMlBox& box) {
  // Only direct children count; a fraction deeper inside another template does not make the base a
  // stack. Matrices are recognised by class, as the list of node kinds has none for them.
  for (std::size_t i = 0; i < box.GetChildCount(); ++i) {
    const CMlBase* child = box.GetChild(i);
    if (child->kind == cml_kind_multi_line || child->kind == cml_kind_fraction) return true;
    if (dynamic_cast<const CMlMatrix*>(child) != nullptr) return true;
  }
  return false;
}

}  // namespace

CMlAccent::CMlAccent(int accent, int code, int id) : accentKind(accent), accentCode(code), templateId(id) {
  kind = cml_kind_accent;
  // The box is handed over as a child, so base is a plain pointer that must not be deleted here.
  base = AppendChild(std::make_unique<CMlBox>());
}

bool CMlAccent::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                               const MathMLExportParams* params) {
  std::string name = accent_to_entity(accentCode, params->entity);
  if (name == "?") {
    // The name is later put between "&" and ";", so this gives the character reference "&#x003F;",
    // a question mark.
    name = "#x003F";
    const char* message = "The Accent is not supported. Converted to '?'";
    if (params->warningComment == 1) AppendWarningComment(message, accentCode, doc, parent);
    AddConverterWarningNumber(*params->context, message, accentCode);
  }
  const CMlXMLElement style = OpenStyleElement(contentMarkup, doc, parent);
  if (accentKind != kind_before && accentKind != kind_after && accentKind != kind_over) return true;
  const auto append_accent = [&](const CMlXMLElement& layout) {
    AppendElement(doc, layout, "mo").AppendChild(doc.CreateTextNode("&" + name + ";"));
  };
  // Beside a stack the mark would stand on the line: as a superscript kept at full size a browser
  // raises it to the stack's top, as the screen does.
  if (accentKind == kind_after && holds_stack(*base)) {
    // msup takes exactly two children, base first and script second, so the base is asked to wrap
    // itself in a row and the mark goes into one mstyle.
    const CMlXMLElement script = AppendElement(doc, style, "msup");
    if (!base->GenerateMathML(doc, script, false, true, params)) return false;
    const CMlXMLElement fullSize = AppendElement(doc, script, "mstyle");
    // msup raises the script level of its second child; setting it back to 0 keeps the mark at
    // full size.
    fullSize.SetAttribute("scriptlevel", "0");
    append_accent(fullSize);
    return true;
  }
  // A prime's glyph stands raised already: as a script a browser draws it small and high above a
  // base of one line, so it goes beside the base, as on the screen.
  if (accentKind != kind_over) {
    const CMlXMLElement row = AppendElement(doc, style, "mrow");
    if (accentKind == kind_before) append_accent(row);
    if (!base->GenerateMathML(doc, row, false, true, params)) return false;
    if (accentKind == kind_after) append_accent(row);
    return true;
  }
  // The accent on the layout: a browser sets the mark at full size close over the base only then.
  const CMlXMLElement layout = AppendElement(doc, style, "mover");
  layout.SetAttribute("accent", "true");
  // The base must be written before the mark, because mover reads its first child as the base and
  // its second as the script over it.
  if (!base->GenerateMathML(doc, layout, false, true, params)) return false;
  const CMlXMLElement mo = AppendElement(doc, layout, "mo");
  mo.SetAttribute("accent", "true");
  mo.AppendChild(doc.CreateTextNode("&" + name + ";"));
  return true;
}

// Two forms exist: a lone accent writes \A with its numbers and then the base in braces, while an
// accent template writes \T with the base and the \A inside one pair of braces.
void CMlAccent::AppendQjf(std::string& out, const ImportParams* params) {
  const auto append_accent = [&] {
    out += "\\A";
    AppendQjfStyle(out, params, 1, true);
    out += '(';
    AppendDecimals(out, {accentKind, accentCode});
    out += ')';
  };
  if (template_id_in(templateId, template_left_accent, template_right_accent)) {
    AppendQjfTemplateHead(out, params, templateId);
    out += "){";
    // Here the base keeps its own group, because the \A that follows stands in the same braces and
    // the two have to stay apart.
    base->AppendQjf(out, params);
    append_accent();
    out += '}';
    return;
  }
  append_accent();
  out += '{';
  // The braces written here already group the base, so its own \B{...} is taken off: a base
  // written as \B{x} ends up as {x}.
  CMlBox::AppendQjfWithoutGroup(out, *base, params);
  out += '}';
}

std::string CMlAccent::GenerateLatex(const LatexExportParams* params) {
  const std::string b = WrapLatexArgument(base->GenerateLatex(params), 1);
  // An accent LaTeX cannot show leaves its base.
  std::string text = b;
  if (accentKind == kind_before && accentCode == reversed_prime) {
    text = NotConvertedLatex("left bprime accent", params) + b;
  } else if (accentKind == kind_over || accentKind == kind_after) {
    const accent_row* row = find_row(accentKind, accentCode);
    if (row != nullptr && row->latex != nullptr) {
      // Testing latex alone is enough, because the table sets latex and latexClose together. A
      // degree after the base gives "\mathop ", the base, then "\nolimits^{\circ}"; a prime has an
      // empty latex and adds just "'" behind the base.
      text = row->latex + b + row->latexClose;
    } else if (accentKind == kind_over) {
      // Code 19 over the base has a row without LaTeX and is reported as "upper hacute accent"; a
      // code without a row gets the general name. An accent after the base that has no row keeps
      // the base with no report.
      text = NotConvertedLatex(row != nullptr ? row->construct : upper_accent, params) + b;
    }
  }
  return ApplyLatexStyle(text, params);
}

std::string CMlAccent::GenerateAsciiMath(const AsciiMathExportParams* params) {
  if (accentKind < kind_before || accentKind > kind_over) return {};
  const std::string a = base->GenerateAsciiMath(params);
  // Tested before the lookup, since text_row finds nothing for it and the base would then be
  // returned without a warning.
  if (accentKind == kind_before && accentCode == reversed_prime) {
    return ContentOnly(*params->context, "left bprime accent", a);
  }
  const accent_row* row = text_row(accentKind, accentCode);
  if (accentKind == kind_over) {
    if (row == nullptr) return ContentOnly(*params->context, upper_accent, AsciiMathGroup(a));
    if (row->asciimath == nullptr) return ContentOnly(*params->context, row->construct, AsciiMathGroup(a));
    // The group keeps a longer base under the mark: "hat" and "xy" give "hat(xy)". A base of one
    // character stays bare.
    return row->asciimath + AsciiMathGroup(a);
  }
  if (row == nullptr) return a;
  // The degree sign (1, 21) is such a row: the base is returned alone and "degree" is reported.
  if (row->asciimath == nullptr) return ContentOnly(*params->context, row->construct, a);
  return a + row->asciimath;
}

std::string CMlAccent::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  if (accentKind < kind_before || accentKind > kind_over) return {};
  const std::string w = base->GenerateWolframAlpha(params);
  const accent_row* row = text_row(accentKind, accentCode);
  if (accentKind == kind_over) {
    if (row == nullptr || row->wolfram == nullptr) return ContentOnly(*params->context, upper_accent, w);
    // The base loses its outer parentheses because the brackets already delimit it: "(x)" under
    // code 3 gives "OverScript[x,\[RightArrow]]".
    return "OverScript[" + StripParensAndTrim(w) + "," + row->wolfram + "]";
  }
  const bool reversedPrime = accentKind == kind_before && accentCode == reversed_prime;
  // The suffix is added without a null test, so each row of kind 1 must have its wolfram text. A
  // left prime on "x" gives "x'", and the next check adds the warning.
  const std::string text = row != nullptr && !reversedPrime ? w + row->wolfram : w;
  // Every accent before its base is marked, whatever it writes.
  if (accentKind == kind_before || row == nullptr) return ContentOnly(*params->context, "script", text);
  return text;
}

std::string CMlAccent::GenerateMathSpeech(const SpeechExportParams* params) {
  if (accentKind < kind_before || accentKind > kind_over) return {};
  const std::string b = base->GenerateMathSpeech(params);
  if (accentKind == kind_before && accentCode == reversed_prime) {
    return ContentOnly(*params->context, "left bprime accent", b);
  }
  const accent_row* row = text_row(accentKind, accentCode);
  if (accentKind == kind_over) {
    if (row == nullptr) return ContentOnly(*params->context, upper_accent, b);
    if (row->speech == nullptr) return ContentOnly(*params->context, row->construct, b);
    // The vector is spoken right after its base, as in "x vector", without the word "over" that
    // other marks get.
    if (accentCode == vector_arrow) return b + PadSpeechWords(row->speech, params, 1);
    // "over" brings a blank on both sides, so the mark's words need none: "x" with code 12 is
    // spoken "x over hat".
    return b + PadSpeechWords("over", params, 3) + PadSpeechWords(row->speech, params, 0);
  }
  if (row == nullptr) return b;
  // Rows of kind 1 must have speech, as it is not tested for null here. With dashes on, "x" and a
  // double prime give "x double-prime".
  return b + PadSpeechWords(row->speech, params, 1);
}
