#include "convert/tree/cml_xml_string.h"

#include "platform/codepage.h"
#include "platform/cp1252.h"

namespace {

constexpr char16_t invisible_times = 0x2062;

bool is_high_surrogate(char16_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

}  // namespace

CMlXMLString::CMlXMLString(std::string_view program) : text(program_to_xml(program)) {}

std::u16string program_to_xml(std::string_view program) {
  program = program.substr(0, program.find('\0'));
  std::u16string text(program.size(), u'\0');
  for (std::size_t i = 0; i < program.size(); ++i) {
    text[i] = static_cast<char16_t>(platform::cp1252_to_unicode(static_cast<unsigned char>(program[i])));
  }
  return text;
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

std::string xml_to_program(std::u16string_view text) {
  if (!text.empty() && text.front() == invisible_times) text.remove_prefix(1);
  // ASCII, which serialised MathML nearly always is, is the same in every code page.
  std::string ascii(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 0x80) return platform::from_utf8(utf16_to_utf8(text));
    ascii[i] = static_cast<char>(text[i]);
  }
  return ascii;
}

std::string xml_to_program(const XMLCh* text) {
  return text != nullptr ? xml_to_program(std::u16string_view(text)) : std::string();
}
