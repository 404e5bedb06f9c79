#include "convert/tree/cml_fraction.h"

#include <memory>

#include "convert/tree/cml_report.h"
#include "convert/tree/cml_xml_document.h"

namespace {

bool has_one_slot(int templateId) { return templateId == 13 || templateId == 54 || templateId == 60; }

}  // namespace

CMlFraction::CMlFraction(int id, int bar) : templateId(id), barCode(bar) {
  kind = cml_kind_fraction;
  numerator = AppendChild(std::make_unique<CMlBox>());
  if (!has_one_slot(templateId)) denominator = AppendChild(std::make_unique<CMlBox>());
}

int CMlFraction::GetBarCode() const {
  if (barCode != -1) return barCode;
  switch (templateId) {
    case 6:
    case 7: return 23;
    case 8:
    case 9:
    case 10: return 21;
    case 13:
    case 14: return 32;
    case 54:
    case 55: return 35;
    case 60: return 55;
    default: return -1;
  }
}

bool CMlFraction::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                 const MathMLExportParams* params) {
  switch (templateId) {
    case 6: case 7: case 8: case 9: case 10: case 13: case 14: case 52: case 54: case 55: case 60: break;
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
  if (templateId == 6 && (barCode == 25 || barCode == 58)) {
    const CMlXMLElement stack = append(style, "munderover");
    mi(stack, barCode == 25 ? "=" : "&#x2261;");
    return write(denominator, stack) && write(numerator, stack);
  }
  if (templateId == 6 || templateId == 7 || templateId == 8 || templateId == 9 || templateId == 10 ||
      templateId == 52) {
    const CMlXMLElement frac = append(style, "mfrac");
    if (templateId >= 8 && templateId <= 10) frac.SetAttribute("bevelled", "true");
    if (templateId == 52) frac.SetAttribute("linethickness", "0");
    return write(numerator, frac) && write(denominator, frac);
  }
  if (templateId == 13) {
    const CMlXMLElement enclose = append(style, "menclose");
    enclose.SetAttribute("notation", "longdiv");
    return write(numerator, enclose);
  }
  if (templateId == 54 || templateId == 60) {
    const CMlXMLElement enclose = append(style, "menclose");
    enclose.SetAttribute("notation", "bottom");
    const CMlXMLElement row = append(enclose, "mrow");
    mi(row, templateId == 54 ? ")" : "/");
    return write(numerator, row);
  }
  const CMlXMLElement table = append(style, "mtable");
  table.SetAttribute("columnspacing", "0pt");
  table.SetAttribute("rowspacing", "0pt");
  auto cell = [&]() {
    const CMlXMLElement td = append(append(table, "mtr"), "mtd");
    td.SetAttribute("columnalign", "right");
    return td;
  };
  if (templateId == 14) {
    if (!write(numerator, cell())) return false;
    const CMlXMLElement enclose = append(cell(), "menclose");
    enclose.SetAttribute("notation", "longdiv");
    return write(denominator, enclose);
  }
  const CMlXMLElement enclose = append(cell(), "menclose");
  enclose.SetAttribute("notation", "bottom");
  const CMlXMLElement row = append(enclose, "mrow");
  mi(row, ")");
  if (!write(numerator, row, false)) return false;
  return write(denominator, cell());
}

std::string CMlFraction::GenerateQjf(const ImportParams* params) {
  const std::string top = numerator->GenerateQjf(params);
  const std::string bottom = HasDenominator() ? denominator->GenerateQjf(params) : std::string();
  bool top_first = templateId == 8 || templateId == 9 || templateId == 10;
  if (templateId == 52) top_first = !(params->platform == platform_mac && params->version >= 554);
  std::string text = "\\T" + GenerateQjfTemplateStyle(params) + "(" + std::to_string(templateId) + "){";
  text += top_first ? top + bottom : bottom + top;
  if (templateId == 52) return text + "}";
  return text + "\\V" + GenerateQjfStyle(params, 1, true) + "(" + std::to_string(GetBarCode()) + ")}";
}

void CMlFraction::PropagateScriptLevel(int& level, const double& scriptSize, const std::string& scriptSizeUnit,
                                       const double& scriptScriptSize, const std::string& scriptScriptSizeUnit) {
  const bool smaller = templateId == 7 || templateId == 9;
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
      return "\\raise0.7ex\\hbox{$" + n + "$}\\!\\!\\left/{}\\right.\\!\\!\\lower0.7ex\\hbox{$" + d + "$}";
    }
    return "{}^" + n + "\\!\\!\\diagup\\!\\!{}_" + d + "\\;";
  };
  std::string text;
  switch (templateId) {
    case 6: text = "\\frac" + n + d; break;
    case 7:
      if (ams) {
        text = "\\tfrac" + n + d;
      } else {
        shrink(false);
        text = "\\frac" + n + d;
      }
      break;
    case 9: shrink(true); text = diagonal(); break;
    case 8: text = diagonal(); break;
    case 10: text = n + (latex ? "\\slash" : "\\diagup") + d; break;
    case 13:
      text = latex ? "{{\\hfill\\,\\,\\,}\\atop{\\left){}\\right.\\!\\!\\!\\overline{\\,\\,\\," + n + "}}}"
                   : "\\overline{\\left)" + n + "\\right.}";
      break;
    case 14:
      text = latex ? "{{\\hfill\\,\\,\\, " + n + "}\\atop{\\left){}\\right.\\!\\!\\!\\overline{\\,\\,\\," + d + "}}}"
                   : "\\begin{array}{c}" + n + "\\\\{\\overline{\\left)" + d + "\\right.}}\\end{array}";
      break;
    case 52: text = latex ? "{" + n + "\\atop" + d + "}" : "\\begin{array}{c}" + n + "\\\\" + d + "\\end{array}"; break;
    case 54:
      text = latex ? "{{\\left){}\\right.\\!\\!\\!\\underline{\\,\\,\\," + n + "}}\\atop{\\hfill\\,\\,\\,}}"
                   : "\\underline{\\left)" + n + "\\right.}";
      break;
    case 55:
      text = latex ? "{{\\left){}\\right.\\!\\!\\!\\underline{\\,\\,\\," + n + "}}\\atop{\\hfill\\,\\,\\, " + d + "}}"
                   : "\\begin{array}{c}{\\underline{\\left)" + n + "\\right.}}\\\\" + d + "\\end{array}";
      break;
    default: ReportConverterError(12, "CMlFraction::GenerateLatex"); return {};
  }
  return ApplyLatexStyle(text, params);
}

std::string CMlFraction::GenerateAsciiMath(const AsciiMathExportParams* params) {
  std::string n = numerator->GenerateAsciiMath(params);
  std::string d = HasDenominator() ? denominator->GenerateAsciiMath(params) : std::string();
  const bool diagonal = templateId >= 8 && templateId <= 10;
  if (!diagonal) {
    n = Parenthesize(n);
    d = Parenthesize(d);
  }
  if (templateId == 6 || templateId == 7) return n + "/" + d;
  if (diagonal) return n + "//" + d;
  return NotConverted("fraction");
}

std::string CMlFraction::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  std::string n = numerator->GenerateWolframAlpha(params);
  std::string d = HasDenominator() ? denominator->GenerateWolframAlpha(params) : std::string();
  if (templateId < 8 || templateId > 10) {
    n = Parenthesize(n);
    d = Parenthesize(d);
  }
  if (templateId < 6 || templateId > 10) return NotConverted("fraction");
  const std::string r = n + "/" + d;
  if (r == "( d )/( dx )") return "d/dx";
  if (r == "( \\[PartialD] )/( \\[PartialD]  x )") return "D";
  return r;
}

std::string CMlFraction::GenerateMathSpeech(const SpeechExportParams* params) {
  const std::string n = numerator->GenerateMathSpeech(params);
  const std::string d = HasDenominator() ? denominator->GenerateMathSpeech(params) : std::string();
  switch (templateId) {
    case 6:
    case 7:
      return PadSpeechWords("fraction", params, 2) + n + PadSpeechWords("over", params, 3) + d +
             EndClause("end fraction", params);
    case 8:
    case 9:
    case 10: return n + PadSpeechWords("slash", params, 3) + d;
    case 13: return PadSpeechWords("vertical division", params, 2) + n + EndClause("end vertical division", params);
    case 14:
      return PadSpeechWords("vertical division", params, 2) + d + PadSpeechWords("with result", params, 3) + n +
             EndClause("end vertical division", params);
    default: return NotConverted("fraction");
  }
}
