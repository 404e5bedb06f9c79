/*
 * Small conversions for texts, spacing codes and dates. The two spacing functions share map_space,
 * so the negative flag is treated alike in both directions and only the lookup differs. Case
 * folding covers A-Z and ignores the locale. The date stamp alone depends on the installed clock
 * and the local time zone.
 */
#include "app/document/text_helpers.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "app/options/space_combo_codes.h"
#include "platform/mac_roman.h"
#include "platform/printf_format.h"
#include "platform/services.h"

namespace {

constexpr int negative_space_flag = 0x8000;
constexpr int default_space_code = 5;

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Maps the value without its negative flag; a flagged value comes back as the result - 65536.
template <typename Map>
int map_space(int value, Map map) {
  // The flag is removed before the lookup and applied again after it: a flagged index outside the
  // list maps to 5 and comes back as 5 - 65536 = -65531.
  const bool negative = (value & negative_space_flag) != 0;
  const int mapped = map(value & ~negative_space_flag);
  return negative ? mapped - 65536 : mapped;
}

}  // namespace

bool contains_reserved_chars(const char* text) {
  // Tested first because a string_view must not be built from a null pointer.
  if (text == nullptr) return true;
  return std::string_view(text).find_first_of(",()") != std::string_view::npos;
}

std::string trim_blanks(std::string_view text) {
  // Only the space character counts as a blank; a tab stays in the text.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

int compare_no_case(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(fold(a[i]));
    const auto y = static_cast<unsigned char>(fold(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

unsigned hash_text_bytes(std::string_view text) {
  unsigned h = 0;
  // "ab" gives 98 for "b", then 98 * 31 + 97 = 3135. Unsigned overflow wraps.
  for (auto at = text.rbegin(); at != text.rend(); ++at) h = h * 31 + static_cast<unsigned char>(*at);
  return h;
}

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

int space_code_from_index(int index) {
  return map_space(index, [](int i) {
    const auto codes = space_combo_codes();
    return i >= 0 && static_cast<std::size_t>(i) < codes.size() ? codes[static_cast<std::size_t>(i)]
                                                                 : default_space_code;
  });
}

int space_index_from_code(int code) {
  return map_space(code, [](int c) {
    const auto codes = space_combo_codes();
    const auto found = std::find(codes.begin(), codes.end(), c);
    return found == codes.end() ? 0 : static_cast<int>(found - codes.begin());
  });
}

int unicode_to_mac_roman(int code) {
  if (code < 128) return code;
  const auto& table = platform::mac_roman_high;
  // The position in the table plus 128 is the byte, so the first entry gives 128.
  const auto found = std::find(table.begin(), table.end(), code);
  return found == table.end() ? 0 : 128 + static_cast<int>(found - table.begin());
}

std::string format_date_stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(platform::current_services().clock_source.now());
  std::tm local{};
  localtime_r(&now, &local);
  // Month and day are not padded, hour and minute are: month 3 prints "3", minute 5 prints "05".
  return platform::format_text("%4d.%d.%d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                               local.tm_hour, local.tm_min);
}
