#pragma once

#include <array>
#include <cstdint>

#include "app/options/unit_field.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/cunit.h"

// A row of the Size page: the size entry its field shows, the picture of the row and whether its
// text is range-checked (the integral sizes take any number).
struct size_row {
  const char* label;
  std::int32_t edit_id;
  std::int32_t list_id;
  std::int32_t entry;
  std::int32_t picture;  // the row's illustration resource
  bool checked;
};

inline constexpr std::array<size_row, 11> size_rows{{
    {"Full size", 1020, 1032, 0, 246, true},
    {"Subscript size", 1027, 1033, 1, 302, true},
    {"Sub-subscript size", 1028, 1034, 2, 303, true},
    {"Symbol size", 1029, 1035, 3, 304, true},
    {"Sub-symbol size", 1030, 1036, 4, 305, true},
    {"Subsub-Subscript", 1031, 1047, 10, 306, true},
    {"User 1 size", 1037, 1039, 5, 307, true},
    {"User 2 size", 1038, 1040, 6, 307, true},
    {"User 3 size", 1021, 1041, 7, 307, true},
    {"Integral Symbol", 1022, 1139, 8, 308, false},
    {"Integral Sub-Symbol", 1023, 1140, 9, 309, false},
}};

// Bit value 1 of the class matrix's option cell: the Size page's separate integral size box.
inline constexpr std::int32_t class_option_integral_size = 0x1;

// The Size page's state: one field per row, the integral-size box and the picture (0: none yet).
struct size_page_model {
  std::array<unit_field, size_rows.size()> fields{};
  bool separate_integral_size = false;
  std::int32_t picture = 0;

  size_page_model();
  void show(const std::array<cunit, ceqn_table::size_count>& sizes, std::int32_t option_bits);
  void read_into(std::array<cunit, ceqn_table::size_count>& sizes) const;
  // The row's check, run when its field is left; the text is fixed in place.
  std::optional<field_fix> leave_field(std::size_t row);
  // The row took the focus: its picture (row + 1) is shown.
  void focus(std::size_t row);
};
