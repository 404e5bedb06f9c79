#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "convert/export/cml_qjf_reader.h"
#include "convert/tree/cml_accent.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_fence.h"
#include "convert/tree/cml_integral.h"
#include "convert/tree/cml_multi_line.h"
#include "convert/tree/cml_report.h"
#include "convert/tree/cml_space.h"
#include "convert/tree/cml_symbol.h"
#include "convert/tree/cml_symbol_lookups.h"
#include "convert/tree/cml_through.h"
#include "core/measure_dash_codes.h"
#include "model/elements/celem_operators.h"
#include "platform/cp1252.h"

namespace {

// Base style numbers by class.
constexpr int class_other = 0;
constexpr int class_letter = 2;
constexpr int class_lower_greek = 3;
constexpr int class_upper_greek = 4;
constexpr int class_digit = 6;

// The attribute field naming a double-byte character's own face; without one, its style's face is its face (the
// Text style's without a style).
constexpr std::size_t wide_face_field = 5;

// The accent kind that strikes through its base.
constexpr int accent_kind_through = 4;

// Bytes from 128 up are of no class, whatever the locale says.
int character_class(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return class_letter;
  if (c >= '0' && c <= '9') return class_digit;
  return class_other;
}

int symbol_class(int id) {
  if (is_lower_greek_symbol(id)) return class_lower_greek;
  if (is_upper_greek_symbol(id)) return class_upper_greek;
  return class_other;
}

bool field_set(std::span<const std::string_view> fields, std::size_t index) {
  return index < fields.size() && !fields[index].empty();
}

// Appends the bytes of a field with the writer's escapes undone: a backslash takes the byte after it.
void append_unescaped(std::string_view field, std::string& out) {
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\') {
      if (++i == field.size()) break;
    }
    out += field[i];
  }
}

// The code-page byte the document holds for a value of "\u" from 128 up, as the byte a dash of the
// model draws; 0 for a value it holds as no such byte.
int code_page_byte(int value) {
  if (const std::uint8_t dash = drawn_dash_of(static_cast<std::uint16_t>(value)); dash != 0) return dash;
  const int code = platform::unicode_to_cp1252(value);
  const bool held = code >= 0x80 && code <= 0xFF && platform::cp1252_to_unicode(code) == value;
  return held ? code : 0;
}

}  // namespace

// No target can show a control byte: XML cannot hold one (it would fail the whole document) and
// TeX refuses it, so they are left out with a warning.
void CMlQjfReader::RemoveControlBytes(std::string& characters) const {
  std::size_t kept = 0;
  for (const char c : characters) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t') {
      AddConverterWarningNumber(context, "The control character is not converted. Ignored.", byte);
      continue;
    }
    characters[kept++] = c;
  }
  characters.resize(kept);
}

bool CMlQjfReader::ReadStyleAttribute(std::string_view group, CMlAttribute& out) const {
  out.styleIndex = -1;
  out.explicitStyle = false;
  if (group.empty()) return true;
  out = styles[class_letter];
  out.styleBits = 0;
  int colorId = 0;
  const CMlFieldList fields = SplitParameters(group);
  auto number = [&fields](std::size_t index) { return ToInt(fields[index]); };
  if (form.textTarget) {
    if (field_set(fields, 0)) {
      out.nudgeX = number(0);
      out.explicitStyle = true;
    }
    if (field_set(fields, 1)) {
      out.nudgeY = number(1);
      out.explicitStyle = true;
    }
  }
  if (field_set(fields, 3)) {
    out.styleIndex = number(3);
    out.explicitStyle = true;
  }
  if (field_set(fields, 6)) {
    out.size = ToDouble(fields[6]);
    out.explicitStyle = true;
  }
  if (field_set(fields, 7)) {
    out.styleBits = number(7);
    out.explicitStyle = true;
  }
  if (field_set(fields, 8)) {
    colorId = number(8);
    out.explicitStyle = true;
  }
  if (!out.explicitStyle) return true;
  return preference->GetColorRgb(colorId, out.color, platform);
}

void CMlQjfReader::ReadTemplateStyle(const CMlCommandInfo& token, std::string_view style, CMlAttribute& out) const {
  if (token.name == "\\V" || token.name == "\\I" || token.name == "\\L") {
    ReadStyleAttribute(token.style, out);
  } else {
    out.explicitStyle = false;
  }
  if (!form.textTarget) return;
  CMlAttribute own;
  ReadStyleAttribute(style, own);
  if (!own.explicitStyle) return;
  if (own.nudgeX != 0) {
    out.nudgeX = own.nudgeX;
    out.explicitStyle = true;
  }
  if (own.nudgeY != 0) {
    out.nudgeY = own.nudgeY;
    out.explicitStyle = true;
  }
}

void CMlQjfReader::ReadAlign(CMlTemplate* parent) {
  parent->AppendChild(std::make_unique<CMlAlign>());
  for (CMlTemplate* node = parent; node != nullptr; node = node->parent) {
    if (node->kind == cml_kind_box && node->parent != nullptr && node->parent->kind == cml_kind_multi_line) {
      node->parent->hasAlignMark = true;
      return;
    }
  }
}

bool CMlQjfReader::ReadBox(std::string_view body, CMlTemplate* parent) {
  auto* box = parent->AppendChild(std::make_unique<CMlBox>());
  return ReadContent(body, box);
}

bool CMlQjfReader::ReadMultiBox(const CMlCommandInfo& info, CMlTemplate* parent) {
  const CMlFieldList fields = SplitParameters(info.parameters);
  if (fields.size() < 2) return Fail(cml_error_illegal_qjf, "ReadMultiBox");
  const CMlTokenList lines = Tokenize(info.body);
  auto* node = parent->AppendChild(std::make_unique<CMlMultiLine>(
      ToInt(fields[0]), ToInt(fields[1]), static_cast<int>(lines.size())));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!ReadToken(lines[i], node->GetLine(static_cast<int>(i)))) return false;
  }
  return true;
}

bool CMlQjfReader::ReadAccent(const CMlCommandInfo& info, CMlTemplate* parent) {
  const CMlFieldList fields = SplitParameters(info.parameters);
  if (fields.size() < 2) return Fail(cml_error_illegal_qjf, "ReadAccent");
  const int accentKind = ToInt(fields[0]);
  const int accentCode = ToInt(fields[1]);
  CMlTemplate* node = nullptr;
  CMlBox* box = nullptr;
  if (accentKind == accent_kind_through) {
    auto* through = parent->AppendChild(std::make_unique<CMlThrough>(-1, accentCode));
    node = through;
    box = through->GetBox();
  } else {
    auto* accent = parent->AppendChild(std::make_unique<CMlAccent>(accentKind, accentCode, -1));
    node = accent;
    box = accent->GetBase();
  }
  ReadStyleAttribute(info.style, node->attribute);
  return ReadSlotToken(Tokenize(info.body), 0, box);
}

bool CMlQjfReader::ReadCharacter(const CMlCommandInfo& info, int mathStyle, CMlTemplate* parent) {
  const CMlFieldList fields = SplitParameters(info.parameters);
  if (fields.empty()) return Fail(cml_error_illegal_qjf, "ReadCharacter");
  CMlAttribute given;
  ReadStyleAttribute(info.style, given);
  std::string characters;
  for (const std::string_view field : fields) append_unescaped(field, characters);
  RemoveControlBytes(characters);
  if (characters.empty()) return true;
  for (char& c : characters) {
    if (const std::uint8_t dash = drawn_dash_of(static_cast<std::uint8_t>(c)); dash != 0) c = static_cast<char>(dash);
  }

  auto style_of = [&](int charClass, const std::string& run, bool functionTest) {
    if (!given.explicitStyle) {
      CMlAttribute style = styles[static_cast<std::size_t>(charClass)];
      if (functionTest && style.styleBits != 0 && is_function_name(run)) style.styleBits = 0;
      return style;
    }
    CMlAttribute style = given;
    const int index = given.styleIndex;
    if (index == -1 && given.styleBits == 0) style.styleBits = styles[static_cast<std::size_t>(charClass)].styleBits;
    // Sans-serif and monospace letters keep their bold and italic, which MathML writes for sans-serif.
    const bool sansOrMonospace = index == style_sans_serif || index == style_monospace;
    if (index >= 0 && (index & style_family_bit) != 0 && !sansOrMonospace) style.styleBits = 0;
    if (index >= 0 && index <= 10) {
      style.styleBits = styles[static_cast<std::size_t>(index)].styleBits;
      // The text targets write a letter of a plain style record upright.
      if (form.textTarget && charClass == class_letter && style.styleBits == 0) style.styleBits = style_plain;
    }
    return style;
  };

  // Text-style text is words, whatever its characters: one node, which the targets write as one text.
  const int firstClass = character_class(characters[0]);
  bool uniform = given.explicitStyle && given.styleIndex == style_index_text;
  if (!uniform) uniform = std::ranges::all_of(characters, [&](char c) { return character_class(c) == firstClass; });
  if (uniform) {
    CMlAttribute style = style_of(firstClass, characters, true);
    auto* node = parent->AppendChild(std::make_unique<CMlCharacter>(std::move(characters), false, mathStyle));
    node->attribute = std::move(style);
    return true;
  }
  for (const char c : characters) {
    auto* node = parent->AppendChild(std::make_unique<CMlCharacter>(std::string(1, c), false, mathStyle));
    node->attribute = style_of(character_class(c), node->text, false);
  }
  return true;
}

// The writer escapes every syntax byte of a double-byte character, so the escapes are undone before
// the field is cut into byte pairs. The pairs keep the face they are drawn in, whose code page
// tells their characters: their own face, else their style's (the text style unless one is given).
bool CMlQjfReader::ReadWideCharacter(const CMlCommandInfo& info, int mathStyle, CMlTemplate* parent) {
  CMlAttribute given;
  ReadStyleAttribute(info.style, given);
  const CMlFieldList styleFields = SplitParameters(info.style);
  if (field_set(styleFields, wide_face_field)) {
    for (const FontRecord& record : preference->fontRecords) {
      if (record.id == ToInt(styleFields[wide_face_field])) given.SetFontName(record.name.data());
    }
  } else if (StyleRecord record;
             preference->GetStyle(given.styleIndex >= 0 ? given.styleIndex : style_index_text, record)) {
    given.SetFontName(record.fontName.data());
  }
  for (const std::string_view field : SplitParameters(info.parameters)) {
    std::string bytes;
    append_unescaped(field, bytes);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
      auto* node = parent->AppendChild(std::make_unique<CMlCharacter>(bytes.substr(i, 2), true, mathStyle));
      node->attribute = given;
    }
  }
  return true;
}

bool CMlQjfReader::ReadSymbol(const CMlCommandInfo& info, int mathStyle, CMlTemplate* parent) {
  const CMlFieldList fields = SplitParameters(info.parameters);
  if (fields.empty()) return Fail(cml_error_illegal_qjf, "ReadSymbol");
  CMlAttribute given;
  ReadStyleAttribute(info.style, given);
  for (const std::string_view field : fields) {
    const int id = ToInt(field);
    const int symbolClass = symbol_class(id);
    auto* node = parent->AppendChild(std::make_unique<CMlSymbol>(id, mathStyle));
    CMlAttribute style = given;
    if (!given.explicitStyle) {
      style = styles[static_cast<std::size_t>(symbolClass)];
    } else if (given.styleBits == 0) {
      style.styleBits = styles[static_cast<std::size_t>(symbolClass)].styleBits;
    }
    if (form.textTarget && style.explicitStyle && symbolClass != class_other && style.styleBits == 0) {
      style.styleBits = platform == platform_mac ? style_plain : style_italic;
    }
    node->attribute = style;
  }
  return true;
}

bool CMlQjfReader::ReadLoneSign(const CMlCommandInfo& info, CMlTemplate* parent) {
  const CMlFieldList fields = SplitParameters(info.parameters);
  if (fields.empty()) return false;
  const int code = ToInt(fields[0]);
  const int count = fields.size() > 1 ? ToInt(fields[1]) : 1;
  // An integral sign is its character in MathML; the text targets name it as the symbol of that character.
  const auto integral_sign = [&](int shape, std::vector<std::unique_ptr<CMlBase>>& signs) {
    const int codePoint = integral_sign_code_point(shape, count);
    if (codePoint == 0) return false;
    const int symbolId = form.textTarget ? find_symbol_id_by_unicode(codePoint) : -1;
    if (symbolId != -1) {
      signs.push_back(std::make_unique<CMlSymbol>(symbolId, 0));
    } else {
      signs.push_back(std::make_unique<CMlUnicode>(codePoint, 0));
    }
    return true;
  };
  std::vector<std::unique_ptr<CMlBase>> signs;
  if (info.name == "\\L" || info.name == "\\VS") {
    if (symbol_to_entity(code, 0) == "?") return false;
    // A large operator is drawn `count` times side by side, as many as the screen draws.
    const int repeats = info.name == "\\L" ? std::clamp(count, 0, max_operator_repeats) : 1;
    for (int i = 0; i < repeats; ++i) signs.push_back(std::make_unique<CMlSymbol>(code, 0));
  } else if (info.name == "\\I") {
    if (!integral_sign(code, signs)) return false;
  } else if (info.name == "\\V" && CMlFenceSign::IsFenceCode(code)) {
    signs.push_back(std::make_unique<CMlFenceSign>(code));
  } else if (info.name == "\\V" && stretchy_integral_shape(code) != -1) {
    if (!integral_sign(stretchy_integral_shape(code), signs)) return false;
  } else {
    return false;
  }
  CMlAttribute given;
  ReadStyleAttribute(info.style, given);
  CMlAttribute style = given;
  if (!given.explicitStyle) {
    style = styles[class_other];
  } else if (given.styleBits == 0) {
    style.styleBits = styles[class_other].styleBits;
  }
  for (std::unique_ptr<CMlBase>& sign : signs) parent->AppendChild(std::move(sign))->attribute = style;
  return true;
}

// A value the document holds as a code-page character, and a hyphen of fixed width, which it draws as
// the code page's dash of that width, are read as "\C" reads that byte: the document writes every text
// character from 128 up through "\u", and it must convert as the same text held in "\C" does.
bool CMlQjfReader::ReadUnicode(const CMlCommandInfo& info, int mathStyle, CMlTemplate* parent) {
  const CMlFieldList fields = SplitParameters(info.parameters);
  if (fields.empty()) return Fail(cml_error_illegal_qjf, "ReadUnicode");
  CMlAttribute given;
  ReadStyleAttribute(info.style, given);
  std::string bytes;  // the escaped code-page bytes of the run so far
  const auto read_bytes = [&]() {
    if (bytes.empty()) return true;
    CMlCommandInfo text = info;
    text.name = "\\C";
    text.parameters = bytes;
    const bool ok = ReadCharacter(text, mathStyle, parent);
    bytes.clear();
    return ok;
  };
  for (const std::string_view field : fields) {
    const int code = ToInt(field) & 0xFFFF;
    if (const int byte = code_page_byte(code); byte != 0) {
      bytes += '\\';
      bytes += static_cast<char>(byte);
      continue;
    }
    if (!read_bytes()) return false;
    auto* node = parent->AppendChild(std::make_unique<CMlUnicode>(code, mathStyle));
    node->attribute = given;
  }
  return read_bytes();
}

bool CMlQjfReader::ReadSpace(const CMlCommandInfo& info, CMlTemplate* parent) {
  const CMlFieldList fields = SplitParameters(info.parameters);
  if (fields.empty()) return Fail(cml_error_illegal_qjf, "ReadSpace");
  parent->AppendChild(std::make_unique<CMlSpace>(ToInt(fields[0])));
  return true;
}
