#include "model/owntext/qjf_writer.h"

#include <cstdint>

namespace {

bool is_syntax_byte(char c) {
  switch (c) {
    case '(': case ')': case ',': case '[': case '\\': case ']': case '{': case '}':
      return true;
    default:
      return false;
  }
}

}  // namespace

void qjf_append_escaped(mystring& out, std::string_view text) {
  for (const char c : text) {
    if (is_syntax_byte(c)) out.append_char('\\');
    out.append_char(c);
  }
}

void qjf_append_title(mystring& out, std::string_view title) {
  for (const char c : title) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 32 || byte >= 128) {
      out.append_char(' ');
      continue;
    }
    if (is_syntax_byte(c)) out.append_char('\\');
    out.append_char(c);
  }
}

void qjf_append(mystring& out, std::string_view text) { out.append_bytes(text.data(), text.size()); }
