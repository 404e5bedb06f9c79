#pragma once

#include <cstdint>

#include "model/settings/arrowhead.h"
#include "model/settings/cunit.h"
#include "model/settings/default_style.h"
#include "model/settings/function_name.h"
#include "model/settings/script_weight.h"
#include "model/settings/symbol_record.h"

// Size level names, in level order 0-10.
inline constexpr const char* size_level_names[] = {
    "Full",
    "Subscript",
    "Sub-subscript",
    "Symbol",
    "Sub-symbol",
    "User 1",
    "User 2",
    "User 3",
    "Integral Symbol",
    "Integral Sub-Symbol",
    "Subsub-Subscript",
};

// The built-in tables that every equation starts from or reads directly. They are constant data:
// no equation can change them, so one equation's settings never leak into another's.
// Every index is checked; an index outside a table answers the table's default entry.
struct ceqn_table {
  static constexpr std::int32_t style_count = 33;
  static constexpr std::int32_t size_count = 11;
  static constexpr std::int32_t spacing_count = 145;
  static constexpr std::int32_t font_count = 16;
  static constexpr std::int32_t font_set_count = 3;
  static constexpr std::int32_t symbol_count = 716;
  static constexpr std::int32_t root_ratio_count = 5;
  static constexpr std::int32_t sum_variant_count = 6;
  static constexpr std::int32_t integral_variant_count = 9;
  static constexpr std::int32_t default_sum_setting = 2;   // "\SUM"
  static constexpr std::int32_t default_int_setting = 1;   // "\INT"
  static constexpr std::int32_t int_setting_count = 3;     // designs per integral symbol

  // Style i of 33; any other index answers style 0.
  static const default_style& style(std::int32_t i);
  // Size i of 11; any other index answers the Full size (entry 0).
  static const cunit& size(std::int32_t i);
  // Spacing i of 145; any other index answers a plain number 0.
  static const cunit& spacing(std::int32_t i);
  // Font name i of set 0; font_name_in_set reads sets 0-2. Other indices answer entry 0 of set 0.
  static const char* font_name(std::int32_t i);
  static const char* font_name_in_set(std::int32_t set, std::int32_t i);

  // Default space code between a left spacing class (0-11) and a right one (0-10); 0 outside.
  static std::int32_t class_spacing(std::int32_t left, std::int32_t right);
  // Spacing class of a text character; codes outside 0-255 answer 0.
  static std::int32_t char_class(std::int32_t code);

  // Script weights of a character code; codes outside 0-255 answer entry 0.
  static const ceqn_script_weight& superscript_weight(std::int32_t code);
  static const ceqn_script_weight& subscript_weight(std::int32_t code);

  // Radical-shape ratio i of 5; any other index answers ratio 0.
  static float root_ratio(std::int32_t i);

  // Variant record i (the setting minus one). Outside the table: the default setting's record,
  // and for integrals record 0 (\int in its default design).
  static const symbol_record& sum_variant(std::int32_t i);
  static const symbol_record& integral_symbol(std::int32_t i);

  // The record of a symbol as drawn with an equation's "\SUM" and "\INT" settings: \sum, \int,
  // \oint and \xint take the font and glyph of the chosen design, every other code its own record.
  // A setting outside its range counts as the default setting.
  static symbol_record symbol_variant(std::int32_t code, std::int32_t sum_setting,
                                      std::int32_t int_setting);

  // Font index of a stretchy code 0-68; other codes answer 9.
  static std::int32_t stretchy_font(std::int32_t code);

  static const arrowhead_shape& default_left_arrowhead();
  static const arrowhead_shape& default_right_arrowhead();

  // Symbol record of a code; codes outside 0-715 answer the "\unknown" record (code 716).
  static const symbol_record& symbol(std::int32_t code);

  // Function name i of 49; other indices answer entry 0.
  static const ceqn_function& function_entry(std::int32_t i);
  // Index of the first function name starting with the byte; 0 when no name starts with it.
  static std::int32_t first_function_of_letter(std::int32_t letter);
};
