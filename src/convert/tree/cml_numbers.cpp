#include "convert/tree/cml_numbers.h"

#include <array>
#include <charconv>

namespace {

template <typename... Format>
std::string print(double value, Format... format) {
  std::array<char, 400> buffer;  // to_chars writes what it hands back: a zeroed buffer costs a fill per number
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string FormatFixed(double value, int decimals) { return print(value, std::chars_format::fixed, decimals); }

std::string FormatShortest(double value) { return print(value); }

std::string FormatSignificant(double value, int digits) {
  return print(value, std::chars_format::general, digits);
}

void AppendDecimal(std::string& out, long long value) {
  // Most numbers of the own text (ids, counts, settings) have one to three digits: pushed one by one,
  // they skip the buffer and the copy out of it.
  if (value >= 0 && value < 1000) {
    if (value >= 100) out += static_cast<char>('0' + value / 100);
    if (value >= 10) out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
    return;
  }
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

void AppendDecimals(std::string& out, std::initializer_list<long long> values) {
  bool first = true;
  for (const long long value : values) {
    if (!first) out += ',';
    first = false;
    AppendDecimal(out, value);
  }
}
