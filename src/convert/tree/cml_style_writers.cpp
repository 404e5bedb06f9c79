// The style writers every node shares: MathML style elements, own-text style lists and LaTeX
// style commands.
#include <array>
#include <cctype>

#include "convert/tree/cml_base.h"
#include "convert/tree/cml_latex_packages.h"
#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_conversion_context.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_xml_document.h"

namespace {

// Packages that hold double-struck and fraktur letters.
constexpr std::uint32_t blackboard_packages = latex_package_ams | latex_package_txfonts | latex_package_pxfonts;
// Offset units in one em (horizontal) or ex (vertical) of LaTeX output.
constexpr double offset_units_per_em = 220;

// Fills the digits from the right, lowest four bits first, so short values keep their leading
// zeros: 0xff0a gives "00ff0a". Bits above the lowest 24 are dropped.
std::string hex6(int value) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text(6, '0');
  for (int i = 5; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = digits[value & 0xf];
    value >>= 4;
  }
  return text;
}

// Offsets are known from Windows 3.70 and Mac 5.70 on.
bool target_knows_offsets(const ImportParams* params) {
  return (params->platform == platform_windows && params->version >= 370) ||
         (params->platform == platform_mac && params->version >= 570);
}

// The ten fields of a style list, each empty where the style leaves it unset, written where the list goes.
void append_style_list(std::string& out, const ImportParams* params, const CMlAttribute& style, int listKind,
                       bool withSize, bool writeAll) {
  // Only a template's own list (kind 2) carries its size level.
  const int sizeLevel = listKind == 2 ? style.SizeLevel() : -1;
  // With neither an explicit style nor a size level there is no list, except that a Mac target
  // before 5.70 gets one with only the last field set.
  if (!style.explicitStyle && sizeLevel < 0) {
    if (params->platform == platform_mac && params->version < 570) out += "[,,,,,,,,,1]";
    return;
  }
  // An explicit style that matches these defaults also writes no list. This comes before writeAll
  // is looked at, so that flag cannot force one.
  if (style.styleBits == style_plain && style.colorId == 0 && style.FontIndex() == -1 && style.nudgeX == 0 &&
      style.nudgeY == 0 && style.styleIndex == -1 && sizeLevel < 0) {
    return;
  }
  // Where offsets don't apply, their two fields stay empty but the commas are still written,
  // because a field is known by its position alone.
  const bool offsets = (listKind == 0 || listKind == 2) && target_knows_offsets(params);
  out += '[';
  if (offsets && style.nudgeX != 0) AppendDecimal(out, style.nudgeX);
  out += ',';
  if (offsets && style.nudgeY != 0) AppendDecimal(out, style.nudgeY);
  out += ',';
  if (sizeLevel >= 0) AppendDecimal(out, sizeLevel);
  out += ',';
  if (style.styleIndex != -1) AppendDecimal(out, style.styleIndex);
  // Fields 4 to 7 of a template's own list are empty; field 8 is its colour.
  if (listKind == 2) {
    // The colour is written here even when it is 0, unlike in the longer list below. With size
    // level 1, colour 3 and nothing else set, the list is "[,,1,,,,,,3,]".
    out += ",,,,,";
    AppendDecimal(out, style.colorId);
    out += ",]";
    return;
  }
  out += ",,";
  // A style index with the family bit leaves the font field empty. The unset index -1 has every
  // bit set, so it must be tested before the bit.
  if (style.FontIndex() != -1 && (style.styleIndex == -1 || (style.styleIndex & style_family_bit) == 0)) {
    AppendDecimal(out, style.FontIndex());
  }
  out += ',';
  // withSize decides first: when it is false the field stays empty even under writeAll. Otherwise
  // writeAll writes an unset size, too.
  if (withSize && (writeAll || style.size != -1)) out += FormatShortest(style.size);
  out += ',';
  if (writeAll || style.styleBits != -1) AppendDecimal(out, style.styleBits);
  out += ',';
  if (writeAll || style.colorId != 0) AppendDecimal(out, style.colorId);
  out += ',';
  // The tenth field is 1 for every Mac target and empty for others.
  if (params->platform == platform_mac) out += '1';
  out += ']';
}

}  // namespace

// The name comes without its ampersand and semicolon: "#x3b1" becomes the text "&#x3b1;", while
// "alpha" becomes an entity reference.
void CMlBase::AppendCharacter(const std::string& name, CMlXMLDocument& doc, const CMlXMLElement& element) {
  if (name == "?") {
    element.AppendChild(doc.CreateTextNode("?"));
  } else if (name.starts_with("#x")) {
    // The MathML document turns the escaped "&amp;#x" back into a character reference.
    element.AppendChild(doc.CreateTextNode("&" + name + ";"));
  } else {
    element.AppendChild(doc.CreateEntityReference(name));
  }
}

void CMlBase::AppendWarningComment(const std::string& text, int number, CMlXMLDocument& doc,
                                   const CMlXMLElement& element) {
  element.AppendChild(doc.CreateComment(text + " : " + std::to_string(number)));
}

// The mask keeps the 24 colour bits, with red highest and blue lowest, so 0xff8000 gives
// "#ff8000".
std::string CMlBase::GetColorText() const { return "#" + hex6(attribute.color & 0xffffff); }

std::string CMlBase::GetSizeText() const {
  return FormatFixed(attribute.size, 1) + (attribute.sizeUnit.empty() ? "pt" : attribute.sizeUnit.str());
}

// Unset style bits (-1) have both bits set and read as "bold-italic", so the text counts only
// together with a test of the style; OpenStyleElement also requires variantDiffers.
std::string CMlBase::GetVariantText() const {
  const bool bold = (attribute.styleBits & style_bold) != 0;
  const bool italic = (attribute.styleBits & style_italic) != 0;
  if (bold && italic) return "bold-italic";
  if (bold) return "bold";
  if (italic) return "italic";
  return {};
}

// Returns the element that presentation markup goes into: the parent itself, or for content markup
// a new annotation-xml. The empty apply is added first because semantics takes its first child as
// the content and the later ones as annotations.
CMlXMLElement CMlBase::OpenContentWrapper(bool contentMarkup, CMlXMLDocument& doc, const CMlXMLElement& parent) {
  if (!contentMarkup) return parent;
  const CMlXMLElement semantics(parent.AppendChild(doc.CreateElement("semantics")));
  semantics.AppendChild(doc.CreateElement("apply"));
  const CMlXMLElement annotation = doc.CreateElement("annotation-xml");
  annotation.SetAttribute("encoding", "MathML-Presentation");
  return CMlXMLElement(semantics.AppendChild(annotation));
}

CMlXMLElement CMlBase::OpenStyleElement(bool contentMarkup, CMlXMLDocument& doc, const CMlXMLElement& parent) const {
  const CMlXMLElement wrapper = OpenContentWrapper(contentMarkup, doc, parent);
  bool colorDiffers = false;
  bool sizeDiffers = false;
  bool variantDiffers = false;
  CompareWithInherited(colorDiffers, sizeDiffers, variantDiffers, false);
  const int scriptLevel = mathml_script_level(attribute.SizeLevel());
  // A style that differs only in its variant writes no element.
  if (!colorDiffers && !sizeDiffers && scriptLevel < 0) return wrapper;
  const CMlXMLElement style(wrapper.AppendChild(doc.CreateElement("mstyle")));
  // Each attribute has its own condition, so an element opened for a difference may lack the
  // matching attribute: colour 0, a size of 0 or less and a "%" size are not written.
  if (colorDiffers && attribute.color != 0) style.SetAttribute("mathcolor", GetColorText());
  if (sizeDiffers && attribute.size > 0 && attribute.sizeUnit != "%") style.SetAttribute("mathsize", GetSizeText());
  if (scriptLevel >= 0) style.SetAttribute("scriptlevel", std::to_string(scriptLevel));
  const std::string variant = GetVariantText();
  if (variantDiffers && attribute.styleBits != 0 && !variant.empty()) style.SetAttribute("mathvariant", variant);
  return style;
}

// Lists this node's own style and leaves unset size, style bits and colour empty.
void CMlBase::AppendQjfStyle(std::string& out, const ImportParams* params, int listKind, bool withSize) const {
  append_style_list(out, params, attribute, listKind, withSize, false);
}

// Lists a style handed in, not a node's own. Once a list is written at all, its style bits and
// colour are filled in even when unset, as is the size if withSize is true; a kind 2 list keeps
// its short form.
void CMlBase::AppendQjfStyleOf(std::string& out, const ImportParams* params, const CMlAttribute& style, int listKind,
                               bool withSize) {
  append_style_list(out, params, style, listKind, withSize, true);
}

void CMlBase::AppendQjfTemplateStyle(std::string& out, const ImportParams* params) const {
  if (params->platform == platform_mac) {
    AppendQjfStyle(out, params, 2, true);
    return;
  }
  // A Windows template carries its own size level only.
  if (attribute.SizeLevel() < 0) return;
  out += "[,,";
  AppendDecimal(out, attribute.SizeLevel());
  out += ",,,,,,,]";
}

// Leaves the parenthesis open, so the caller must add the rest and close it. On Windows, size
// level 2 and number 21 give "\T[,,2,,,,,,,](21".
void CMlBase::AppendQjfTemplateHead(std::string& out, const ImportParams* params, int number) const {
  out += "\\T";
  AppendQjfTemplateStyle(out, params);
  out += '(';
  AppendDecimal(out, number);
}

bool CMlBase::IsLatexOperatorText(std::string_view text) {
  // Only a single character can qualify: "+" passes, while "a", "%" and the empty text do not.
  if (text.size() != 1) return false;
  const auto c = static_cast<unsigned char>(text.front());
  // Braces would make TeX set the sign as an ordinary symbol, without the space of its class.
  return c < 0x80 && std::isalnum(c) == 0 && std::string_view("#$%&~_^\\{}' ").find(text.front()) == std::string_view::npos;
}

// True for "x\alpha", false for "\alpha2" and "alpha". A letter written straight after such text
// would join the command's name, as TeX reads letters on until the first non-letter.
bool CMlBase::EndsInControlWord(std::string_view text) {
  std::size_t letters = 0;
  while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[text.size() - 1 - letters])) != 0) {
    ++letters;
  }
  // The bound on letters keeps the index valid when the whole text is letters.
  return letters > 0 && letters < text.size() && text[text.size() - 1 - letters] == '\\';
}

// A kind other than 1 or 2 drops the text and gives an empty string.
std::string CMlBase::WrapLatexArgument(const std::string& text, int kind) {
  if (kind == 1) return "{" + text + "}";
  if (kind == 2) return "[" + text + "]";
  return {};
}

std::string CMlBase::GetPackageAdvice(std::uint32_t bits) {
  if (bits == 0) return {};
  // The two leading blanks set the advice off from the sentence it is appended to.
  std::string advice = "  Please use ";
  bool first = true;
  for (const latex_package_name& package : latex_package_names) {
    if ((bits & package.bit) == 0) continue;
    if (!first) advice += ',';
    advice += package.name;
    first = false;
  }
  return advice + ".";
}

// The newline must really end the line: TeX ignores everything after "%" up to there, including
// any LaTeX appended later.
std::string CMlBase::FormatLatexComment(std::string_view first, std::string_view second, std::string_view newline) {
  return "%" + std::string(first) + ":" + std::string(second) + std::string(newline);
}

double CMlBase::latex_unit_factor(std::string_view unit) {
  if (unit == "em") return 220;
  if (unit == "ex") return 140;
  if (unit == "pt") return 50;
  if (unit == "in") return 0.7;
  if (unit == "mm") return 0.028;
  if (unit == "cm") return 0.0028;
  if (unit == "pc") return 4.17;
  // Any other unit, an empty one included, gets the factor 1, which leaves a length unchanged.
  return 1;
}

// Wraps the text from the inside out: colour, variant, size, vertical shift, then horizontal
// shift. Each step encloses or precedes the result so far, so reordering them changes the nesting.
// Without an explicit style nothing is applied, not even the shifts.
std::string CMlBase::ApplyLatexStyle(const std::string& text, const LatexExportParams* params) const {
  std::string result = text;
  if (!attribute.explicitStyle) return result;
  bool colorDiffers = false;
  bool sizeDiffers = false;
  bool variantDiffers = false;
  CompareWithInherited(colorDiffers, sizeDiffers, variantDiffers, true);
  const bool latex = params->IsLatexVariant();

  if (colorDiffers && (params->packages & latex_package_color) != 0) {
    // TeX's rgb model takes fractions from 0 to 1, so 0xff8000 becomes 1, 0.501961 and 0. Without
    // the color package the colour is left out.
    const auto channel = [this](int shift) { return FormatSignificant(((attribute.color >> shift) & 0xff) / 255.0, 6); };
    result = "{\\color[rgb]{" + channel(16) + "," + channel(8) + "," + channel(0) + "}{" + result + "}}";
  }

  if (variantDiffers) {
    const bool bold = (attribute.styleBits & style_bold) != 0;
    const bool italic = (attribute.styleBits & style_italic) != 0;
    const int styleIndex = attribute.styleIndex;
    // A family style takes precedence over bold and italic. The unset index -1 also has the family
    // bit, hence the separate test.
    if (styleIndex != -1 && (styleIndex & style_family_bit) != 0) {
      // The packages matter only to the LaTeX variants; TeXvc output always uses \mathbb and
      // \mathfrak.
      const bool has_blackboard = !latex || (params->packages & blackboard_packages) != 0;
      switch (styleIndex) {
        case style_double_struck:
        case style_fraktur:
          if (has_blackboard) {
            result = (styleIndex == style_double_struck ? "\\mathbb{" : "\\mathfrak{") + result + "}";
          } else {
            const std::string advice = "The style is not supported" + GetPackageAdvice(blackboard_packages);
            result = "\\mathrm{" + result + "}";
            // The comment lands inside the result, and later steps may append closing braces, so
            // these need the newline to stay out of the comment.
            if (params->warningComment == 1) result += FormatLatexComment("For better output", advice, params->Newline());
            AddConverterWarning(*params->context, "For better output", advice);
          }
          break;
        case style_script: result = "\\mathcal{" + result + "}"; break;
        case style_sans_serif: result = "\\mathsf{" + result + "}"; break;
        case style_monospace: result = "\\mathtt{" + result + "}"; break;
        default: break;
      }
    } else if (bold && italic) {
      // \boldmath works only in text mode, so the formula leaves math through \mbox and enters it
      // again between dollar signs.
      result = latex ? "\\mbox{\\boldmath $" + result + "$}" : "\\mathit{" + result + "}";
    } else if (bold) {
      result = "\\mathbf{" + result + "}";
    } else if (italic) {
      // Letters are italic in LaTeX already; a command such as \alpha is not.
      if (text.starts_with('\\')) result = "\\mathit{" + result + "}";
    } else {
      // Looks at the text as passed in, because the result may already begin with a colour group.
      const bool letter = !text.empty() && ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'));
      // The unset style number -1 has the bit 0x2 too.
      if (letter && (styleIndex & 0x2) != 0) result = "\\mathrm{" + result + "}";
    }
  }

  // Without a linked preference a size difference has no effect on the output.
  const CMlPreference* preference = LinkedPreference(*params->context);
  if (sizeDiffers && preference != nullptr) {
    if (latex) {
      // Size commands belong to text mode, hence the \mbox with a new formula inside.
      result = "\\mbox{" + preference->GetSizeCommand(attribute.size) + " $" + result + "$}";
    } else {
      // TeXvc gets a math style command instead, and an empty one leaves the result unwrapped.
      const std::string command = preference->GetScriptStyleCommand(attribute.size);
      if (!command.empty()) result = "{" + command + " " + result + "}";
    }
  }

  if (latex && attribute.nudgeY != 0) {
    const double v = attribute.nudgeY / offset_units_per_em;
    // A positive nudgeY moves down: 220 gives "\lower1.0ex", -110 gives "\raise0.5ex". Both
    // commands need a box, and \hbox starts in text mode, so the formula is put back between
    // dollar signs.
    result = (v > 0 ? "\\lower" + FormatFixed(v, 1) : "\\raise" + FormatFixed(-v, 1)) + "ex\\hbox{$" + result + "$}";
  }
  if (latex && attribute.nudgeX != 0) {
    // Placed in front of the finished result so that the whole of it shifts: 110 gives
    // "\kern0.5em", and a negative value moves it left.
    result = "\\kern" + FormatFixed(attribute.nudgeX / offset_units_per_em, 1) + "em" + result;
  }
  return result;
}
