#include "convert/import/cml_reader_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <memory>
#include <utility>

#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_attribute.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_symbol.h"
#include "convert/tree/cml_template.h"
#include "core/measure_dash_codes.h"
#include "model/elements/celem_dash_letters.h"
#include "platform/codepage.h"
#include "platform/wide_char_faces.h"

std::string ReaderText(const std::string& utf8) {
  unsigned bits = 0;
  for (const char c : utf8) bits |= static_cast<unsigned char>(c);
  return bits < 0x80 ? utf8 : platform::from_utf8(utf8);
}

std::string ReaderTextKeepingWide(const std::string& given) {
  // ASCII without a DEL, which would start a mark, stands as it is: most formulas are.
  const auto wide_or_del = [](char c) { return static_cast<unsigned char>(c) >= wide_mark; };
  if (std::none_of(given.begin(), given.end(), wide_or_del)) return given;
  const std::string utf8 = SpacedLoneMarks(given);
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    const char32_t code = platform::next_utf8(utf8, at);
    const std::string_view character = std::string_view(utf8).substr(start, at - start);
    if (code < 0x80 && code != 0x7F) {
      text += character;
      continue;
    }
    const std::string byte = platform::from_utf8(character);
    // U+FFFD spelt out is a character; a malformed sequence gives it too, and stays "?" as ever.
    const bool malformed = code == 0xFFFD && character != "\xEF\xBF\xBD";
    // The code page's Ð and Ñ are codes the model keeps for dashes: the reader makes them what it holds of them.
    if (code != 0x7F && !IsDashCodeCharacter(static_cast<int>(code)) && (byte != "?" || malformed)) {
      text += byte;
      continue;
    }
    char hex[8];
    const auto written = std::to_chars(hex, hex + sizeof hex, static_cast<std::uint32_t>(code), 16);
    text += wide_mark;
    text.append(hex, written.ptr);
    text += ';';
  }
  return text;
}

std::string SpacedLoneMarks(std::string utf8) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    // U+0300 to U+036F are the two-byte sequences led by 0xCC and 0xCD.
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if ((lead != 0xCC && lead != 0xCD) || (at > 0 && !blank(utf8[at - 1]))) continue;
    std::size_t end = at;
    const int spacing = SpacingAccent(static_cast<int>(platform::next_utf8(utf8, end)));
    if (spacing == 0) continue;
    const std::string form = Utf8Character(spacing);
    utf8.replace(at, end - at, form);
    at += form.size() - 1;
  }
  return utf8;
}

int ReadWideMark(std::string_view text, std::size_t& at) {
  if (at >= text.size() || text[at] != wide_mark) return -1;
  const std::size_t end = text.find(';', at);
  if (end == std::string_view::npos) return -1;
  std::uint32_t code = 0;
  const auto read = std::from_chars(text.data() + at + 1, text.data() + end, code, 16);
  if (read.ptr != text.data() + end || read.ec != std::errc()) return -1;
  at = end + 1;
  return static_cast<int>(code);
}

void AppendMarkedText(std::string_view text, const CMlAttribute& style, CMlTemplate& parent,
                      const std::function<void(int code)>& wide) {
  std::size_t start = 0;
  const auto flush = [&](std::size_t end) {
    if (end <= start) return;
    parent.AppendChild(std::make_unique<CMlCharacter>(std::string(text.substr(start, end - start)), false, 0))
        ->attribute = style;
  };
  for (std::size_t at = text.find(wide_mark); at != std::string_view::npos; at = text.find(wide_mark, start)) {
    std::size_t next = at;
    const int code = ReadWideMark(text, next);
    if (code == -1) break;
    flush(at);
    start = next;
    wide(code);
  }
  flush(text.size());
}

std::string WideCharacterBytes(int code, std::string_view face) {
  std::string utf8;
  platform::append_utf8(utf8, static_cast<char32_t>(code));
  const std::string bytes = platform::from_utf8(utf8, platform::wide_char_code_page(face));
  if (bytes.size() == 2 && static_cast<unsigned char>(bytes[0]) >= 0x80) return bytes;
  return {};
}

styled_letter StyledLetter(int code, int platform, int version) {
  const std::array<styled_letter, 3> letters = {{
      {find_double_struck_letter(code, platform, version), style_double_struck},
      {find_script_letter(code, platform, version), style_script},
      {find_fraktur_letter(code, platform, version), style_fraktur},
  }};
  for (const styled_letter& letter : letters) {
    if (letter.letter != 0) return letter;
  }
  return {};
}

namespace {

// The capitals of the double-struck, script and fraktur runs: the letter variant, in the reader's own style.
struct alphanumeric_capitals {
  int first;
  int variant;
};

constexpr int letter_count = 26;

constexpr std::array<alphanumeric_capitals, 3> variant_capitals = {{
    {0x1D538, style_double_struck},
    {0x1D49C, style_script},
    {0x1D504, style_fraktur},
}};

struct alphanumeric_run {
  int first;
  int count;
  int base;  // the plain character of the run's first code
  int styleBits;
  int variant;  // a letter variant
};

constexpr int style_bold_italic = style_bold | style_italic;

constexpr std::array<alphanumeric_run, 32> alphanumeric_runs = {{
    {0x1D400, 26, 'A', style_bold, -1},
    {0x1D41A, 26, 'a', style_bold, -1},
    {0x1D434, 26, 'A', style_italic, -1},
    {0x1D44E, 26, 'a', style_italic, -1},
    {0x1D468, 26, 'A', style_bold_italic, -1},
    {0x1D482, 26, 'a', style_bold_italic, -1},
    {0x1D4B6, 26, 'a', 0, -1},
    {0x1D4D0, 26, 'A', style_bold, style_script},
    {0x1D4EA, 26, 'a', style_bold, -1},
    {0x1D51E, 26, 'a', 0, -1},
    {0x1D552, 26, 'a', 0, -1},
    {0x1D56C, 26, 'A', style_bold, style_fraktur},
    {0x1D586, 26, 'a', style_bold, -1},
    {0x1D5A0, 26, 'A', -1, style_sans_serif},
    {0x1D5BA, 26, 'a', -1, style_sans_serif},
    {0x1D5D4, 26, 'A', style_bold, style_sans_serif},
    {0x1D5EE, 26, 'a', style_bold, style_sans_serif},
    {0x1D608, 26, 'A', style_italic, style_sans_serif},
    {0x1D622, 26, 'a', style_italic, style_sans_serif},
    {0x1D63C, 26, 'A', style_bold_italic, style_sans_serif},
    {0x1D656, 26, 'a', style_bold_italic, style_sans_serif},
    {0x1D670, 26, 'A', -1, style_monospace},
    {0x1D68A, 26, 'a', -1, style_monospace},
    {0x1D6A4, 1, 0x0131, style_italic, -1},
    {0x1D6A5, 1, 0x0237, style_italic, -1},
    {0x1D7CA, 1, 0x03DC, style_bold, -1},
    {0x1D7CB, 1, 0x03DD, style_bold, -1},
    {0x1D7CE, 10, '0', style_bold, -1},
    {0x1D7D8, 10, '0', 0, -1},
    {0x1D7E2, 10, '0', -1, style_sans_serif},
    {0x1D7EC, 10, '0', style_bold, style_sans_serif},
    {0x1D7F6, 10, '0', -1, style_monospace},
}};

// The five Greek runs of 58 characters: capitals with theta symbol, nabla, small letters with final sigma,
// then the partial sign and the variant letters.
constexpr int greek_run_length = 58;
constexpr std::array<std::pair<int, int>, 5> greek_runs = {{
    {0x1D6A8, style_bold},
    {0x1D6E2, style_italic},
    {0x1D71C, style_bold_italic},
    {0x1D756, style_bold},
    {0x1D790, style_bold_italic},
}};
constexpr std::array<int, 7> greek_run_tail = {0x2202, 0x03F5, 0x03D1, 0x03F0, 0x03D5, 0x03F1, 0x03D6};

}  // namespace

folded_character FoldAlphanumeric(int code) {
  // The block's holes (letters left to the Letterlike Symbols block) fold like their neighbours.
  for (const alphanumeric_capitals& run : variant_capitals) {
    if (code >= run.first && code < run.first + letter_count) return {'A' + code - run.first, -1, run.variant};
  }
  for (const alphanumeric_run& run : alphanumeric_runs) {
    if (code < run.first || code >= run.first + run.count) continue;
    return {run.base + code - run.first, run.styleBits, run.variant};
  }
  for (const auto& [first, bits] : greek_runs) {
    if (code < first || code >= first + greek_run_length) continue;
    const int offset = code - first;
    if (offset < 17) return {0x0391 + offset, bits};
    if (offset == 17) return {0x03F4, bits};
    if (offset < 25) return {0x0391 + offset, bits};
    if (offset == 25) return {0x2207, bits};
    if (offset < 51) return {0x03B1 + offset - 26, bits};
    return {greek_run_tail[offset - 51], bits};
  }
  return {};
}

namespace {

struct unicode_substitution {
  int from;
  int to;
};

// Characters read as the record that draws them: lookalikes without a record of their own, and the
// characters earlier exports wrote for the epsilon and the angle brackets.
constexpr std::array<unicode_substitution, 10> unicode_substitutions = {{
    {0x025B, 0x03F5},
    {0x02C9, 0x00AF},
    {0x03FC, 0x0131},
    {0x2107, 0x0131},
    {0x2129, 0x03B9},
    {0x212E, 0x2135},
    {0x220E, 0x25AA},
    {0x2219, 0x00B7},
    {0x2329, 0x27E8},
    {0x232A, 0x27E9},
}};

// The spacing form of a combining accent that stands alone.
constexpr std::array<unicode_substitution, 12> spacing_accents = {{
    {0x0300, 0x0060},
    {0x0301, 0x00B4},
    {0x0302, 0x02C6},
    {0x0303, 0x02DC},
    {0x0304, 0x00AF},
    {0x0306, 0x02D8},
    {0x0307, 0x02D9},
    {0x0308, 0x00A8},
    {0x030A, 0x02DA},
    {0x030B, 0x02DD},
    {0x030C, 0x02C7},
    {0x0327, 0x00B8},
}};

}  // namespace

int DrawnCharacter(int code) {
  for (const unicode_substitution& row : unicode_substitutions) {
    if (row.from == code) return row.to;
  }
  return code;
}

int SpacingAccent(int code) {
  for (const unicode_substitution& row : spacing_accents) {
    if (row.from == code) return row.to;
  }
  return 0;
}

bool AccentLastCharacter(CMlTemplate& parent, int accentCode, const CMlAttribute& style) {
  const std::size_t count = parent.GetChildCount();
  CMlBase* const last = count == 0 ? nullptr : parent.GetChild(count - 1);
  auto* const characters = dynamic_cast<CMlCharacter*>(last);
  const bool character = characters != nullptr ? !characters->text.empty()
                                               : dynamic_cast<CMlSymbol*>(last) != nullptr ||
                                                     dynamic_cast<CMlUnicode*>(last) != nullptr;
  if (!character) return false;
  std::unique_ptr<CMlBase> base;
  // Of a run, only its last character takes the accent: a wide one is two bytes.
  const std::size_t width = characters != nullptr && characters->wide ? 2 : 1;
  if (characters != nullptr && characters->text.size() > width) {
    const std::size_t split = characters->text.size() - width;
    auto one = std::make_unique<CMlCharacter>(characters->text.substr(split), characters->wide, characters->mathStyle);
    one->attribute = characters->attribute;
    characters->text.erase(split);
    base = std::move(one);
  } else {
    base = parent.RemoveLastChild();
  }
  auto* const accent = parent.AppendChild(std::make_unique<CMlAccent>(2, accentCode, -1));
  accent->attribute = style;
  accent->GetBase()->AppendChild(std::move(base));
  return true;
}

bool AccentWithCombiningMark(int code, int platform, int version, const CMlAttribute& style, CMlTemplate& parent) {
  const bool combining = (code >= 0x0300 && code < 0x0370) || (code >= 0x20D0 && code < 0x2100);
  if (!combining) return false;
  int accent = find_accent_by_char(code, platform, version);
  if (const int spacing = SpacingAccent(code); accent == -1 && spacing != 0) {
    accent = find_accent_by_char(spacing, platform, version);
  }
  return accent != -1 && AccentLastCharacter(parent, accent, style);
}

namespace {

// A code the model draws as a character of its own: within the 16-bit plane, no control, surrogate,
// non-character or private-use code, which means nothing outside its own font.
bool is_held_character(int code) {
  return code >= 0x20 && code <= 0xFFFF && !(code >= 0x7F && code < 0xA0) && !(code >= 0xD800 && code < 0xF900) &&
         !(code >= 0xFDD0 && code < 0xFDF0) && code < 0xFFFE;
}

// A character whose code the model keeps for a dash of its own: its letter under its over accent, or Ð, which has
// none, as its wide text in the double-byte code page of the style's face. False, appending nothing, for any other
// code, and where that code page lacks the character.
bool AppendDashCodeCharacter(int code, const CMlAttribute& style, CMlTemplate& parent) {
  if (!IsDashCodeCharacter(code)) return false;
  if (const dash_code_letter letter = dash_code_letter_of(static_cast<std::uint32_t>(code)); letter.letter != 0) {
    parent.AppendChild(std::make_unique<CMlCharacter>(std::string(1, letter.letter), false, 0))->attribute = style;
    return AccentLastCharacter(parent, letter.accent_type, style);
  }
  const std::string_view wide = dash_code_wide_text(static_cast<std::uint32_t>(code), style.FontName());
  if (wide.empty()) return false;
  parent.AppendChild(std::make_unique<CMlCharacter>(std::string(wide), true, 0))->attribute = style;
  return true;
}

}  // namespace

bool IsDashCodeCharacter(int code) {
  return code >= 0 && code <= 0xFFFF && drawn_dash_of(static_cast<std::uint16_t>(code)) != 0;
}

bool AppendUnicodeCharacter(int code, const CMlAttribute& style, CMlTemplate& parent) {
  if (!is_held_character(code) || IsDashCodeCharacter(code)) return false;
  parent.AppendChild(std::make_unique<CMlUnicode>(code, 0))->attribute = style;
  return true;
}

void AppendOtherCharacter(CMlConversionContext& context, int code, const CMlAttribute& style, CMlTemplate& parent) {
  if (AppendDashCodeCharacter(code, style, parent)) return;
  const int spacing = SpacingAccent(code);
  const std::string byte = ReaderText(Utf8Character(spacing != 0 ? spacing : code));
  if (byte != "?" && !IsDashCodeCharacter(code)) {
    parent.AppendChild(std::make_unique<CMlCharacter>(byte, false, 0))->attribute = style;
    return;
  }
  if (AppendUnicodeCharacter(code, style, parent)) return;
  AddConverterWarning(context, unsupported_character, code_point_entity(code));
  parent.AppendChild(std::make_unique<CMlCharacter>("?", false, 0))->attribute = style;
}

CMlAttribute FoldedStyle(const CMlAttribute& style, const folded_character& folded, int variantBits) {
  CMlAttribute font = style;
  font.styleBits = folded.styleBits != -1 ? folded.styleBits : variantBits;
  if (folded.variant != -1) font.styleIndex = folded.variant;
  font.explicitStyle = true;
  return font;
}

std::string Utf8Character(int code) {
  std::string utf8;
  platform::append_utf8(utf8, static_cast<char32_t>(code));
  return utf8;
}

bool RefuseLargeMatrix(CMlConversionContext& context, std::size_t rows, std::size_t columns, int code,
                       const char* method) {
  if (rows <= max_matrix_count && columns <= max_matrix_count) return false;
  AddConverterWarning(context, "A matrix has more than 32 rows or columns, the most an equation holds",
                      std::to_string(rows) + " x " + std::to_string(columns));
  ReportConverterError(context, code, method);
  return true;
}
