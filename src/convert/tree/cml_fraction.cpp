/*
 * Writes a node of one or two boxes in each target format, where the template id selects among
 * upright, diagonal and slash fractions, long divisions and a stacked pair without a bar. The slot
 * names do not fix the meaning: in template_division_quotient the numerator is the quotient and
 * the denominator the dividend, in template_rdivision_quotient it is the other way round, and the
 * one-slot divisions keep their content in the numerator. Each writer therefore picks its own slot
 * order by id. The denominator can be absent, so the writers test for it before use.
 */
#include "convert/tree/cml_fraction.h"

#include <memory>

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// For these ids the constructor makes no denominator box, and their sole content goes into the
// numerator.
bool has_one_slot(int templateId) {
  return templateId == template_division || templateId == template_rdivision || templateId == template_angle_division;
}

}  // namespace

CMlFraction::CMlFraction(int id, int bar) : templateId(id), barCode(bar) {
  kind = cml_kind_fraction;
  numerator = AppendChild(std::make_unique<CMlBox>());
  if (!has_one_slot(templateId)) denominator = AppendChild(std::make_unique<CMlBox>());
}

int CMlFraction::GetBarCode() const {
  // A bar code given explicitly wins; only an unknown one is derived from the template, so a slash
  // fraction built without a code reports stretchy_slash. A template_buildrel node has no bar and
  // falls to the default.
  if (barCode != stretchy_unknown) return barCode;
  switch (templateId) {
    case template_vertical_fraction:
    case template_script_vertical_fraction: return stretchy_horizontal_line;
    case template_diagonal_fraction:
    case template_script_diagonal_fraction:
    case template_slash_fraction: return stretchy_slash;
    case template_division:
    case template_division_quotient: return stretchy_division;
    case template_rdivision:
    case template_rdivision_quotient: return stretchy_rdivision;
    case template_angle_division: return stretchy_angle_division;
    default: return stretchy_unknown;
  }
}

bool CMlFraction::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                 const MathMLExportParams* params) {
  switch (templateId) {
    case template_vertical_fraction:
    case template_script_vertical_fraction:
    case template_diagonal_fraction:
    case template_script_diagonal_fraction:
    case template_slash_fraction:
    case template_division:
    case template_division_quotient:
    case template_buildrel:
    case template_rdivision:
    case template_rdivision_quotient:
    case template_angle_division: break;
    // Writes nothing for other ids and still reports success; this must come before the style
    // element is opened.
    default: return true;
  }
  const CMlXMLElement style = OpenStyleElement(contentMarkup, doc, parent);
  auto append = [&doc](const CMlXMLElement& to, const char* name) { return AppendElement(doc, to, name); };
  // A denominator dropped by a later change of template id writes nothing.
  auto write = [&doc, params](CMlBox* box, const CMlXMLElement& into, bool wrap = true) {
    return box == nullptr || box->GenerateMathML(doc, into, false, wrap, params);
  };
  auto mi = [&](const CMlXMLElement& to, const char* text) {
    append(to, "mi").AppendChild(doc.CreateTextNode(text));
  };
  if (templateId == template_vertical_fraction &&
      (barCode == stretchy_horizontal_double_line || barCode == stretchy_horizontal_triple_line)) {
    // munderover takes base, underscript and overscript in that order, so the denominator goes
    // before the numerator here. The base is = for the double line and the identity sign for the
    // triple one.
    const CMlXMLElement stack = append(style, "munderover");
    mi(stack, barCode == stretchy_horizontal_double_line ? "=" : "&#x2261;");
    return write(denominator, stack) && write(numerator, stack);
  }
  if (templateId == template_vertical_fraction || templateId == template_script_vertical_fraction ||
      templateId == template_diagonal_fraction || templateId == template_script_diagonal_fraction ||
      templateId == template_slash_fraction || templateId == template_buildrel) {
    // The screen sets the parts of a full-size fraction at its own size; in inline math a browser would set them
    // one script level smaller, as it does for the script-size forms.
    const bool fullSize = templateId == template_vertical_fraction || templateId == template_diagonal_fraction ||
                          templateId == template_slash_fraction;
    CMlXMLElement holder = style;
    if (fullSize) {
      holder = append(style, "mstyle");
      holder.SetAttribute("displaystyle", "true");
    }
    const CMlXMLElement frac = append(holder, "mfrac");
    if (template_id_in(templateId, template_diagonal_fraction, template_slash_fraction)) {
      frac.SetAttribute("bevelled", "true");
    }
    if (templateId == template_buildrel) frac.SetAttribute("linethickness", "0");
    // A hidden bar: "0" alone would read back as two expressions stacked without a bar.
    if (templateId == template_vertical_fraction && barCode == stretchy_horizontal_transparent_line) {
      frac.SetAttribute("linethickness", "0px");
    }
    // mfrac reads its first child as the numerator, so the order is fixed; && stops at the first
    // box that fails.
    return write(numerator, frac) && write(denominator, frac);
  }
  if (templateId == template_division) {
    const CMlXMLElement enclose = append(style, "menclose");
    enclose.SetAttribute("notation", "longdiv");
    return write(numerator, enclose);
  }
  if (templateId == template_rdivision || templateId == template_angle_division) {
    const CMlXMLElement enclose = append(style, "menclose");
    enclose.SetAttribute("notation", "bottom");
    // The row puts the sign and the content side by side above one bottom line.
    const CMlXMLElement row = append(enclose, "mrow");
    mi(row, templateId == template_rdivision ? ")" : "/");
    return write(numerator, row);
  }
  const CMlXMLElement table = append(style, "mtable");
  table.SetAttribute("columnspacing", "0pt");
  table.SetAttribute("rowspacing", "0pt");
  auto cell = [&]() {
    // Each call opens a new one-cell row, so the order of calls is the order of rows from top to
    // bottom.
    const CMlXMLElement td = append(append(table, "mtr"), "mtd");
    td.SetAttribute("columnalign", "right");
    return td;
  };
  if (templateId == template_division_quotient) {
    // The quotient sits in the first row, above the dividend under the longdiv sign.
    if (!write(numerator, cell())) return false;
    const CMlXMLElement enclose = append(cell(), "menclose");
    enclose.SetAttribute("notation", "longdiv");
    return write(denominator, enclose);
  }
  const CMlXMLElement enclose = append(cell(), "menclose");
  enclose.SetAttribute("notation", "bottom");
  const CMlXMLElement row = append(enclose, "mrow");
  mi(row, ")");
  // No wrapping, since the row is already there and holds the sign; here the numerator is the
  // dividend and the denominator, one row below, the quotient.
  if (!write(numerator, row, false)) return false;
  return write(denominator, cell());
}

void CMlFraction::AppendQjf(std::string& out, const ImportParams* params) {
  bool top_first = templateId == template_diagonal_fraction || templateId == template_script_diagonal_fraction ||
                   templateId == template_slash_fraction;
  // The stacked pair's slot order depends on platform and version: Mac at 554 or above puts the
  // bottom first, while Mac at 553 and other platforms at any version put the top first.
  if (templateId == template_buildrel) top_first = !(params->platform == platform_mac && params->version >= 554);
  AppendQjfTemplateHead(out, params, templateId);
  out += "){";
  const auto append_bottom = [&] {
    if (HasDenominator()) denominator->AppendQjf(out, params);
  };
  if (top_first) {
    numerator->AppendQjf(out, params);
    append_bottom();
  } else {
    append_bottom();
    numerator->AppendQjf(out, params);
  }
  // A stacked pair has no bar and gets no entry; the others write GetBarCode, so a bar left
  // unknown is filled in from the template.
  if (templateId != template_buildrel) {
    out += "\\V";
    AppendQjfStyle(out, params, 1, true);
    out += '(';
    AppendDecimal(out, GetBarCode());
    out += ')';
  }
  out += '}';
}

void CMlFraction::PropagateScriptLevel(int& level, const double& scriptSize, const std::string& scriptSizeUnit,
                                       const double& scriptScriptSize, const std::string& scriptScriptSizeUnit) {
  const bool smaller =
      templateId == template_script_vertical_fraction || templateId == template_script_diagonal_fraction;
  // The level is shared through a reference: at level 0 the boxes see 1, and it is back at 0 for
  // whatever follows this node.
  if (smaller) ++level;
  CMlTemplate::PropagateScriptLevel(level, scriptSize, scriptSizeUnit, scriptScriptSize, scriptScriptSizeUnit);
  if (smaller) --level;
}

std::string CMlFraction::GenerateLatex(const LatexExportParams* params) {
  const std::string n = WrapLatexArgument(numerator->GenerateLatex(params), 1);
  const std::string d = WrapLatexArgument(HasDenominator() ? denominator->GenerateLatex(params) : std::string(), 1);
  const bool latex = params->IsLatexVariant();
  const bool ams = (params->packages & latex_package_ams) != 0;
  // The fraction's own style shrinks after its children were written, so only the commands around it change.
  auto shrink = [this](bool always) {
    // With an inherited size of 10 the fraction gets 7. An explicit style with a size of its own,
    // say 12, is kept unless always is set, while an explicit 10 also drops to 7. The new value
    // stays in attribute after the call.
    const CMlAttribute inherited = GetInheritedAttribute();
    if (always || !attribute.explicitStyle) {
      attribute = inherited;
      attribute.size = inherited.size * 0.7;
    } else if (attribute.size == inherited.size) {
      attribute.size = inherited.size * 0.7;
    }
  };
  auto diagonal = [&]() {
    if (latex) {
      // Raises the numerator and lowers the denominator by 0.7ex in text boxes, whose dollar signs
      // go back into math; the \!\! pairs pull both towards the slash. The other form hangs the
      // parts on empty groups as superscript and subscript.
      return "\\raise0.7ex\\hbox{$" + n + "$}\\!\\!\\left/{}\\right.\\!\\!\\lower0.7ex\\hbox{$" + d + "$}";
    }
    return "{}^" + n + "\\!\\!\\diagup\\!\\!{}_" + d + "\\;";
  };
  std::string text;
  switch (templateId) {
    case template_vertical_fraction: text = "\\frac" + n + d; break;
    case template_script_vertical_fraction:
      if (ams) {
        text = "\\tfrac" + n + d;
      } else {
        // Without \tfrac the smaller size has to come from the style that ApplyLatexStyle puts
        // around \frac.
        shrink(false);
        text = "\\frac" + n + d;
      }
      break;
    case template_script_diagonal_fraction:
      shrink(true);
      text = diagonal();
      break;
    case template_diagonal_fraction: text = diagonal(); break;
    case template_slash_fraction: text = n + (latex ? "\\slash" : "\\diagup") + d; break;
    case template_division:
      // A closing parenthesis and an overline together form the long division sign; the upper
      // \atop row holds only spacing because there is no quotient.
      text = latex ? "{{\\hfill\\,\\,\\,}\\atop{\\left){}\\right.\\!\\!\\!\\overline{\\,\\,\\," + n + "}}}"
                   : "\\overline{\\left)" + n + "\\right.}";
      break;
    case template_division_quotient:
      text = latex ? "{{\\hfill\\,\\,\\, " + n + "}\\atop{\\left){}\\right.\\!\\!\\!\\overline{\\,\\,\\," + d + "}}}"
                   : "\\begin{array}{c}" + n + "\\\\{\\overline{\\left)" + d + "\\right.}}\\end{array}";
      break;
    case template_buildrel:
      text = latex ? "{" + n + "\\atop" + d + "}" : "\\begin{array}{c}" + n + "\\\\" + d + "\\end{array}";
      break;
    case template_rdivision:
      // Mirror image of the division: the line runs below, and the blank row for the quotient is
      // the lower one.
      text = latex ? "{{\\left){}\\right.\\!\\!\\!\\underline{\\,\\,\\," + n + "}}\\atop{\\hfill\\,\\,\\,}}"
                   : "\\underline{\\left)" + n + "\\right.}";
      break;
    case template_rdivision_quotient:
      text = latex ? "{{\\left){}\\right.\\!\\!\\!\\underline{\\,\\,\\," + n + "}}\\atop{\\hfill\\,\\,\\, " + d + "}}"
                   : "\\begin{array}{c}{\\underline{\\left)" + n + "\\right.}}\\\\" + d + "\\end{array}";
      break;
    // An unknown id is an error here and gives empty text, unlike MathML, which skips it silently,
    // and AsciiMath, which only reports it as not converted.
    default: ReportConverterError(*params->context, cml_error_logic, "CMlFraction::GenerateLatex"); return {};
  }
  return ApplyLatexStyle(text, params);
}

std::string CMlFraction::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const std::string n = numerator->GenerateAsciiMath(params);
  const std::string d = HasDenominator() ? denominator->GenerateAsciiMath(params) : std::string();
  // A diagonal fraction's sides stay bare unless empty; AsciiMath takes no side
  // of a fraction away.
  const auto side = [](const std::string& text) { return TrimBlanks(text).empty() ? "()" : text; };
  switch (templateId) {
    case template_vertical_fraction:
    case template_script_vertical_fraction: return AsciiMathGroup(n) + "/" + AsciiMathGroup(d);
    case template_diagonal_fraction:
    case template_script_diagonal_fraction:
    // An empty denominator under x gives x//().
    case template_slash_fraction: return side(n) + "//" + side(d);
    case template_buildrel: return "stackrel" + AsciiMathGroup(n) + AsciiMathGroup(d);
    case template_division:
    case template_rdivision: return ContentOnly(*params->context, "division", AsciiMathGroup(n));
    case template_division_quotient:
      // The dividend goes first in both quotient forms, which is why the slots are swapped against
      // the reversed one.
      return ContentOnly(*params->context, "division", AsciiMathGroup(d) + AsciiMathGroup(n));
    case template_rdivision_quotient:
      return ContentOnly(*params->context, "division", AsciiMathGroup(n) + AsciiMathGroup(d));
    default: return NotConverted(*params->context, "fraction");
  }
}

std::string CMlFraction::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  std::string n = numerator->GenerateWolframAlpha(params);
  std::string d = HasDenominator() ? denominator->GenerateWolframAlpha(params) : std::string();
  switch (templateId) {
    // The base comes first and the part above it second, the reverse of the AsciiMath order;
    // parentheses are stripped as the comma and brackets already separate the two.
    case template_buildrel: return "OverScript[" + StripParensAndTrim(d) + "," + StripParensAndTrim(n) + "]";
    case template_division:
    case template_rdivision: return ContentOnly(*params->context, "division", n);
    case template_division_quotient: return ContentOnly(*params->context, "division", d + " " + n);
    case template_rdivision_quotient: return ContentOnly(*params->context, "division", n + " " + d);
    default: break;
  }
  // Diagonal and slash sides stay bare; the others need parentheses, or a + b over c would turn
  // into a + b/c.
  if (!template_id_in(templateId, template_diagonal_fraction, template_slash_fraction)) {
    n = Parenthesize(n);
    d = Parenthesize(d);
  }
  if (!template_id_in(templateId, template_vertical_fraction, template_slash_fraction)) {
    return NotConverted(*params->context, "fraction");
  }
  const std::string r = n + "/" + d;
  // The match is exact, blanks included, and relies on the spacing that the boxes and Parenthesize
  // put out. A fraction of d over dx then becomes the operator d/dx, and its partial form D.
  if (r == "( d )/( dx )") return "d/dx";
  if (r == "( \\[PartialD] )/( \\[PartialD]  x )") return "D";
  return r;
}

std::string CMlFraction::GenerateMathSpeech(const SpeechExportParams* params) {
  const std::string n = numerator->GenerateMathSpeech(params);
  const std::string d = HasDenominator() ? denominator->GenerateMathSpeech(params) : std::string();
  switch (templateId) {
    case template_vertical_fraction:
    case template_script_vertical_fraction:
      return PadSpeechWords("fraction", params, 2) + n + PadSpeechWords("over", params, 3) + d +
             EndClause("end fraction", params);
    case template_diagonal_fraction:
    case template_script_diagonal_fraction:
    case template_slash_fraction: return n + PadSpeechWords("slash", params, 3) + d;
    // The reversed divisions are spoken as the divisions they mirror.
    case template_division:
    case template_rdivision:
      return PadSpeechWords("vertical division", params, 2) + n + EndClause("end vertical division", params);
    case template_division_quotient:
      // Dividend first, then the quotient: the denominator is spoken before the numerator.
      return PadSpeechWords("vertical division", params, 2) + d + PadSpeechWords("with result", params, 3) + n +
             EndClause("end vertical division", params);
    // The reversed form holds its dividend first.
    case template_rdivision_quotient:
      return PadSpeechWords("vertical division", params, 2) + n + PadSpeechWords("with result", params, 3) + d +
             EndClause("end vertical division", params);
    case template_buildrel:
      return PadSpeechWords("overscript", params, 2) + d + PadSpeechWords("over", params, 3) + n +
             EndClause("end overscript", params);
    default: return NotConverted(*params->context, "fraction");
  }
}
