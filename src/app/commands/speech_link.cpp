/*
 * Builds the address to open for a text that is to be spoken. speech_link_url picks a page from
 * the settings, has is_web_address check it and appends the output of percent_encode. No state is
 * kept, and a refused page or an empty text gives no result rather than a partial address.
 */
#include "app/commands/speech_link.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

bool is_unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

bool starts_with_no_case(std::string_view text, std::string_view head) {
  // The size test comes first because std::equal reads head.size() characters of text.
  return text.size() >= head.size() &&
         std::equal(head.begin(), head.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::string percent_encode(std::string_view bytes) {
  static constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string out;
  out.reserve(bytes.size() * 3);
  for (const char c : bytes) {
    // Going through unsigned char keeps both table indexes within 0..15; the UTF-8 bytes C3 A9
    // become "%C3%A9", and a "%" becomes "%25".
    const auto byte = static_cast<unsigned char>(c);
    if (is_unreserved(byte)) {
      out += c;
    } else {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0x0F];
    }
  }
  return out;
}

bool is_web_address(std::string_view address) {
  std::string_view rest;
  for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (starts_with_no_case(address, scheme)) rest = address.substr(scheme.size());
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  return std::none_of(address.begin(), address.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
  });
}

std::optional<std::string> speech_link_url(const ImpExpOptionValues& values, std::string_view speech_text) {
  std::string_view page;
  switch (values.math_speech_use_link) {
    case 1:
      page = platform::builtin_speech_link;
      break;
    case 2:
      page = values.speech_default_link;
      break;
    default:
      return std::nullopt;
  }
  if (speech_text.empty() || !is_web_address(page)) return std::nullopt;
  return std::string(page) + percent_encode(speech_text);
}
