/*
 * Appends names and titles to a document's text with syntax bytes escaped, so that the reader
 * takes them as plain text.
 */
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

// Runs of bytes without syntax go out whole: a face or colour name mostly has none.
void qjf_append_escaped(mystring& out, std::string_view text) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!is_syntax_byte(text[i])) continue;
    out.append_bytes(text.data() + run, i - run);
    out.append_char('\\');
    // The syntax byte itself opens the next run: "a,b" goes out as "a", a backslash, then ",b".
    run = i;
  }
  out.append_bytes(text.data() + run, text.size() - run);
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
