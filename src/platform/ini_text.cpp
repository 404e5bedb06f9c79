/*
 * Turns INI text into a memory_profile and back. The parser takes one line at a time, remembers
 * the current section and stores each unescaped key and value under it; lines it cannot place set
 * the damaged flag. The writer walks the sorted sections and escapes what the parser would
 * otherwise trim, split or take for syntax. Comments are not stored, so a file that is parsed and
 * formatted again loses them.
 */
#include "platform/ini_text.h"

#include <cstddef>

namespace platform {

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool is_name_special(char c) { return c == '=' || c == '[' || c == ']' || c == ';' || c == '#'; }

void append_hex_escape(std::string& out, unsigned char c) {
  out += "\\x";
  out += hex_digits[c >> 4];
  out += hex_digits[c & 0xF];
}

std::string escape(std::string_view text, bool is_name) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    // The parser trims names but not values, so only a name needs its first and last blank
    // escaped: " a" becomes "\x20a", while inner blanks stay.
    const bool edge_blank = is_name && is_blank(c) && (i == 0 || i + 1 == text.size());
    if (c == '\\') {
      out += "\\\\";
    } else if (is_control(byte) || edge_blank || (is_name && is_name_special(c))) {
      // A line feed (0x0A) becomes "\x0A" and a "=" in a name "\x3D". Bytes from 0x80 up are not
      // escaped, so UTF-8 text stays readable.
      append_hex_escape(out, byte);
    } else {
      out += c;
    }
  }
  return out;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Escapes that do not read are kept as they stand.
std::string unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    if (text[i + 1] == '\\') {
      out += '\\';
      ++i;
      continue;
    }
    // Both digits must be there: "\x3D" gives 3 * 16 + 13 = 61, the "=". Otherwise just the
    // backslash is copied below, and the characters after it follow in later turns.
    if (text[i + 1] == 'x' && i + 3 < text.size() && hex_value(text[i + 2]) >= 0 &&
        hex_value(text[i + 3]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 2]) * 16 + hex_value(text[i + 3]));
      i += 3;
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace

ini_read_result parse_ini_text(std::string_view text) {
  ini_read_result result;
  std::string section;
  bool in_section = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::string_view trimmed = trim_blanks(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') continue;
    if (trimmed.front() == '[') {
      if (trimmed.size() < 2 || trimmed.back() != ']') {
        result.damaged = true;
        // Without this, keys after an unreadable header would land in the section before it.
        in_section = false;
        continue;
      }
      section = unescape(trimmed.substr(1, trimmed.size() - 2));
      in_section = true;
      continue;
    }
    // The first "=" splits the line, so a value may hold more of them: "a=b=c" gives key "a" and
    // value "b=c".
    const std::size_t equals = line.find('=');
    const std::string key = equals == std::string_view::npos ? std::string()
                                                              : unescape(trim_blanks(line.substr(0, equals)));
    if (!in_section || key.empty()) {
      result.damaged = true;
      continue;
    }
    // The value is cut from the untrimmed line, so its edge blanks count: "k = 5" stores " 5". A
    // repeated key replaces the earlier value.
    result.values.write_string(section, key, unescape(line.substr(equals + 1)));
  }
  return result;
}

std::string format_ini_text(const memory_profile& values) {
  std::string out;
  bool first = true;
  for (const auto& [section, entries] : values.sections()) {
    if (!first) out += '\n';
    first = false;
    out += '[';
    out += escape(section, true);
    out += "]\n";
    for (const auto& [key, value] : entries) {
      out += escape(key, true);
      out += '=';
      out += escape(value, false);
      out += '\n';
    }
  }
  return out;
}

}  // namespace platform
