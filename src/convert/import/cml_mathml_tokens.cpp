// Token elements, their characters and the style attributes every element reads.
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "convert/import/cml_mathml.h"
#include "convert/import/cml_reader_styles.h"
#include "convert/import/cml_reader_text.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_integral.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_space.h"
#include "convert/tree/cml_space_table.h"
#include "convert/tree/cml_sum.h"
#include "convert/tree/cml_symbol.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "convert/tree/cml_xml_tree.h"
#include "model/elements/celem_dash_letters.h"
#include "model/owntext/qjf_lexer.h"
#include "model/tree/template_ids.h"
#include "platform/codepage.h"
#include "platform/cp1252.h"
#include "platform/wide_char_faces.h"

namespace {

struct color_name {
  std::string_view name;
  int rgb;
};

constexpr std::array<color_name, 16> color_names = {{
    {"aqua", 0x00FFFF},
    {"black", 0x000000},
    {"blue", 0x0000FF},
    {"fuchsia", 0xFF00FF},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"lime", 0x00FF00},
    {"maroon", 0x800000},
    {"navy", 0x000080},
    {"olive", 0x808000},
    {"purple", 0x800080},
    {"red", 0xFF0000},
    {"silver", 0xC0C0C0},
    {"teal", 0x008080},
    {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00},
}};

// The largest size the own text holds; a larger one is read as this.
constexpr double max_size = qjf_max_point_size;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// What a plain character's style follows: a letter, a digit or anything else.
int plain_class(char c) { return is_letter(c) ? 2 : is_digit(c) ? 1 : 0; }
// A character CreateCharacter makes alone into a character node of the style its class picks.
bool is_plain_character(char c) {
  return c >= 0x20 && c <= 126 && find_operator_symbol_id(std::string(1, c)) == -1;
}
// Plain characters of one class in a row come out alike, so they share one node that writes them an
// item each: a long token costs a node per run and not per byte. Takes c into the run when it fits.
bool extend_run(CMlCharacter* run, char c) {
  if (run == nullptr || !is_plain_character(c) || plain_class(run->text.back()) != plain_class(c)) return false;
  run->text += c;
  run->itemPerCharacter = true;
  return true;
}
// The run a plain character that CreateCharacter just made alone starts: the parent's last node.
CMlCharacter* run_started(CMlTemplate* parent, char c) {
  if (!is_plain_character(c)) return nullptr;
  return static_cast<CMlCharacter*>(parent->GetChild(parent->GetChildCount() - 1));
}
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_text(int type) { return type == xml_text_node || type == xml_cdata_node; }
// A Unicode space or a character the space table holds: an mtext of these and blanks only is spacing.
bool is_space_character(int code, int platform, int version) {
  int kind = -1;
  return code == 0xA0 || (code >= 0x2000 && code <= 0x200B) || code == 0x202F || code == 0x205F ||
         code == 0x3000 || find_space_by_char(code, platform, version, kind);
}

struct named_variant {
  std::string_view name;
  int variant;
};

// The mathvariants that name a letter variant; their bold and italic forms are style bits besides.
constexpr std::array<named_variant, 8> letter_variants = {{
    {"double-struck", style_double_struck},
    {"script", style_script},
    {"fraktur", style_fraktur},
    {"sans-serif", style_sans_serif},
    {"bold-sans-serif", style_sans_serif},
    {"sans-serif-italic", style_sans_serif},
    {"sans-serif-bold-italic", style_sans_serif},
    {"monospace", style_monospace},
}};

int variant_of(const std::string& mathvariant) {
  for (const named_variant& row : letter_variants) {
    if (row.name == mathvariant) return row.variant;
  }
  return -1;
}

// A capital under a double-struck, script or fraktur mathvariant carries that letter variant, and so do
// every letter and digit under a sans-serif or monospace one.
CMlAttribute with_letter_variant(const CMlAttribute& style, char first, const std::string& mathvariant) {
  CMlAttribute copy = style;
  const int variant = variant_of(mathvariant);
  if (variant != -1 && (is_upper(first) || (IsSansOrMonospace(variant) && (is_letter(first) || is_digit(first))))) {
    copy.styleIndex = variant;
    copy.explicitStyle = true;
  }
  return copy;
}

}  // namespace

int CMlMathML::GetColorFromName(const std::string& text) {
  if (!text.empty() && text.front() == '#') {
    int value = 0;
    const char* begin = text.data() + 1;
    const char* end = text.data() + text.size();
    if (end - begin != 6) return 0;
    const auto [stop, error] = std::from_chars(begin, end, value, 16);
    return error == std::errc() && stop == end ? value : 0;
  }
  for (const color_name& row : color_names) {
    if (row.name == text) return row.rgb;
  }
  return 0;
}

int CMlMathML::MapUnicode(int code) { return DrawnCharacter(code); }

void CMlMathML::ReadSizeValue(const std::string& text, CMlAttribute& style) const {
  std::size_t length = 0;
  while (length < text.size() && (is_digit(text[length]) || text[length] == '.')) ++length;
  double number = 0;
  // The C library's reading of the number run, in the C locale whatever the process locale.
  if (length > 0) {
    const auto [stop, error] = std::from_chars(text.data(), text.data() + length, number);
    if (error != std::errc()) number = 0;
  }
  const std::string unit = text.substr(length);
  if (unit == "%") {
    style.size = std::min(number / 100 * style.size, max_size);
    return;
  }
  style.size = std::min(number, max_size);
  style.sizeUnit = unit;
}

CMlAttribute CMlMathML::Colored(const CMlAttribute& style, int rgb) {
  CMlAttribute copy = style;
  copy.color = rgb;
  copy.colorId = ColorIdOf(rgb);
  copy.explicitStyle = true;
  return copy;
}

void CMlMathML::ReadStyleAttributes(const CMlXMLNode& element, CMlAttribute& style) {
  if (const std::string variant = element.GetAttribute("mathvariant"); !variant.empty()) {
    if (variant == "bold-italic" || variant == "sans-serif-bold-italic") {
      style.styleBits = style_bold | style_italic;
    } else if (variant == "bold" || variant == "bold-fraktur" || variant == "bold-script" ||
               variant == "bold-sans-serif") {
      style.styleBits = style_bold;
    } else if (variant == "italic" || variant == "sans-serif-italic") {
      style.styleBits = style_italic;
    } else if (variant == "normal") {
      style.styleBits = 0;
    }
  }
  if (const std::string size = element.GetAttribute("mathsize"); !size.empty()) ReadSizeValue(size, style);
  if (const std::string color = element.GetAttribute("mathcolor"); !color.empty()) {
    style.color = GetColorFromName(color);
    style.colorId = ColorIdOf(style.color);
  }
  if (const std::string size = element.GetAttribute("fontsize"); !size.empty()) ReadSizeValue(size, style);
  const std::string weight = element.GetAttribute("fontweight");
  const std::string shape = element.GetAttribute("fontstyle");
  if (!weight.empty() || !shape.empty()) {
    if (weight == "bold" && shape == "italic") {
      style.styleBits = style_bold | style_italic;
    } else if (weight == "bold") {
      style.styleBits = style_bold;
    } else if (shape == "italic") {
      style.styleBits = style_italic;
    } else if (weight == "normal" && shape == "normal") {
      style.styleBits = 0;
    }
  }
  if (const std::string color = element.GetAttribute("color"); !color.empty()) {
    style.color = GetColorFromName(color);
    style.colorId = ColorIdOf(style.color);
  }
  if (const std::string family = element.GetAttribute("fontfamily"); !family.empty()) style.SetFontName(family);
}

bool CMlMathML::ReadTokenElement(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent,
                                 const CMlXMLNode* lookahead, bool* consumed) {
  CMlAttribute copy = style;
  ReadStyleAttributes(element, copy);
  const std::string mathvariant = element.GetAttribute("mathvariant");
  return ReadTokenChildren(element, copy, parent, [&](const CMlXMLNode& text) {
    return ReadTextNode(text, copy, parent, lookahead, consumed, mathvariant);
  });
}

bool CMlMathML::ReadTokenChildren(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent,
                                  const std::function<bool(const CMlXMLNode& text)>& readText) {
  const CMlXMLNodeList children = element.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (is_text(child.GetNodeType())) {
      if (!readText(child)) return false;
    } else if (child.GetNodeType() == xml_entity_reference_node) {
      const int id = find_symbol_id_by_entity(child.GetNodeName());
      if (id != -1 && !CreateSymbol(id, style, parent)) return false;
    } else if (child.GetNodeType() == xml_element_node) {
      // Markup inside a token is read as its content rather than lost.
      if (!ReadElement(child, style, parent, nullptr, nullptr, false)) return false;
    }
  }
  return true;
}

// Text in the Text style, as the export writes it: its blanks, hyphens and signs are text, and a run of it is one
// character node. An mtext of spacing only reads as a token, into the spaces it holds.
bool CMlMathML::ReadMText(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  if (IsSpacingOnly(element)) return ReadTokenElement(element, style, parent, nullptr, nullptr);
  CMlAttribute copy = style;
  ReadStyleAttributes(element, copy);
  CMlAttribute text = copy;
  text.styleIndex = style_index_text;
  text.explicitStyle = true;
  ReduceAgainstEntry(text, defaultStyles[style_index_text]);
  return ReadTokenChildren(element, copy, parent,
                           [&](const CMlXMLNode& node) { return ReadTextStyleText(node, text, parent); });
}

bool CMlMathML::IsSpacingOnly(const CMlXMLNode& element) const {
  const CMlXMLNodeList children = element.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (!is_text(child.GetNodeType())) continue;
    std::size_t position = 0;
    bool nonAscii = false;
    std::uint16_t unit = 0;
    std::string character;
    while (!child.GetNextValueChar(nonAscii, unit, character, position)) {
      if (!is_space_character(unit, params.platform, params.version)) return false;
    }
  }
  return true;
}

// A character of the code page stays in the text's run; any other is read as in a token, in the Text style, but a
// dash code's letter, which keeps the style as it is, and a combining mark, which accents the character before it.
bool CMlMathML::ReadTextStyleText(const CMlXMLNode& node, const CMlAttribute& style, CMlTemplate* parent) {
  std::string utf8 = node.GetNodeValueUtf8();
  // Line breaks and tabs are the markup's layout, not text.
  std::erase_if(utf8, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  const std::size_t before = parent->GetChildCount();
  bool read = true;
  AppendMarkedText(ReaderTextKeepingWide(utf8), style, *parent, [&](int code) {
    if (!read) return;
    if (parent->GetChildCount() > before &&
        AccentWithCombiningMark(code, params.platform, params.version, style, *parent)) {
      return;
    }
    if (IsDashCodeCharacter(code)) {
      AppendOtherCharacter(context, code, style, *parent);
      return;
    }
    read = ReadNonAsciiChar(code, Utf8Character(code), style, parent, nullptr, nullptr);
  });
  return read;
}

bool CMlMathML::ReadTextNode(const CMlXMLNode& text, const CMlAttribute& style, CMlTemplate* parent,
                             const CMlXMLNode* lookahead, bool* consumed, const std::string& mathvariant) {
  if (!text.HasNonAsciiValue()) {
    const std::string value = TrimBlanks(text.GetNodeValue());
    if (value.empty()) return true;
    return CreateCharacter(value, with_letter_variant(style, value.front(), mathvariant), parent);
  }
  std::size_t position = 0;
  bool nonAscii = false;
  std::uint16_t unit = 0;
  std::string character;
  // Without a letter variant each character of a class reads alike, and runs of them share a node.
  const bool runs = variant_of(mathvariant) == -1;
  CMlCharacter* run = nullptr;
  const std::size_t before = parent->GetChildCount();
  while (!text.GetNextValueChar(nonAscii, unit, character, position)) {
    if (!nonAscii) {
      const char c = character.front();
      if (runs && extend_run(run, c)) continue;
      if (!CreateCharacter(character, with_letter_variant(style, c, mathvariant), parent)) return false;
      run = runs ? run_started(parent, c) : nullptr;
      continue;
    }
    run = nullptr;
    int code = unit;
    // A character beyond the 16-bit plane comes as two units: it is read as one.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      std::size_t next = position;
      bool lowNonAscii = false;
      std::uint16_t low = 0;
      std::string lowText;
      if (!text.GetNextValueChar(lowNonAscii, low, lowText, next) && low >= 0xDC00 && low <= 0xDFFF) {
        position = next;
        code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        character = "?";
      }
    }
    // A combining mark after a character of the same text is its accent.
    if (parent->GetChildCount() > before &&
        AccentWithCombiningMark(code, params.platform, params.version, style, *parent)) {
      continue;
    }
    if (!ReadNonAsciiChar(code, character, style, parent, lookahead, consumed)) return false;
  }
  return true;
}

bool CMlMathML::ReadNonAsciiChar(int code, const std::string& text, const CMlAttribute& style, CMlTemplate* parent,
                                 const CMlXMLNode* lookahead, bool* consumed) {
  // A character that has a record of its own beyond the 16-bit plane is that record, not a folded letter.
  if (const int id = find_symbol_id_by_unicode(code); id != -1 && code > 0xFFFF) return CreateSymbol(id, style, parent);
  if (const folded_character folded = FoldAlphanumeric(code); folded.code != 0) {
    CMlAttribute copy = style;
    if (folded.styleBits != -1) {
      copy.styleBits = folded.styleBits;
      copy.explicitStyle = true;
    }
    if (folded.variant != -1) copy.styleIndex = folded.variant;
    if (folded.code < 0x80) return CreateCharacter(std::string(1, static_cast<char>(folded.code)), copy, parent);
    return ReadNonAsciiChar(folded.code, text, copy, parent, lookahead, consumed);
  }
  code = MapUnicode(code);
  if (const dash_code_letter letter = dash_code_letter_of(static_cast<std::uint32_t>(code)); letter.letter != 0) {
    return CreateCharacter(std::string(1, letter.letter), style, parent) &&
           AccentLastCharacter(*parent, letter.accent_type, style);
  }
  const int platform = params.platform;
  const int version = params.version;
  cml_integral_row integral{};
  if (find_integral_by_unicode(code, platform, version, integral)) {
    auto* node = parent->AppendChild(
        std::make_unique<CMlIntegral>(template_int_box, integral.flag != 0, integral.family, integral.count));
    node->attribute = style;
    if (lookahead != nullptr && consumed != nullptr) {
      *consumed = true;
      return ReadElement(*lookahead, style, node->integrand, nullptr, nullptr, false);
    }
    return true;
  }
  cml_big_operator_row bigOperator{};
  if (find_big_operator_by_unicode(code, platform, version, bigOperator)) {
    auto* node = parent->AppendChild(std::make_unique<CMlSum>(template_op_box, bigOperator.id));
    node->attribute = style;
    if (lookahead != nullptr && consumed != nullptr) {
      *consumed = true;
      return ReadElement(*lookahead, style, node->operand, nullptr, nullptr, false);
    }
    return true;
  }
  if (unicode_to_platform_char(code, platform, version) != 0 && !IsDashCodeCharacter(code)) {
    auto* node = parent->AppendChild(std::make_unique<CMlUnicode>(code, 0));
    node->attribute = defaultStyles[7];
    preference.Own().SetTextStyleFont(params.platform);
    return true;
  }
  if (const int id = find_symbol_id_by_unicode(code); id != -1) return CreateSymbol(id, style, parent);
  if (int kind = -1; find_space_by_char(code, platform, version, kind)) {
    parent->AppendChild(std::make_unique<CMlSpace>(kind))->attribute = style;
    return true;
  }
  if (const styled_letter styled = StyledLetter(code, platform, version); styled.letter != 0) {
    CMlAttribute copy = style;
    copy.styleIndex = styled.variant;
    return CreateCharacter(std::string(1, styled.letter), copy, parent);
  }
  const std::string special = special_char_to_text(code);
  if (special.empty()) return true;
  if (special != "?") return CreateCharacter(special, style, parent);
  if (const int spacing = SpacingAccent(code); spacing != 0) {
    return ReadNonAsciiChar(spacing, text, style, parent, lookahead, consumed);
  }
  return CreateWideCharacter(code, style, parent);
}

// A character no table knows stays the character it is: wide text in the double-byte code page, which
// holds most letters, signs and ideographs, else the own text's Unicode character. Only a character the
// model holds no form of becomes "?".
bool CMlMathML::CreateWideCharacter(int code, const CMlAttribute& style, CMlTemplate* parent) {
  CMlAttribute copy = style;
  if (!localeFontName.empty()) {
    copy.SetFontName(localeFontName);
    copy.SetFontIndex(FontIdOf(localeFontName));
  }
  if (const std::string bytes = WideCharacterBytes(code, copy.FontName()); !bytes.empty()) {
    parent->AppendChild(std::make_unique<CMlCharacter>(bytes, true, 0))->attribute = copy;
    return true;
  }
  // The own text reads a Unicode character in the Text style.
  if (AppendUnicodeCharacter(code, ReducedStyle(style, 7), *parent)) return true;
  Warn(unsupported_character, code_point_entity(code));
  return CreateCharacter("?", style, parent);
}

bool CMlMathML::CreateCharacter(const std::string& given, const CMlAttribute& style, CMlTemplate* parent) {
  // Control characters (line breaks, tabs) have no place in a character of the equation.
  std::string text = given;
  std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (text.empty()) return true;
  bool whole = true;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) > 126 || find_operator_symbol_id(std::string(1, c)) != -1) whole = false;
  }
  if (!whole) {
    // Each character is the item it is alone.
    CMlCharacter* run = nullptr;
    for (const char c : text) {
      if (extend_run(run, c)) continue;
      const std::string one(1, c);
      if (is_plain_character(c)) {
        if (!CreateCharacter(one, style, parent)) return false;
        run = run_started(parent, c);
        continue;
      }
      run = nullptr;
      if (static_cast<unsigned char>(c) > 126) {
        const int code = platform::cp1252_to_unicode(static_cast<unsigned char>(c));
        if (const int id = find_symbol_id_by_unicode(code); id != -1) {
          if (!CreateSymbol(id, style, parent)) return false;
          continue;
        }
        CMlAttribute copy = style;
        if (!localeFontName.empty()) {
          copy.SetFontName(localeFontName);
          copy.SetFontIndex(FontIdOf(localeFontName));
        }
        parent->AppendChild(std::make_unique<CMlCharacter>(one, true, 0))->attribute = copy;
      } else if (!CreateSymbol(find_operator_symbol_id(one), style, parent)) {
        return false;
      }
    }
    return true;
  }
  CMlAttribute copy = style;
  if (text.size() == 1 && is_letter(text.front()) && copy.styleBits == -1 &&
      (copy.styleIndex == -1 || (copy.styleIndex & style_family_bit) == 0)) {
    copy.styleBits = style_italic;
  }
  const std::size_t entryNumber = !text.empty() && is_letter(text.front()) ? 2 : !text.empty() && is_digit(text.front()) ? 6 : 0;
  const CMlAttribute& entry = defaultStyles[entryNumber];
  struct suffix_bits {
    std::string_view suffix;
    int bits;
  };
  static constexpr std::array<suffix_bits, 3> suffixes = {{
      {" Bold Italic", style_bold | style_italic},
      {" Italic", style_italic},
      {" Bold", style_bold},
  }};
  for (const suffix_bits& row : suffixes) {
    if (!copy.FontName().ends_with(row.suffix)) continue;
    if (copy.styleBits != -1 && (copy.styleBits & row.bits) == row.bits) {
      copy.styleBits &= ~row.bits;
    } else {
      std::string face = copy.FontName();
      face.erase(face.size() - row.suffix.size());
      copy.SetFontName(face);
    }
    break;
  }
  // A face of its own is a difference too, though the style comparison leaves faces out, and so is the
  // sans-serif or monospace letter variant.
  if (copy.explicitStyle && copy.MatchesStyle(entry) && copy.FontName() == entry.FontName() &&
      !IsSansOrMonospace(copy.styleIndex)) {
    copy.explicitStyle = false;
  } else {
    if (copy.size == entry.size) copy.size = -1;
    if (copy.styleBits == entry.styleBits && !IsSansOrMonospace(copy.styleIndex)) copy.styleBits = -1;
    if (copy.explicitStyle && copy.FontName() != entry.FontName()) copy.SetFontIndex(FontIdOf(copy.FontName()));
  }
  parent->AppendChild(std::make_unique<CMlCharacter>(text, false, 0))->attribute = copy;
  return true;
}

bool CMlMathML::CreateSymbol(int symbolId, const CMlAttribute& style, CMlTemplate* parent) {
  CMlAttribute copy = style;
  std::size_t entryNumber = 0;
  const bool upper = is_upper_greek_symbol(symbolId);
  if (copy.explicitStyle && (upper || is_lower_greek_symbol(symbolId))) {
    if (copy.styleBits != -1) copy.styleBits &= ~style_italic;
    entryNumber = upper ? 4 : 3;
  }
  parent->AppendChild(std::make_unique<CMlSymbol>(symbolId, 0))->attribute = ReducedStyle(copy, entryNumber);
  return true;
}

CMlAttribute CMlMathML::ReducedStyle(const CMlAttribute& style, std::size_t entryNumber) const {
  CMlAttribute copy = style;
  if (!copy.explicitStyle) return copy;
  const CMlAttribute& entry = defaultStyles[entryNumber];
  if (copy.MatchesStyle(entry)) {
    copy.explicitStyle = false;
  } else {
    if (copy.size == entry.size) copy.size = -1;
    if (copy.styleBits == entry.styleBits) copy.styleBits = -1;
  }
  return copy;
}

bool CMlMathML::ReadMSpace(const CMlXMLNode& element, CMlTemplate* parent) {
  const int kind = find_space_kind_by_width(element.GetAttribute("width"), params.platform, params.version);
  if (kind != -1) parent->AppendChild(std::make_unique<CMlSpace>(kind));
  return true;
}

// An absolute script level that names a size level, around one template, is that template's own size level,
// as the export writes it; the size written beside it is the level's and is not taken as the content's own.
bool CMlMathML::ReadMStyle(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  CMlAttribute copy = style;
  ReadStyleAttributes(element, copy);
  const std::string scriptLevel = element.GetAttribute("scriptlevel");
  int level = -1;
  if (!scriptLevel.empty() && scriptLevel.find_first_not_of("0123456789") == std::string::npos) {
    int number = 0;
    const auto [stop, error] = std::from_chars(scriptLevel.data(), scriptLevel.data() + scriptLevel.size(), number);
    if (error == std::errc()) level = size_level_of_script_level(number);
  }
  if (level < 0) return ReadChildren(element, copy, parent);
  copy.size = style.size;
  copy.sizeUnit = style.sizeUnit;
  const std::size_t before = parent->GetChildCount();
  if (!ReadChildren(element, copy, parent)) return false;
  if (parent->GetChildCount() != before + 1) return true;
  CMlBase* const node = parent->GetChild(before);
  // The innermost level around a template is its own.
  if (dynamic_cast<CMlTemplate*>(node) != nullptr && node->kind != cml_kind_box &&
      node->kind != cml_kind_multi_line && node->attribute.SizeLevel() < 0) {
    node->attribute.SetSizeLevel(level);
  }
  return true;
}

bool CMlMathML::ReadMPhantom(const CMlXMLNode& element, const CMlAttribute& style, CMlTemplate* parent) {
  CMlAttribute copy = style;
  ReadStyleAttributes(element, copy);
  return ReadChildren(element, Colored(copy, 0xFFFFFF), parent);
}
