#pragma once

#include <array>
#include <cstdint>

#include "model/settings/class_matrix.h"

// The spacing classes the two class lists offer (letters and digits, classes 9 and 10, are not).
inline constexpr std::array<const char*, 9> spacing_class_names{
    "Ordinary character", "Large operator", "Single operator", "Binary operator", "Relation",
    "Opening", "Closing", "Punctuation", "Inner Template",
};

// The TeX spacing rule page. Unlike the other pages it writes every pick into the document's
// class matrix at once; the sheet puts the matrix right on OK and Cancel. The lists hold space
// list indices (space_index_from_code).
struct tex_spacing_rule_page {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t between = 0;         // the in-between space of [left][right]
  std::int32_t function_space = 0;  // [11][0], before and after a function name
  std::int32_t function_chars = 0;  // [11][1], between the letters of a function name
  bool separate_letters = false;    // shown only, never changed
  bool decimal_comma = false;
  bool no_function_space_in_scripts = false;  // shown only, never changed
  std::int32_t picture = 1;

  void show(const class_matrix& matrix);
  void pick_left(std::int32_t index, const class_matrix& matrix);
  void pick_right(std::int32_t index, const class_matrix& matrix);
  void pick_between(std::int32_t index, class_matrix& matrix);
  void pick_function_space(std::int32_t index, class_matrix& matrix);
  void pick_function_chars(std::int32_t index, class_matrix& matrix);
  void set_decimal_comma(bool on, class_matrix& matrix);
};
