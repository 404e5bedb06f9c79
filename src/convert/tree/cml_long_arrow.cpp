/*
 * Writes an arrow with a label under it, over it or both, as MathML, the program's own text,
 * LaTeX, AsciiMath, Wolfram and speech, and reads an arrow code back from LaTeX. The template id
 * decides which labels appear and the arrow code which sign. The text writers take their sign from
 * one table through find_form, and each has its own answer for a code the table lacks. MathML does
 * not use that table: it asks for the entity of the code and builds pairs of unequal length from
 * two operators.
 */
#include "convert/tree/cml_long_arrow.h"

#include <memory>
#include <string>

#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_xml_document.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// The writers' texts of the arrows of the codes first to last: a pair of arrows or of harpoons
// comes in three lengths the writers do not tell apart. MediaWiki takes the AMS sign. AsciiMath
// names only the single arrows and writes the nearest of them for the others.
struct arrow_form {
  // Both ends belong to the range. The first code is also what CodeOfLatexArrow returns for the
  // row's command, so it must be a valid arrow code by itself.
  int first;
  int last;
  const char* latex;
  const char* asciimath;
  // When false, GenerateAsciiMath still writes the nearest name but passes the text through
  // ContentOnly, as it does for an arrow without a form.
  bool asciimathExact;
  const char* wolfram;
  const char* speech;
};

constexpr arrow_form arrow_forms[] = {
    {stretchy_leftarrow, stretchy_leftarrow, "\\longleftarrow", "larr", true, "\\[LongLeftArrow]", "left arrow"},
    {stretchy_rightarrow, stretchy_rightarrow, "\\longrightarrow", "rarr", true, "\\[LongRightArrow]", "right arrow"},
    {stretchy_leftrightarrow, stretchy_leftrightarrow, "\\longleftrightarrow", "harr", true, "\\[LongLeftRightArrow]",
     "right left arrow"},
    {stretchy_sright_lleft_arrows, stretchy_lright_lleft_arrows, "\\rightleftarrows", "harr", false,
     "\\[RightArrowLeftArrow]", "right arrow over left arrow"},
    {stretchy_sright_lleft_harpoons, stretchy_lright_lleft_harpoons, "\\rightleftharpoons", "harr", false,
     "\\[Equilibrium]", "right harpoon over left harpoon"},
    {stretchy_left_harpoon_up, stretchy_left_harpoon_up, "\\leftharpoonup", "larr", false, "\\[LeftVector]",
     "left harpoon up"},
    {stretchy_left_harpoon_down, stretchy_left_harpoon_down, "\\leftharpoondown", "larr", false, "\\[DownLeftVector]",
     "left harpoon down"},
    {stretchy_right_harpoon_up, stretchy_right_harpoon_up, "\\rightharpoonup", "rarr", false, "\\[RightVector]",
     "right harpoon up"},
    {stretchy_right_harpoon_down, stretchy_right_harpoon_down, "\\rightharpoondown", "rarr", false,
     "\\[DownRightVector]", "right harpoon down"},
};

// The LaTeX variant stacks the two arrows of a pair itself, each at its length; a short arrow is
// set in by two thin spaces.
struct stacked_form {
  // Matched exactly, unlike the ranges of arrow_form. The harpoon pairs have no row here, so the
  // LaTeX variant writes them with their common command.
  int code;
  const char* upper;
  const char* lower;
};

constexpr stacked_form stacked_forms[] = {
    {stretchy_sright_lleft_arrows, "\\,\\,$\\rightarrow$", "$\\longleftarrow$"},
    {stretchy_lright_sleft_arrows, "$\\longrightarrow$", "\\,\\,$\\leftarrow$"},
    {stretchy_lright_lleft_arrows, "$\\longrightarrow$", "$\\longleftarrow$"},
};

// null for a code that is no arrow.
const arrow_form* find_form(int code) {
  for (const arrow_form& form : arrow_forms) {
    if (code >= form.first && code <= form.last) return &form;
  }
  return nullptr;
}

std::string stacked_latex(const stacked_form& form) {
  // CodeOfLatexArrow compares its input with this same text, so a change here alters what is
  // recognised as well as what is written. The outer braces must stay the first and last
  // characters, because the comparison cuts exactly one character off each end.
  const std::string head = "{\\leavevmode\\vtop{\\baselineskip0ex \\lineskip.01ex \\ialign{#\\crcr{";
  return head + form.upper + "}\\crcr{" + form.lower + "}\\crcr}}}";
}

// The LaTeX variant's own form of the arrow; empty where it writes the common one.
std::string stacked_latex(int code) {
  for (const stacked_form& form : stacked_forms) {
    if (form.code == code) return stacked_latex(form);
  }
  return {};
}

std::string without_blanks(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    // Only the space character is dropped; tabs and line ends stay and make a comparison fail.
    if (c != ' ') kept += c;
  }
  return kept;
}

}  // namespace

// Both boxes are made for every template id, even one that shows a single label; HasUnder and
// HasOver decide which of them the writers use.
CMlLongArrow::CMlLongArrow(int id, int code) : templateId(id), arrowCode(code) {
  underBox = AppendChild(std::make_unique<CMlBox>());
  overBox = AppendChild(std::make_unique<CMlBox>());
}

int CMlLongArrow::CodeOfLatexArrow(std::string_view text) {
  std::string bare = without_blanks(text);
  // A stack comes in braces of its own, which may have been taken off.
  for (const stacked_form& form : stacked_forms) {
    // The expected text must lose its blanks too, since the stack has one of its own after "0ex".
    const std::string stack = without_blanks(stacked_latex(form));
    if (bare == stack || bare == std::string_view(stack).substr(1, stack.size() - 2)) return form.code;
  }
  // Stacks are tried before this step because their braces are part of their text. For a command
  // one pair comes off, so "{\longrightarrow}" is compared as "\longrightarrow". The size test
  // comes first because front and back need a text that is not empty.
  if (bare.size() >= 2 && bare.front() == '{' && bare.back() == '}') bare = bare.substr(1, bare.size() - 2);
  for (const arrow_form& form : arrow_forms) {
    // A command shared by several lengths gives the first code of its range: "\rightleftarrows"
    // comes back as stretchy_sright_lleft_arrows whichever length was written. Only the stacks
    // keep the lengths apart.
    if (bare == form.latex) return form.first;
  }
  return -1;
}

namespace {

// An arrow that spans its labels, as the screen draws it.
CMlXMLElement StretchyOperator(CMlXMLDocument& doc, const CMlXMLElement& parent) {
  const CMlXMLElement mo = CMlBase::AppendElement(doc, parent, "mo");
  mo.SetAttribute("stretchy", "true");
  return mo;
}

}  // namespace

bool CMlLongArrow::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                  const MathMLExportParams* params) {
  const std::string arrow = stretchy_to_entity(arrowCode, params->entity);
  // The sign "?" stands for a code without an entity. The arrow and its labels are then left out
  // with a warning, and the result is still true so that a caller does not take it for a failure.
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
  // Only pairs of unequal length are built from two operators. A pair of equal length goes to the
  // other branch and is written as the one character found above.
  const bool pair = arrowCode == stretchy_sright_lleft_arrows || arrowCode == stretchy_lright_sleft_arrows ||
                    arrowCode == stretchy_sright_lleft_harpoons || arrowCode == stretchy_lright_sleft_harpoons;
  if (pair) {
    const bool harpoons = arrowCode == stretchy_sright_lleft_harpoons || arrowCode == stretchy_lright_sleft_harpoons;
    const bool firstSmaller = arrowCode == stretchy_sright_lleft_arrows || arrowCode == stretchy_sright_lleft_harpoons;
    // This inner munder is the base of the outer element and sets the second arrow beneath the
    // first, so the two calls of line must keep their order.
    const CMlXMLElement stack = AppendElement(doc, outer, "munder");
    auto line = [&](int codePoint, bool smaller) {
      const CMlXMLElement style = AppendElement(doc, stack, "mstyle");
      // The shorter arrow goes one script level deeper and the longer one a level up, which gives
      // the two their different sizes.
      style.SetAttribute("scriptlevel", smaller ? "+1" : "-1");
      AppendCharacter(operator_sign_to_entity(codePoint, params->entity), doc, StretchyOperator(doc, style));
    };
    // The arrow to the right is always on top. For stretchy_sright_lleft_arrows firstSmaller is
    // true, so U+2192 gets "+1" and U+2190 below it gets "-1".
    line(harpoons ? 0x21C0 : 0x2192, firstSmaller);
    line(harpoons ? 0x21BD : 0x2190, !firstSmaller);
  } else {
    AppendCharacter(arrow, doc, StretchyOperator(doc, outer));
  }
  auto label = [&](CMlBox* box) {
    const CMlXMLElement style = AppendElement(doc, outer, "mstyle");
    style.SetAttribute("mathsize", "50%");
    return box->GenerateMathML(doc, style, false, true, params);
  };
  // MathML tells base, under and over apart only by their order, so the labels follow the arrow
  // and the under label comes before the over label.
  if (HasUnder() && !label(underBox)) return false;
  return !HasOver() || label(overBox);
}

void CMlLongArrow::AppendQjf(std::string& out, const ImportParams* params) {
  AppendQjfTemplateHead(out, params, templateId);
  // An arrow has no parameters to add after the template head, so the bracket is closed at once.
  // The labels follow, under before over, and the arrow code comes last in its own "\V" item.
  out += "){";
  if (HasUnder()) underBox->AppendQjf(out, params);
  if (HasOver()) overBox->AppendQjf(out, params);
  out += "\\V";
  AppendQjfStyle(out, params, 1, true);
  out += '(';
  AppendDecimal(out, arrowCode);
  out += ")}";
}

std::string CMlLongArrow::GenerateLatex(const LatexExportParams* params) {
  const arrow_form* form = find_form(arrowCode);
  // The later branches rely on this test: from here on the sign is known and at least one label
  // exists, so a missing under label means there is an over label.
  if (form == nullptr || (!HasUnder() && !HasOver())) return NotConvertedLatex("long arrow", params);
  const bool latex = params->IsLatexVariant();
  const std::string stacked = latex ? stacked_latex(arrowCode) : std::string();
  const std::string arrow = !stacked.empty() ? stacked : form->latex;
  if (latex && (params->packages & latex_package_ams) == 0) {
    if (!HasUnder()) {
      // Without the AMS package the label is set over the arrow at half the surrounding size.
      overBox->attribute = GetInheritedAttribute();
      // The inherited attribute is copied afresh before each halving, so repeated calls do not
      // shrink the label further: a size of 12 gives 6 every time. It has to be set before the
      // label is written.
      overBox->attribute.size *= 0.5;
      const std::string over = WrapLatexArgument(overBox->GenerateLatex(params), 1);
      return ApplyLatexStyle("{\\stackrel" + over + arrow + "}", params);
    }
    // A relation set as an operator takes its labels under and over it.
    std::string text =
        "\\mathrel{\\mathop{" + arrow + "}\\limits_" + WrapLatexArgument(underBox->GenerateLatex(params), 1);
    if (HasOver()) text += "^" + WrapLatexArgument(overBox->GenerateLatex(params), 1);
    return ApplyLatexStyle(text + "}", params);
  }
  const std::string under = HasUnder() ? WrapLatexArgument(underBox->GenerateLatex(params), 1) : std::string();
  const std::string over = HasOver() ? WrapLatexArgument(overBox->GenerateLatex(params), 1) : std::string();
  std::string text;
  // The arrow needs no braces as the last argument: a command is a single token and a stack brings
  // its own braces, so either is taken whole.
  if (templateId == template_arrow_over_box) text = "{\\overset" + over + arrow + "}";
  if (templateId == template_arrow_under_box) text = "{\\underset" + under + arrow + "}";
  if (templateId == template_arrow_under_over_box) text = "{\\underset" + under + "{\\overset" + over + arrow + "}}";
  return ApplyLatexStyle(text, params);
}

std::string CMlLongArrow::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const arrow_form* form = find_form(arrowCode);
  const std::string under = HasUnder() ? AsciiMathGroup(underBox->GenerateAsciiMath(params)) : std::string();
  const std::string over = HasOver() ? AsciiMathGroup(overBox->GenerateAsciiMath(params)) : std::string();
  // Without a form the sign is lost, but the texts of the labels are kept.
  if (form == nullptr) return ContentOnly(*params->context, "long arrow", under + over);
  std::string text = form->asciimath;
  if (HasOver()) text = "stackrel" + over + "(" + text + ")";
  // This wraps the text that may already hold the over label, so with both labels "underset" is
  // outermost and "stackrel" lies inside it.
  if (HasUnder()) text = "underset" + under + AsciiMathGroup(text);
  return form->asciimathExact ? text : ContentOnly(*params->context, "long arrow", text);
}

std::string CMlLongArrow::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const arrow_form* form = find_form(arrowCode);
  const std::string under = HasUnder() ? TrimBlanks(underBox->GenerateWolframAlpha(params)) : std::string();
  const std::string over = HasOver() ? TrimBlanks(overBox->GenerateWolframAlpha(params)) : std::string();
  if (form == nullptr) return ContentOnly(*params->context, "long arrow", under + " " + over);
  // Both labels are tested first, since the test for the under label alone would also hold here
  // and drop the over label.
  if (HasUnder() && HasOver()) return std::string("UnderOverScript[") + form->wolfram + "," + under + "," + over + "]";
  if (HasUnder()) return std::string("UnderScript[") + form->wolfram + "," + under + "]";
  return std::string("OverScript[") + form->wolfram + "," + over + "]";
}

std::string CMlLongArrow::GenerateMathSpeech(const SpeechExportParams* params) {
  const arrow_form* form = find_form(arrowCode);
  const std::string under = HasUnder() ? underBox->GenerateMathSpeech(params) : std::string();
  const std::string over = HasOver() ? overBox->GenerateMathSpeech(params) : std::string();
  if (form == nullptr) return ContentOnly(*params->context, "long arrow", under + " " + over);
  // The same word opens the phrase and closes it after "end", so a listener can pair the two.
  const char* word = HasUnder() && HasOver() ? "underoverscript" : HasUnder() ? "underscript" : "overscript";
  std::string text = PadSpeechWords(word, params, 2) + PadSpeechWords(form->speech, params, 0);
  if (HasUnder()) text += PadSpeechWords("under", params, 3) + under;
  if (HasOver()) text += PadSpeechWords("over", params, 3) + over;
  return text + EndClause(std::string("end ") + word, params);
}
