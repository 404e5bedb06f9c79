/*
 * Turns the text of a length field into points and back, and rounds or range-checks numbers for
 * display. A conversion parses the text, takes the number to points and formats those points in
 * the target unit, so points are the common form between two units. Picas have their own "1p6"
 * notation, which is tried first and gives way to a plain decimal when the value is not whole
 * points. Text that holds no number counts as 0, and a missing full size gives empty text.
 */
#include "app/options/unit_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "app/options/number_field_ranges.h"
#include "model/settings/cunit.h"
#include "core/rounding.h"

namespace {

constexpr std::size_t max_measure_text = 255;
constexpr double picas_per_point = 1.0 / 12;

// Relies on the cunit codes running without a gap from percent to pc.
bool is_known_unit(int unit) { return unit >= cunit::percent && unit <= cunit::pc; }

// Points of one unit of the kind.
double points_per_unit(int unit, double full_size) { return cunit(unit, 1.0f).to_points(full_size); }

// "%.7f" in the C locale, then trailing zeros and a trailing point dropped.
std::string fixed_seven(double value) {
  // A value whose digits do not fit these 64 characters makes to_chars fail, and the text becomes
  // "0".
  std::array<char, 64> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 7);
  std::string out = error == std::errc() ? std::string(text.data(), end) : std::string("0");
  // The fallback "0" has no point and must skip the trimming, which would strip it to nothing and
  // then call back() on an empty string.
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

// Whole picas and the points beyond them, when p picas are that within 1/10,000 pica.
std::optional<std::string> picas_and_points(double p) {
  const double whole = std::trunc(p);
  // For 1.5 picas this gives 6 points, and 6 / 12 + 1 matches, so the text is "1p6". 1.52 picas
  // also round to 6 points, but 15000 differs from 15200 and the caller falls back to decimals.
  const int points = round_to_int(static_cast<float>((p - whole) * 12));
  if (round_to_int(static_cast<float>((points * picas_per_point + whole) * 10000)) !=
      round_to_int(static_cast<float>(p * 10000))) {
    return std::nullopt;
  }
  return std::to_string(static_cast<long long>(whole)) + "p" + std::to_string(points);
}

// The number at the start of text as a scan of "%f" reads it: blanks, an optional sign, digits
// with a point and an exponent; 0 when there is none.
float scan_float(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
  // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first.
  if (at < text.size() && text[at] == '+') ++at;
  float value = 0;
  const auto result = std::from_chars(text.data() + at, text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0f;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double unit_to_points(int unit, double value, std::optional<double> full_size) {
  if (!is_known_unit(unit) || (unit == cunit::percent && !full_size)) return value;
  return value * points_per_unit(unit, full_size.value_or(0));
}

std::string points_to_unit_text(int unit, double points, std::optional<double> full_size) {
  // Without a size even plain points give no text. A size above 0 also keeps the division for
  // percentages from having a zero divisor.
  if (!full_size || *full_size <= 0) return {};
  // Six decimals first, so that a value converted back and forth shows no noise.
  constexpr double micro = 1000000.0;
  // The rounding goes through an int, so lengths from about 2147.48 points up, whose millionths
  // would overflow it, are left unrounded.
  if (std::fabs(points * micro) < 2147483647.0) {
    points = round_to_int(static_cast<float>(points * micro)) / micro;
  }
  if (!is_known_unit(unit) || unit == cunit::pt) return fixed_seven(points);
  const double value = points / points_per_unit(unit, *full_size);
  if (unit == cunit::pc) {
    if (std::optional<std::string> text = picas_and_points(value)) return *text;
  }
  return fixed_seven(value);
}

std::string format_decimal(float value, int decimals, bool plus_sign) {
  if (value == 0) return "0";
  std::string out;
  double v = value;
  if (v < 0) {
    out += '-';
    v = -v;
  } else if (plus_sign) {
    out += '+';
  }
  decimals = std::clamp(decimals, 0, 9);
  double whole = std::trunc(v);
  // 2.345 with two decimals becomes .345 + .0055 = .3505, and the digits cut from it below are 3
  // and 5: "2.35".
  double fraction = (v - whole) + 0.55 / std::pow(10.0, decimals);
  // The added part can carry into the whole number: 1.96 with one decimal gives 1.015, so the
  // result is 2 and its zero digit is trimmed.
  if (fraction >= 1) {
    fraction -= 1;
    whole += 1;
  }
  std::array<char, 400> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), whole, std::chars_format::fixed, 0);
  out.append(digits.data(), error == std::errc() ? end : digits.data());
  if (fraction == 0 || decimals == 0) return out;
  std::string tail;
  for (int i = 0; i < decimals; ++i) {
    const int digit = static_cast<int>(fraction * 10);
    tail += static_cast<char>('0' + digit);
    fraction = fraction * 10 - digit;
  }
  while (!tail.empty() && tail.back() == '0') tail.pop_back();
  if (!tail.empty()) out += "." + tail;
  return out;
}

std::string format_unit_number(float value, int decimals, int unit) {
  if (unit == cunit::pc) {
    if (std::optional<std::string> text = picas_and_points(value)) return *text;
  }
  return format_decimal(value, decimals, false);
}

float parse_measure(std::string_view text) {
  text = text.substr(0, std::min(text.size(), max_measure_text));
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    // "1p6" is 1 + 6 / 12 = 1.5, and "p6" is 0.5 since the empty part before the letter reads as
    // 0. In "12pt" no digit follows the letter, so the whole text is scanned and gives 12.
    if ((text[at] == 'p' || text[at] == 'P') && is_digit(text[at + 1])) {
      return scan_float(text.substr(0, at)) + scan_float(text.substr(at + 1)) / 12;
    }
  }
  return scan_float(text);
}

std::string convert_unit_text(std::string_view text, int capacity, int from_unit, int to_unit,
                              std::optional<double> full_size) {
  const double points = unit_to_points(from_unit, parse_measure(text), full_size);
  std::string out = points_to_unit_text(to_unit, points, full_size);
  if (capacity <= 0) return {};
  // One place of the capacity is kept back, so a capacity of 10 leaves 9 characters. The cut drops
  // digits without rounding.
  if (out.size() > static_cast<std::size_t>(capacity - 1)) out.resize(static_cast<std::size_t>(capacity - 1));
  return out;
}

std::optional<number_field_fix> validate_number_field(int kind, double value) {
  const auto ranges = number_field_ranges();
  if (kind < 0 || static_cast<std::size_t>(kind) >= ranges.size()) return std::nullopt;
  const number_field_range& range = ranges[static_cast<std::size_t>(kind)];
  // Both limits belong to the range. A NaN fails both comparisons and so gets the fix.
  if (value >= range.low && value <= range.high) return std::nullopt;
  return number_field_fix{range.message, range.reset_text};
}
