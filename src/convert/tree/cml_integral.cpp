/*
 * Writes an integral with its limits in each output notation. The writers, except the own-text
 * one, first reduce the stored type and count to a Sign through GetSign and stop with a report
 * when its shape is -2; shape -1 goes on with an empty sign. They then pick the sign's text or
 * character and write the child boxes. LaTeX, AsciiMath and speech leave the final arrangement to
 * the limits functions, while MathML and Wolfram Alpha build theirs here. AppendQjf writes the
 * stored values unreduced.
 */
#include "convert/tree/cml_integral.h"

#include <memory>

#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_limits.h"
#include "convert/tree/cml_conversion_context.h"
#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_xml_document.h"
#include "model/elements/celem_operators.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// A sign's text; where the target has no sign of that kind, the nearest one and
// the construct to warn of.
struct SignText {
  const char* text;
  // Null when the text is an exact match, which is how sign_text knows that no warning is due.
  const char* approximated;
};

constexpr SignText converted(const char* text) { return {text, nullptr}; }
constexpr SignText nearest(const char* text, const char* construct) { return {text, construct}; }

// The sign's text, with the warning where it stands for a sign the target
// lacks.
std::string sign_text(CMlConversionContext& context, const SignText& sign) {
  if (sign.approximated == nullptr) return sign.text;
  return CMlBase::ContentOnly(context, sign.approximated, sign.text);
}

// The union of the two package tests for arrow signs in GenerateLatex (0x130 and 0x80). Keep them
// in step, or the advice will name packages that do not change the result.
constexpr unsigned arrow_packages = latex_package_txfonts | latex_package_pxfonts | 0x80 | 0x100;

}  // namespace

int integral_sign_code_point(int shape, int count) {
  // The arrow rings have a single character each, so they are answered before the count is
  // checked.
  if (shape == static_cast<int>(ring_clockwise)) return 0x2232;
  if (shape == static_cast<int>(ring_counter_clockwise)) return 0x2233;
  if (count < 1 || count > 3) return 0;
  // Signs of one ring kind are consecutive in Unicode: a plain triple sign is 0x222B + 2 = 0x222D,
  // and a double sign with an ellipse is 0x222E + 1 = 0x222F.
  if (shape == static_cast<int>(ring_none)) return 0x222B + count - 1;
  if (shape == static_cast<int>(ring_ellipse)) return 0x222E + count - 1;
  return 0;
}

int stretchy_integral_shape(int code) {
  switch (code) {
    case stretchy_integral: return static_cast<int>(ring_none);
    case stretchy_ointegral: return static_cast<int>(ring_ellipse);
    case stretchy_oint_arrow_r: return static_cast<int>(ring_clockwise);
    case stretchy_oint_arrow_l: return static_cast<int>(ring_counter_clockwise);
    default: return -1;
  }
}

CMlIntegral::CMlIntegral(int id, bool fixed, int type, int count)
    : templateId(id), fixedSign(fixed), signType(type), signCount(count) {
  // All three boxes exist whatever the template, so a limit pointer says nothing about whether the
  // limit is used; HasLower and HasUpper decide that from the template id. The fields are plain
  // pointers to boxes handed over to AppendChild.
  integrand = AppendChild(std::make_unique<CMlBox>());
  upperLimit = AppendChild(std::make_unique<CMlBox>());
  lowerLimit = AppendChild(std::make_unique<CMlBox>());
}

CMlIntegral::Sign CMlIntegral::GetSign() const {
  // Stays -2 unless one of the two tests below recognises the type, and so marks a sign that is no
  // integral.
  int shape = -2;
  if (fixedSign && signType >= 0 && signType <= static_cast<int>(ring_counter_clockwise)) shape = signType;
  // The editor's own stretchy signs read as the fixed signs of the same shape and count.
  if (!fixedSign && stretchy_integral_shape(signType) != -1) shape = stretchy_integral_shape(signType);
  if (shape < 0) return {};
  // Has to precede the count test: an arrow ring is valid with any stored count and is reduced to
  // 1. The comparison relies on the arrow rings having the highest values of the ring shapes.
  if (shape >= static_cast<int>(ring_clockwise)) return {shape, 1};
  // A known shape with an unusable count, such as 4, is not an error: the writers leave the sign
  // empty and still write the operands.
  if (signCount < 1 || signCount > 3) return {-1, 0};
  return {shape, signCount};
}

bool CMlIntegral::RefuseErrorSign(CMlConversionContext& context, const Sign& sign) {
  // The text writers share the LaTeX writer's report.
  if (sign.shape != -2) return false;
  ReportConverterError(context, cml_error_logic, "CMlIntegral::GenerateLatex");
  return true;
}

bool CMlIntegral::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                                 const MathMLExportParams* params) {
  const Sign sign = GetSign();
  if (sign.shape == -2) {
    return ReportConverterError(*params->context, cml_error_illegal_mathml, "CMlIntegral::GenerateMathML");
  }
  const int codePoint = integral_sign_code_point(sign.shape, sign.count);
  const CMlXMLElement row = AppendElement(doc, OpenStyleElement(contentMarkup, doc, parent), "mrow");
  const char* layout = limits_mathml_element(Layout());
  // Null means a template id outside the five layouts; the sign and limits are then skipped and
  // only the integrand is written.
  if (layout != nullptr) {
    // An empty name means no limits, so the sign goes straight into the row. Template 32 instead
    // gets an msubsup holding sign, lower and upper limit, with the integrand following it in the
    // row.
    const CMlXMLElement holder = *layout == '\0' ? row : AppendElement(doc, row, layout);
    const CMlXMLElement mo = AppendElement(doc, holder, "mo");
    // The code point is 0 for shape -1. The mo element stays, but empty, because the script
    // elements need a base as their first child.
    if (codePoint != 0) AppendCharacter(operator_sign_to_entity(codePoint, params->entity), doc, mo);
    // The lower limit must come before the upper one: msubsup and munderover tell their children
    // apart by position alone.
    if (HasLower() && !lowerLimit->GenerateMathML(doc, holder, false, true, params)) return false;
    if (HasUpper() && !upperLimit->GenerateMathML(doc, holder, false, true, params)) return false;
  }
  return integrand->GenerateMathML(doc, row, false, true, params);
}

void CMlIntegral::AppendQjf(std::string& out, const ImportParams* params) {
  AppendQjfTemplateHead(out, params, templateId);
  out += "){";
  integrand->AppendQjf(out, params);
  // Decided by the template id itself rather than by HasLower, unlike the upper limit. The order
  // here is integrand, lower, upper, while the constructor appends the upper box before the lower.
  if (templateId != template_int_box) lowerLimit->AppendQjf(out, params);
  if (HasUpper()) upperLimit->AppendQjf(out, params);
  // The letter records whether the type below is a fixed sign's type or a stretchy sign's code;
  // the same number means different things in the two cases.
  out += fixedSign ? "\\I" : "\\V";
  AppendQjfStyle(out, params, 1, true);
  out += '(';
  // The stored pair is written, not the result of GetSign, so a count that GetSign would normalise
  // or reject is kept in the own text.
  AppendDecimals(out, {signType, signCount});
  out += ")}";
}

void CMlIntegral::PropagateScriptLevel(int& level, const double& scriptSize, const std::string& scriptSizeUnit,
                                       const double& scriptScriptSize, const std::string& scriptScriptSizeUnit) {
  propagate_limits_level(*integrand, *upperLimit, *lowerLimit, level, scriptSize, scriptSizeUnit, scriptScriptSize,
                         scriptScriptSizeUnit);
}

std::string CMlIntegral::GenerateLatex(const LatexExportParams* params) {
  const Sign sign = GetSign();
  if (RefuseErrorSign(*params->context, sign)) return {};
  const bool wiki = !params->IsLatexVariant();
  const unsigned packages = params->packages;
  std::string s;
  std::string betterOutput;  // the construct of a composite sign a package would draw better
  const CMlPreference* preference = LinkedPreference(*params->context);
  // The ring laid over a composite sign, at 1.6 times the inherited size: a size of 10 asks for
  // the command for 16. Without linked preferences the size command is left out and the ring keeps
  // the surrounding size.
  auto circle = [this, preference]() {
    const double size = GetInheritedAttribute().size * 1.6;
    const std::string command = preference != nullptr ? preference->GetSizeCommand(size) : "";
    return "\\mbox{" + command + "\\lower0.3ex\\hbox{$\\circ$}}\\,";
  };
  if (sign.shape == ring_none && sign.count == 1) s = "\\int";
  if (sign.shape == ring_none && sign.count > 1) {
    // Any one bit of the mask is enough. AMS-Latex (0x1) is among them, so it alone gives \iint
    // and \iiint.
    const bool package = (packages & 0xF9) != 0;
    // Without such a package the sign is built from single integrals, drawn together by the
    // negative thin spaces.
    if (sign.count == 2) s = package ? "\\iint" : "\\int\\!\\!\\!\\int";
    if (sign.count == 3) s = package ? "\\iiint" : "\\int\\!\\!\\!\\int\\!\\!\\!\\int";
    if (!package) betterOutput = "integral" + GetPackageAdvice(0xF9);
  }
  if (sign.shape == ring_ellipse && sign.count == 1) s = "\\oint";
  if (sign.shape == ring_ellipse && sign.count == 2) {
    if (wiki) {
      s = "\\int\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\!\\!\\!\\!\\!\\!\\!\\;\\;\\bigcirc";
    } else if ((packages & 0x1F8) != 0) {
      s = "\\oiint";
    } else {
      s = (packages & latex_package_ams) != 0 ? "\\int\\!\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\!\\!\\!" + circle()
                                              : "\\int\\!\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\circ\\,";
      betterOutput = "contour integral" + GetPackageAdvice(0x1F8);
    }
  }
  if (sign.shape == ring_ellipse && sign.count == 3) {
    if (wiki) {
      s = "\\int\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\!\\!\\!\\!\\!\\!\\!\\!\\;\\;\\bigcirc";
    } else if ((packages & 0x130) != 0) {
      s = "\\oiiint";
    } else {
      const std::string two = "\\int\\!\\!\\!\\!\\!\\!\\!\\;\\int\\!\\!\\!\\!\\!\\!\\!\\;";
      s = (packages & latex_package_ams) != 0 ? two + "\\int\\!\\!\\!\\!\\!\\!\\!\\!" + circle()
                                              : two + "\\int\\!\\!\\!\\!\\circ\\,";
      betterOutput = "contour integral" + GetPackageAdvice(0x130);
    }
  }
  std::string notConverted;  // the comment of a sign written as the plain contour sign
  if (sign.shape == ring_clockwise || sign.shape == ring_counter_clockwise) {
    const bool clockwise = sign.shape == ring_clockwise;
    if (wiki) {
      s = clockwise ? "\\int\\!\\!\\!\\!\\!\\!\\!\\circlearrowright" : "\\int\\!\\!\\!\\!\\!\\!\\!\\circlearrowleft";
    } else if ((packages & 0x130) != 0) {
      s = clockwise ? "\\ointclockwise" : "\\ointctrclockwise";
    } else if ((packages & 0x80) != 0) {
      s = clockwise ? "\\lcircleleftint" : "\\rcirclerightint";
    } else {
      s = "\\oint";
      // Unlike the composites above, this fallback loses the arrow direction, so it is reported as
      // not converted rather than as output that could be better.
      notConverted = NotConvertedLatex(std::string(clockwise ? "right" : "left") + " arrow integral" +
                                           GetPackageAdvice(arrow_packages),
                                       params);
    }
  }
  const std::string i = WrapLatexArgument(integrand->GenerateLatex(params), 1);
  const std::string l = HasLower() ? WrapLatexArgument(lowerLimit->GenerateLatex(params), 1) : std::string();
  const std::string u = HasUpper() ? WrapLatexArgument(upperLimit->GenerateLatex(params), 1) : std::string();
  std::string text = limits_latex(Layout(), s, l, u, i, !wiki);
  if (!betterOutput.empty()) {
    // The setting controls only the comment in the text; the warning is recorded in the context
    // either way.
    if (params->warningComment == 1) text += FormatLatexComment("For better output", betterOutput, params->Newline());
    AddConverterWarning(*params->context, "For better output", betterOutput);
  }
  // The not-converted comment stands in front of the styled text, whereas the better-output
  // comment was appended before styling and so lies inside it.
  return notConverted + ApplyLatexStyle(text, params);
}

std::string CMlIntegral::GenerateAsciiMath(const AsciiMathExportParams* params) {
  const Sign sign = GetSign();
  if (RefuseErrorSign(*params->context, sign)) return {};
  SignText s = converted("");
  if (sign.shape == ring_none) s = converted(sign.count == 1 ? "int" : sign.count == 2 ? "int int" : "int int int");
  // AsciiMath output has one contour sign here, so two or three ringed signs also become "oint",
  // with a warning that the count was lost.
  if (sign.shape == ring_ellipse) s = sign.count == 1 ? converted("oint") : nearest("oint", "contour integral");
  if (sign.shape == ring_clockwise) s = nearest("oint", "right arrow integral");
  if (sign.shape == ring_counter_clockwise) s = nearest("oint", "left arrow integral");
  // For shape -1 the text is still the empty converted one, so no warning is added.
  const std::string text = sign_text(*params->context, s);
  const std::string i = integrand->GenerateAsciiMath(params);
  const std::string l = HasLower() ? lowerLimit->GenerateAsciiMath(params) : std::string();
  const std::string u = HasUpper() ? upperLimit->GenerateAsciiMath(params) : std::string();
  return limits_asciimath(Layout(), text, l, u, i);
}

std::string CMlIntegral::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  const Sign sign = GetSign();
  if (RefuseErrorSign(*params->context, sign)) return {};
  SignText s = converted("");
  if (sign.shape == ring_none) s = converted(sign.count == 1 ? "int" : sign.count == 2 ? "int int" : "int int int");
  if (sign.shape == ring_ellipse) {
    s = sign.count == 1   ? converted("\\[ContourIntegral]")
        : sign.count == 2 ? converted("\\[DoubleContourIntegral]")
                          : nearest("\\[DoubleContourIntegral]", "contour integral");
  }
  if (sign.shape == ring_clockwise) s = converted("\\[ClockwiseContourIntegral]");
  if (sign.shape == ring_counter_clockwise) s = converted("\\[CounterClockwiseContourIntegral]");
  const std::string text = sign_text(*params->context, s);
  const std::string i = integrand->GenerateWolframAlpha(params);
  // A template id outside the five layouts has no lower limit either and ends here, so its
  // integrand is still written.
  if (templateId == template_int_box || !HasLower()) return text + i;
  // A one-sided range names only the bound it has.
  std::string range = text + (" " + i) + " from " + TrimBlanks(lowerLimit->GenerateWolframAlpha(params));
  if (HasUpper()) range += " to " + TrimBlanks(upperLimit->GenerateWolframAlpha(params));
  return range;
}

std::string CMlIntegral::GenerateMathSpeech(const SpeechExportParams* params) {
  const Sign sign = GetSign();
  if (RefuseErrorSign(*params->context, sign)) return {};
  const char* words = "";
  if (sign.shape == ring_none) {
    words = sign.count == 1 ? "integral" : sign.count == 2 ? "double integral" : "triple integral";
  }
  if (sign.shape == ring_ellipse) {
    // Two and three ringed signs are spoken by their usual names, surface and volume integral, so
    // no count is lost as it is in AsciiMath.
    words = sign.count == 1 ? "contour integral" : sign.count == 2 ? "surface integral" : "volume integral";
  }
  if (sign.shape == ring_clockwise) words = "clockwise contour integral";
  if (sign.shape == ring_counter_clockwise) words = "counterclockwise contour integral";
  const std::string i = integrand->GenerateMathSpeech(params);
  const std::string l = HasLower() ? lowerLimit->GenerateMathSpeech(params) : std::string();
  const std::string u = HasUpper() ? upperLimit->GenerateMathSpeech(params) : std::string();
  // For shape -1 the words are empty, and the limits and integrand are still spoken.
  return limits_speech(Layout(), PadSpeechWords(words, params, 0), l, u, i, params);
}
