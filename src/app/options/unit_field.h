#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/settings/cunit.h"

// The unit lists of the style sheet's length fields: list index i stands for cunit code i + 1; a
// list without "%" (the Full size) starts at code 2, a percent-only list holds "%" alone.
inline constexpr std::array<const char*, 6> unit_list_names = {"%", "pt", "q", "mm", "inch", "pica"};

enum class unit_list_kind { all_units, no_percent, percent_only };

// What a field's text must keep to, checked when the field is left: the range of its unit, a
// silent clamp, the equation width (0, or 0 to 2835 pt), or nothing.
enum class field_check { none, range, clamp, width };

// "12.000" as "12", "0.500" as "0.5", "-2.000" as "-2"; text without a point, or with the point
// first, stays as it is.
std::string trim_number_text(std::string text);

// A stored value as a field shows it: "%.3f" in the C locale, trimmed.
std::string unit_value_text(float value);

// A length field: the text, the selected list entry (-1 none) and the unit the text is written in.
struct unit_field {
  unit_list_kind kind = unit_list_kind::all_units;
  std::string text;
  std::int32_t unit_index = -1;
  std::int32_t remembered_unit = cunit::pt;

  std::int32_t entry_count() const;
  // The cunit code of list entry i; 0 for no entry.
  std::int32_t unit_of_index(std::int32_t index) const;
  std::int32_t index_of_unit(std::int32_t unit) const;
  std::int32_t unit() const { return unit_of_index(unit_index); }

  // Shows a stored length; a percent-only list always shows "%", whatever the stored unit.
  void show(const cunit& value);
  // The length the field holds: its text (at most 126 characters) read with the pica form.
  cunit read() const;
  // Rewrites the text (its first 9 characters) from the remembered unit into the unit of the
  // entry, percentages taken of full_size (none without a document: the text becomes empty).
  void change_unit(std::int32_t index, std::optional<double> full_size);
};

// A field's text that breaks its check: the message to show (empty for a silent clamp) and the
// text the field takes instead.
struct field_fix {
  std::string message;
  std::string text;
};

// The fix a field's text needs, if any; the text is read on its first 9 characters.
std::optional<field_fix> check_field(const unit_field& field, field_check check, double low = 0, double high = 0);
