/*
 * Stores settings as text in nested sorted maps, section to key to value, and converts integers on
 * the way in and out. Reads go through find() and write_int() through write_string(), so both
 * kinds of value share one stored form. Both map levels compare names without regard to ASCII
 * case.
 */
#include "platform/memory_profile.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace platform {

namespace {

char fold_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool ascii_no_case_less::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII whether or not char is signed.
    return static_cast<unsigned char>(fold_ascii(x)) < static_cast<unsigned char>(fold_ascii(y));
  });
}

bool parse_profile_int(std::string_view text, int& value) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  // from_chars takes no plus sign.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return false;
  int parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The number must fill the whole text: "12px" stops early and fails, as does "+-5", which kept
  // its plus sign above. A number outside int sets error. On failure `value` is left untouched.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

const std::string* memory_profile::find(std::string_view section, std::string_view key) const {
  const auto found_section = sections_.find(section);
  if (found_section == sections_.end()) return nullptr;
  const auto found_key = found_section->second.find(key);
  if (found_key == found_section->second.end()) return nullptr;
  // Points into the map, so a later write to the same key changes the text the caller sees.
  return &found_key->second;
}

int memory_profile::get_int(std::string_view section, std::string_view key, int default_value) const {
  const std::string* text = find(section, key);
  int value = default_value;
  if (text == nullptr || !parse_profile_int(*text, value)) return default_value;
  return value;
}

std::string memory_profile::get_string(std::string_view section, std::string_view key,
                                       std::string_view default_value) const {
  const std::string* text = find(section, key);
  // A stored empty text counts as present and is returned instead of the default.
  return text != nullptr ? *text : std::string(default_value);
}

bool memory_profile::write_int(std::string_view section, std::string_view key, int value) {
  // A 32-bit int needs at most 11 characters, as in "-2147483648", and no NUL is added.
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return write_string(section, key, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

bool memory_profile::write_string(std::string_view section, std::string_view key, std::string_view value) {
  auto found_section = sections_.find(section);
  if (found_section == sections_.end()) {
    found_section = sections_.emplace(std::string(section), profile_section()).first;
  }
  profile_section& values = found_section->second;
  const auto found_key = values.find(key);
  if (found_key != values.end()) {
    // Only the value is replaced, so a name keeps its first spelling: writing "Size" and then
    // "SIZE" leaves "Size".
    found_key->second = std::string(value);
  } else {
    values.emplace(std::string(key), std::string(value));
  }
  return true;
}

}  // namespace platform
