#include <array>
#include <cstddef>

#include "model/settings/ceqn_table.h"

namespace {

constexpr std::int32_t sum_code = 450;
constexpr std::int32_t int_code = 228;
constexpr std::int32_t oint_code = 346;
constexpr std::int32_t xint_code = 529;

// Designs of \sum, by the "\SUM" setting 1-6.
constexpr std::array<symbol_record, ceqn_table::sum_variant_count> sum_variants = {{
    {sum_code, 9, 0, 33, "\\sum"},
    {sum_code, 9, 0, 47, "\\sum"},
    {sum_code, 9, 0, 124, "\\sum"},
    {sum_code, 9, 0, 123, "\\sum"},
    {sum_code, 4, 0, 82, "\\sum"},
    {sum_code, 2, 0, 83, "\\sum"},
}};

// Designs of \int, \oint and \xint, three each, by the "\INT" setting 1-3.
constexpr std::array<symbol_record, ceqn_table::integral_variant_count> integral_variants = {{
    {int_code, 9, 0, 35, "\\int"},
    {int_code, 9, 0, 119, "\\int"},
    {int_code, 9, 0, 121, "\\int"},
    {oint_code, 9, 0, 36, "\\oint"},
    {oint_code, 9, 0, 120, "\\oint"},
    {oint_code, 9, 0, 122, "\\oint"},
    {xint_code, 12, 0, 101, "\\xint"},
    {xint_code, 12, 0, 106, "\\xint"},
    {xint_code, 12, 0, 111, "\\xint"},
}};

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
  if (i < 0 || i >= integral_variant_count) {
    return integral_variants[default_int_setting - 1];
  }
  return integral_variants[static_cast<std::size_t>(i)];
}

symbol_record ceqn_table::symbol_variant(std::int32_t code, std::int32_t sum_setting,
                                         std::int32_t int_setting) {
  const symbol_record& base = symbol(code);
  if (code == sum_code) {
    const std::int32_t setting =
        sum_setting >= 1 && sum_setting <= sum_variant_count ? sum_setting : default_sum_setting;
    return with_design(base, sum_variant(setting - 1));
  }
  if (code != int_code && code != oint_code && code != xint_code) {
    return base;
  }
  const std::int32_t setting =
      int_setting >= 1 && int_setting <= int_setting_count ? int_setting : default_int_setting;
  const std::int32_t first = code == int_code ? 0 : code == oint_code ? 3 : 6;
  return with_design(base, integral_symbol(first + setting - 1));
}
