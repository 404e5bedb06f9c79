#include "model/elements/celem_char_styles.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "model/settings/symbol_ids.h"

namespace {

// Each group's first and last listed symbol (code 0 is Alpha), symbols in no group, and codes
// past the largest listed one.
TEST(CharStyles, SymbolStyleByGroup) {
  const struct {
    std::uint32_t code;
    std::uint32_t style;
    bool upper;
    bool lower;
  } cases[] = {
      {symbol_Alpha, 4, true, false},      {symbol_varUpsilon, 4, true, false},
      {symbol_alpha, 3, false, true},      {symbol_varpsi, 3, false, true},
      {symbol_equal, 10, false, false},    {symbol_minus, 10, false, false},
      {symbol_plus, 10, false, false},     {symbol_times, 0, false, false},
      {symbol_div, 0, false, false},
      {symbol_varpsi + 1, 0, false, false}, {0xFFFF, 0, false, false},
      {0xFFFFFFFF, 0, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(symbol_style(c.code), c.style) << "code " << c.code;
    EXPECT_EQ(is_upper_greek_symbol(c.code), c.upper) << "code " << c.code;
    EXPECT_EQ(is_lower_greek_symbol(c.code), c.lower) << "code " << c.code;
  }
}

}  // namespace
