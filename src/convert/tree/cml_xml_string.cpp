#include "convert/tree/cml_xml_string.h"

#include <algorithm>
#include <cstddef>

#include "platform/codepage.h"
#include "platform/cp1252.h"

namespace {

constexpr char16_t invisible_times = 0x2062;

// Texts up to this length are converted a unit at a time: the vectorised passes cost more to set up.
constexpr std::size_t short_text = 32;

bool is_high_surrogate(char16_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

// Whether every unit is below 0x80; a loop without an early exit, which the compiler vectorises.
template <typename Unit>
bool is_ascii(std::basic_string_view<Unit> text) {
  unsigned bits = 0;
  for (const Unit unit : text) bits |= static_cast<unsigned>(unit);
  return bits < 0x80;
}

// One character in Windows-1252, "?" where the code page lacks it. The five codes without a
// character stand for the control character of the same value; the other C1 controls have none.
char program_char(char32_t value) {
  if (value >= 0x80 && value <= 0x9F) {
    return platform::cp1252_to_unicode(static_cast<int>(value)) == 0 ? static_cast<char>(value) : '?';
  }
  const int code = value > 0xFFFF ? -1 : platform::unicode_to_cp1252(static_cast<int>(value));
  return code >= 0 && code <= 0xFF ? static_cast<char>(code) : '?';
}

}  // namespace

std::u16string program_to_xml(std::string_view program) {
  std::u16string text;
  append_xml_text(text, program);
  return text;
}

void append_xml_text(std::u16string& out, std::string_view program) {
  program = program.substr(0, program.find('\0'));
  // ASCII is the same in both; only the upper half goes through the code page. A long ASCII text is
  // widened in place, which the compiler vectorises; most texts are a character or a name.
  if (program.size() > short_text && is_ascii(program)) {
    const std::size_t at = out.size();
    out.resize(at + program.size());
    std::copy(program.begin(), program.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    return;
  }
  // A short text is converted on the stack and appended in one piece.
  char16_t converted[short_text];
  std::size_t count = 0;
  for (const char c : program) {
    const auto byte = static_cast<unsigned char>(c);
    converted[count++] = byte < 0x80 ? char16_t{byte} : static_cast<char16_t>(platform::cp1252_to_unicode(byte));
    if (count == short_text) {
      out.append(converted, count);
      count = 0;
    }
  }
  out.append(converted, count);
}

std::string utf16_to_utf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (is_high_surrogate(unit) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
      platform::append_utf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xd800) << 10) + (text[i + 1] - 0xdc00));
      ++i;
    } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
      platform::append_utf8(out, 0xfffd);
    } else {
      platform::append_utf8(out, unit);
    }
  }
  return out;
}

void append_program_text(std::string& out, std::u16string_view text) {
  // ASCII, which serialised MathML nearly always is, is the same in every code page: a long ASCII
  // text is narrowed in place, which the compiler vectorises.
  if (text.size() > short_text && is_ascii(text)) {
    const std::size_t at = out.size();
    out.resize(at + text.size());
    std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    return;
  }
  // A short text is converted on the stack and appended in one piece; by table rather than
  // through the code-page converter, whose set-up costs more than a whole token.
  char converted[short_text];
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0x80 && is_high_surrogate(unit) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) ++i;
    if (unit < 0x80) {
      converted[count++] = static_cast<char>(unit);
    } else {
      converted[count++] = is_high_surrogate(unit) || is_low_surrogate(unit) ? '?' : program_char(unit);
    }
    if (count == short_text) {
      out.append(converted, count);
      count = 0;
    }
  }
  out.append(converted, count);
}

std::string xml_to_program(std::u16string_view text) {
  if (!text.empty() && text.front() == invisible_times) text.remove_prefix(1);
  std::string out;
  out.reserve(text.size());
  append_program_text(out, text);
  return out;
}

std::string escape_ampersands(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t ampersand = text.find('&'); ampersand != std::string_view::npos; ampersand = text.find('&')) {
    out.append(text.substr(0, ampersand));
    out += "&amp;";
    text.remove_prefix(ampersand + 1);
  }
  out.append(text);
  return out;
}
