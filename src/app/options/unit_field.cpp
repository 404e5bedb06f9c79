/*
 * Turns measures into edit text and back, converts the text when another unit is picked, and
 * checks it when a field is left. A field keeps its text, its list index and the unit the text was
 * last written in; showing a value or changing the unit sets all three together. Checking does not
 * alter the field: it returns the replacement text and message for the caller to apply.
 */
#include "app/options/unit_field.h"

#include <array>
#include <charconv>

#include "app/options/number_field_ranges.h"
#include "app/options/unit_text.h"

namespace {

constexpr std::size_t read_length = 126;
constexpr std::size_t check_length = 9;
constexpr int convert_capacity = 11;  // ten characters and the end
constexpr double largest_width_points = 2835;  // 100 cm
// Width checks convert with this fixed base size, not with the document's Full size.
constexpr double width_base_size = 12;

// The shortest text of a bound in the C locale: "-1.8", "44.8", "127".
std::string bound_text(double value) {
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? std::string(text.data(), end) : std::string("0");
}

std::string range_message(double low, double high) {
  return "Please enter a value between " + bound_text(low) + "~" + bound_text(high);
}

double leading_value(const unit_field& field) {
  // Checks look at no more than the first nine characters, while read() takes up to 126, so a
  // longer text is judged by its beginning.
  return parse_measure(std::string_view(field.text).substr(0, check_length));
}

}  // namespace

std::string trim_number_text(std::string text) {
  const std::size_t point = text.rfind('.');
  // Without a point the zeros are significant: "100" must not become "1". A text that starts with
  // its last point, such as ".500", is also returned unchanged.
  if (point == std::string::npos || point == 0) return text;
  while (text.size() > point + 1 && text.back() == '0') text.pop_back();
  // "12.500" has become "12.5" by now, and "3.000" has become "3.", which loses its point here.
  if (text.size() == point + 1) text.pop_back();
  return text;
}

std::string unit_value_text(float value) {
  std::array<char, 64> text{};
  // Three decimals are written before trimming, so 0.0004 shows as "0". The largest float needs 39
  // digits before the point, which fits the buffer.
  const auto [end, error] =
      std::to_chars(text.data(), text.data() + text.size(), static_cast<double>(value), std::chars_format::fixed, 3);
  return trim_number_text(error == std::errc() ? std::string(text.data(), end) : std::string("0"));
}

std::int32_t unit_field::entry_count() const {
  return kind == unit_list_kind::percent_only ? 1 : kind == unit_list_kind::no_percent ? 5 : 6;
}

std::int32_t unit_field::unit_of_index(std::int32_t index) const {
  // 0 stands for no unit, and change_unit relies on it to ignore an index outside the list.
  if (index < 0 || index >= entry_count()) return 0;
  return kind == unit_list_kind::no_percent ? index + cunit::pt : index + cunit::percent;
}

std::int32_t unit_field::index_of_unit(std::int32_t code) const {
  // A no_percent list starts at pt and the others at percent, so the same index means different
  // units in different lists. A unit the list lacks gives -1.
  const std::int32_t index = kind == unit_list_kind::no_percent ? code - cunit::pt : code - cunit::percent;
  return index >= 0 && index < entry_count() ? index : -1;
}

void unit_field::show(const cunit& value) {
  // A percent-only field labels the number as percent whatever unit the value carries; the number
  // itself is not converted.
  const std::int32_t code = kind == unit_list_kind::percent_only ? cunit::percent : value.unit();
  unit_index = index_of_unit(code);
  text = unit_value_text(value.value());
  remembered_unit = code;
}

cunit unit_field::read() const {
  return cunit(unit(), parse_measure(std::string_view(text).substr(0, read_length)));
}

void unit_field::change_unit(std::int32_t index, std::optional<double> full_size) {
  const std::int32_t code = unit_of_index(index);
  if (code == 0) return;
  // The conversion starts from the remembered unit, so that must be updated afterwards. With no
  // Full size given, the text is emptied instead of converted.
  text = full_size ? convert_unit_text(std::string_view(text).substr(0, check_length), convert_capacity,
                                       remembered_unit, code, full_size)
                   : std::string();
  unit_index = index;
  remembered_unit = code;
}

std::optional<field_fix> check_field(const unit_field& field, field_check check, double low, double high) {
  const double value = leading_value(field);
  switch (check) {
    case field_check::none:
      return std::nullopt;
    case field_check::clamp:
      // A clamp replaces the text with the bound it passed and gives no message; a value equal to
      // a bound is kept.
      if (value > high) return field_fix{"", bound_text(high)};
      if (value < low) return field_fix{"", bound_text(low)};
      return std::nullopt;
    case field_check::range: {
      const auto ranges = number_field_ranges();
      // The table of ranges is indexed by the unit's distance from percent. A unit outside the
      // table is not checked.
      const std::int32_t index = field.unit() - cunit::percent;
      if (index < 0 || static_cast<std::size_t>(index) >= ranges.size()) return std::nullopt;
      const number_field_range& range = ranges[static_cast<std::size_t>(index)];
      if (value >= range.low && value <= range.high) return std::nullopt;
      return field_fix{range_message(range.low, range.high), std::string(range.reset_text)};
    }
    case field_check::width: {
      if (value == 0) return std::nullopt;
      const auto points = [&field](double v) { return cunit(field.unit(), static_cast<float>(v)).to_points(width_base_size); };
      const double width = points(value);
      if (width >= 0 && width <= largest_width_points) return std::nullopt;
      // 100 of the unit where that is a width, else 0 (no limit): the new text must pass the check.
      const double reset = points(100);
      return field_fix{range_message(0, largest_width_points) + " pt",
                       reset >= 0 && reset <= largest_width_points ? "100" : "0"};
    }
  }
  return std::nullopt;
}
