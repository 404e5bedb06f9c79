#pragma once

#include <optional>
#include <string>
#include <string_view>

// Lengths as the size and spacing fields show them. Units are the codes of cunit (1 percent of the
// equation's full size, 2 point, 3 Q, 4 millimetre, 5 inch, 6 pica); any other code is points.
// full_size is the active equation's full size in points; none without an active equation.

// The value in points; a percentage without an equation is the value itself.
double unit_to_points(int unit, double value, std::optional<double> full_size);

// Points as the text of a field in the unit: "%.7f" without trailing zeros, picas as "1p6" when
// they are whole points; "" without an equation or with a full size that is not positive.
std::string points_to_unit_text(int unit, double points, std::optional<double> full_size);

// A value with at most decimals digits after the point, rounded up from .45 of the last digit
// (0.55 of it is added), trailing zeros dropped; "+" before a positive value when plus_sign.
std::string format_decimal(float value, int decimals, bool plus_sign);

// format_decimal without a plus sign; picas (unit 6) that are whole points as "1p6".
std::string format_unit_number(float value, int decimals, int unit);

// A field's number: "a p b" or "a P b" with a digit after the letter is a + b / 12 (picas and
// points); other text is read as a number from its start, 0 when none. At most 255 characters count.
float parse_measure(std::string_view text);

// A field's text taken from one unit to another, cut to capacity - 1 characters.
std::string convert_unit_text(std::string_view text, int capacity, int from_unit, int to_unit,
                              std::optional<double> full_size);

// A dialog's number field that is out of range: the message to show and the text the field is reset to.
struct number_field_fix {
  std::string_view message;
  std::string_view reset_text;
};

// Nothing when the value is within the range of the field kind (0 ... 5) or the kind is unknown.
std::optional<number_field_fix> validate_number_field(int kind, double value);
