/*
 * Picks the font and glyph in which the sum and integral signs are drawn. Two constant tables hold
 * the designs; symbol_variant takes the ordinary record of a symbol and, for the four signs
 * concerned, overwrites font and glyph from the row that the setting selects. Settings count from
 * 1 and rows from 0, and a setting out of range falls back to the default one instead of failing.
 */
#include <array>
#include <cstddef>

#include "model/settings/ceqn_table.h"
#include "model/settings/symbol_ids.h"

namespace {

// Designs of \sum, by the "\SUM" setting 1-6.
constexpr std::array<symbol_record, ceqn_table::sum_variant_count> sum_variants = {{
    {symbol_sum, 9, 0, 33, "\\sum"},
    {symbol_sum, 9, 0, 47, "\\sum"},
    {symbol_sum, 9, 0, 124, "\\sum"},
    {symbol_sum, 9, 0, 123, "\\sum"},
    {symbol_sum, 4, 0, 82, "\\sum"},
    {symbol_sum, 2, 0, 83, "\\sum"},
}};

// Designs of \int, \oint and \xint, three each, by the "\INT" setting 1-3.
constexpr std::array<symbol_record, ceqn_table::integral_variant_count> integral_variants = {{
    {symbol_int, 9, 0, 35, "\\int"},
    {symbol_int, 9, 0, 119, "\\int"},
    {symbol_int, 9, 0, 121, "\\int"},
    {symbol_oint, 9, 0, 36, "\\oint"},
    {symbol_oint, 9, 0, 120, "\\oint"},
    {symbol_oint, 9, 0, 122, "\\oint"},
    {symbol_xint, 12, 0, 101, "\\xint"},
    {symbol_xint, 12, 0, 106, "\\xint"},
    {symbol_xint, 12, 0, 111, "\\xint"},
}};

// Code, spacing class and name stay those of the base record; those fields of the design row are
// not read here.
symbol_record with_design(const symbol_record& base, const symbol_record& design) {
  symbol_record record = base;
  record.font = design.font;
  record.glyph = design.glyph;
  return record;
}

}  // namespace

const symbol_record& ceqn_table::sum_variant(std::int32_t i) {
  if (i < 0 || i >= sum_variant_count) {
    return sum_variants[default_sum_setting - 1];
  }
  return sum_variants[static_cast<std::size_t>(i)];
}

const symbol_record& ceqn_table::integral_symbol(std::int32_t i) {
  // A row outside the table gives the default design of \int, whichever sign the caller meant.
  if (i < 0 || i >= integral_variant_count) {
    return integral_variants[default_int_setting - 1];
  }
  return integral_variants[static_cast<std::size_t>(i)];
}

symbol_record ceqn_table::symbol_variant(std::int32_t code, std::int32_t sum_setting,
                                         std::int32_t int_setting) {
  const symbol_record& base = symbol(code);
  if (code == symbol_sum) {
    const std::int32_t setting =
        sum_setting >= 1 && sum_setting <= sum_variant_count ? sum_setting : default_sum_setting;
    return with_design(base, sum_variant(setting - 1));
  }
  if (code != symbol_int && code != symbol_oint && code != symbol_xint) {
    return base;
  }
  const std::int32_t setting =
      int_setting >= 1 && int_setting <= int_setting_count ? int_setting : default_int_setting;
  // Each sign has three rows in a block: setting 2 of \oint reads row 3 + 2 - 1 = 4, glyph 120 of
  // font 9.
  const std::int32_t first = code == symbol_int ? 0 : code == symbol_oint ? 3 : 6;
  return with_design(base, integral_symbol(first + setting - 1));
}
