#include "templates/ctempl_under_symbols.h"

#include <algorithm>
#include <array>

#include "stretchy/cvariable_hbrace.h"
#include "stretchy/cvariable_rule.h"

namespace {

constexpr std::array<under_symbol, 5> under_symbols = {{
    {16, &cvariable_underbrace_behaviour, nullptr},
    {18, &cvariable_underbracket_behaviour, nullptr},
    {20, &cvariable_underparen_behaviour, nullptr},
    {23, nullptr, &cvariable_horizontal_line_behaviour},
    {25, nullptr, &cvariable_horizontal_double_line_behaviour},
}};

}  // namespace

const under_symbol* under_symbol_of(std::int32_t code) {
  const auto* const row =
      std::find_if(under_symbols.begin(), under_symbols.end(), [code](const under_symbol& s) { return s.code == code; });
  return row != under_symbols.end() ? row : nullptr;
}
