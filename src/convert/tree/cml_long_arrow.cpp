#include "convert/tree/cml_long_arrow.h"

#include <memory>

#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

const char* single_arrow_latex(int code) {
  switch (code) {
    case stretchy_leftarrow: return "\\longleftarrow";
    case stretchy_rightarrow: return "\\longrightarrow";
    case stretchy_leftrightarrow: return "\\longleftrightarrow";
    default: return nullptr;
  }
}

const char* stacked_arrow_latex(int code) {
  switch (code) {
    case stretchy_sright_lleft_arrows:
      return "{\\leavevmode\\vtop{\\baselineskip0ex \\lineskip.01ex "
             "\\ialign{#\\crcr{\\,\\,$\\rightarrow$}\\crcr{$\\longleftarrow$}\\crcr}}}";
    case stretchy_lright_sleft_arrows:
      return "{\\leavevmode\\vtop{\\baselineskip0ex \\lineskip.01ex "
             "\\ialign{#\\crcr{$\\longrightarrow$}\\crcr{\\,\\,$\\leftarrow$}\\crcr}}}";
    case stretchy_lright_lleft_arrows:
      return "{\\leavevmode\\vtop{\\baselineskip0ex \\lineskip.01ex "
             "\\ialign{#\\crcr{$\\longrightarrow$}\\crcr{$\\longleftarrow$}\\crcr}}}";
    default: return nullptr;
  }
}

}  // namespace

CMlLongArrow::CMlLongArrow(int id, int code) : templateId(id), arrowCode(code) {
  underBox = AppendChild(std::make_unique<CMlBox>());
  overBox = AppendChild(std::make_unique<CMlBox>());
}

bool CMlLongArrow::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                  const MathMLExportParams* params) {
  const std::string arrow = stretchy_to_entity(arrowCode, params->entity);
  if (arrow == "?") {
    if (params->warningComment == 1) {
      AppendWarningComment("The Variable is not supported. Ignored.", arrowCode, doc, parent);
    }
    AddConverterWarningNumber(*params->context, "The Variable is not supported. Ignored.", arrowCode);
    return true;
  }
  const char* layout = templateId == template_arrow_under_over_box ? "munderover"
                       : templateId == template_arrow_under_box    ? "munder"
                       : templateId == template_arrow_over_box     ? "mover"
                                                                   : nullptr;
  if (layout == nullptr) return true;
  const CMlXMLElement outer = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), layout);
  const bool pair = arrowCode == stretchy_sright_lleft_arrows || arrowCode == stretchy_lright_sleft_arrows ||
                    arrowCode == stretchy_sright_lleft_harpoons || arrowCode == stretchy_lright_sleft_harpoons;
  if (pair) {
    const bool harpoons = arrowCode == stretchy_sright_lleft_harpoons || arrowCode == stretchy_lright_sleft_harpoons;
    const bool firstSmaller = arrowCode == stretchy_sright_lleft_arrows || arrowCode == stretchy_sright_lleft_harpoons;
    const CMlXMLElement stack = AppendElement(doc, outer, "munder");
    auto line = [&](int codePoint, bool smaller) {
      const CMlXMLElement style = AppendElement(doc, stack, "mstyle");
      style.SetAttribute("scriptlevel", smaller ? "+1" : "-1");
      AppendCharacter(operator_sign_to_entity(codePoint, params->entity), doc, AppendElement(doc, style, "mo"));
    };
    line(harpoons ? 0x21C0 : 0x2192, firstSmaller);
    line(harpoons ? 0x21BD : 0x2190, !firstSmaller);
  } else {
    AppendCharacter(arrow, doc, AppendElement(doc, outer, "mo"));
  }
  auto label = [&](CMlBox* box) {
    const CMlXMLElement style = AppendElement(doc, outer, "mstyle");
    style.SetAttribute("mathsize", "50%");
    return box->GenerateMathML(doc, style, false, true, params);
  };
  if (HasUnder() && !label(underBox)) return false;
  return !HasOver() || label(overBox);
}

std::string CMlLongArrow::GenerateQjf(const ImportParams* params) {
  std::string text = "\\T" + GenerateQjfTemplateStyle(params) + "(" + std::to_string(templateId) + "){";
  if (HasUnder()) text += underBox->GenerateQjf(params);
  if (HasOver()) text += overBox->GenerateQjf(params);
  return text + "\\V" + GenerateQjfStyle(params, 1, true) + "(" + std::to_string(arrowCode) + ")}";
}

std::string CMlLongArrow::GenerateLatex(const LatexExportParams* params) {
  const bool latex = params->IsLatexVariant();
  const bool ams = (params->packages & latex_package_ams) != 0;
  const char* single = single_arrow_latex(arrowCode);
  if (latex && !ams) {
    if (templateId == template_arrow_over_box && single != nullptr) {
      // Without the AMS package the label is set over the arrow at half the surrounding size.
      overBox->attribute = GetInheritedAttribute();
      overBox->attribute.size *= 0.5;
      const std::string over = WrapLatexArgument(overBox->GenerateLatex(params), 1);
      return ApplyLatexStyle("{\\stackrel" + over + single + "}", params);
    }
    const bool amsWouldHelp = single != nullptr || stacked_arrow_latex(arrowCode) != nullptr;
    return NotConvertedLatex("long arrow" + GetPackageAdvice(amsWouldHelp ? latex_package_ams : 0), params);
  }
  const char* arrow = single != nullptr ? single : (latex ? stacked_arrow_latex(arrowCode) : nullptr);
  if (arrow == nullptr || !template_id_in(templateId, template_arrow_under_over_box, template_arrow_over_box)) {
    return NotConvertedLatex("long arrow", params);
  }
  const std::string under = HasUnder() ? WrapLatexArgument(underBox->GenerateLatex(params), 1) : std::string();
  const std::string over = HasOver() ? WrapLatexArgument(overBox->GenerateLatex(params), 1) : std::string();
  std::string text;
  if (templateId == template_arrow_over_box) text = "{\\overset" + over + arrow + "}";
  if (templateId == template_arrow_under_box) text = "{\\underset" + under + arrow + "}";
  if (templateId == template_arrow_under_over_box) text = "{\\underset" + under + "{\\overset" + over + arrow + "}}";
  return ApplyLatexStyle(text, params);
}

std::string CMlLongArrow::GenerateAsciiMath(const AsciiMathExportParams* params) {
  if (templateId != template_arrow_over_box) return NotConverted(*params->context, "long arrow");
  const std::string label = Parenthesize(overBox->GenerateAsciiMath(params));
  switch (arrowCode) {
    case stretchy_leftarrow: return "stackrel" + label + "(larr)";
    case stretchy_rightarrow: return "stackrel" + label + "(rarr)";
    case stretchy_leftrightarrow: return "stackrel" + label + "(harr)";
    default: return NotConverted(*params->context, "long arrow");
  }
}

std::string CMlLongArrow::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  return NotConverted(*params->context, "long arrow");
}

std::string CMlLongArrow::GenerateMathSpeech(const SpeechExportParams* params) {
  return NotConverted(*params->context, "long arrow");
}
