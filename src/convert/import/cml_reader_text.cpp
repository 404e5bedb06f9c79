#include "convert/import/cml_reader_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "convert/tree/cml_attribute.h"
#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_report.h"
#include "platform/codepage.h"
#include "platform/wide_char_faces.h"

std::string ReaderText(const std::string& utf8) {
  unsigned bits = 0;
  for (const char c : utf8) bits |= static_cast<unsigned char>(c);
  return bits < 0x80 ? utf8 : platform::from_utf8(utf8);
}

std::string ReaderTextKeepingWide(const std::string& utf8) {
  // ASCII without a DEL, which would start a mark, stands as it is: most formulas are.
  const auto wide_or_del = [](char c) { return static_cast<unsigned char>(c) >= wide_mark; };
  if (std::none_of(utf8.begin(), utf8.end(), wide_or_del)) return utf8;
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
    if (code != 0x7F && (byte != "?" || malformed)) {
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

bool RefuseLargeMatrix(CMlConversionContext& context, std::size_t rows, std::size_t columns, int code,
                       const char* method) {
  if (rows <= max_matrix_count && columns <= max_matrix_count) return false;
  AddConverterWarning(context, "A matrix has more than 32 rows or columns, the most an equation holds",
                      std::to_string(rows) + " x " + std::to_string(columns));
  ReportConverterError(context, code, method);
  return true;
}
