/*
 * Maps a stretchy code to the object that creates and sizes its symbol, by a linear search of a
 * constant table; the returned pointer refers into that table, so callers must not free it.
 */
#include "templates/ctempl_under_symbols.h"

#include <algorithm>
#include <array>

#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable_hbrace.h"
#include "stretchy/cvariable_rule.h"

namespace {

// Each row sets exactly one of brace and rule: callers test brace and otherwise use rule without a
// null check.
constexpr std::array<under_symbol, 5> under_symbols = {{
    {stretchy_underbrace, &cvariable_underbrace_behaviour, nullptr},
    {stretchy_underbracket, &cvariable_underbracket_behaviour, nullptr},
    {stretchy_underparen, &cvariable_underparen_behaviour, nullptr},
    {stretchy_horizontal_line, nullptr, &cvariable_horizontal_line_behaviour},
    {stretchy_horizontal_double_line, nullptr, &cvariable_horizontal_double_line_behaviour},
}};

}  // namespace

const under_symbol* under_symbol_of(std::int32_t code) {
  const auto* const row =
      std::find_if(under_symbols.begin(), under_symbols.end(), [code](const under_symbol& s) { return s.code == code; });
  return row != under_symbols.end() ? row : nullptr;
}
