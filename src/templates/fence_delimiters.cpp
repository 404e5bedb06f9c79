/*
 * Maps numeric delimiter codes to the stretchy behaviour and the size routine that serve them, in
 * two constant tables and one placeholder row. Lookups scan a table from the top and hand back a
 * pointer to its row, or null when the code is not listed. The rows have static storage, so the
 * pointers stay valid for the whole run and nobody frees them.
 */
#include "templates/fence_delimiters.h"

#include <array>

#include "stretchy/cvariable_angle.h"
#include "stretchy/cvariable_bar.h"
#include "stretchy/cvariable_corner.h"
#include "stretchy/cvariable_fence.h"

namespace {

// The behaviour is a template argument, so each instance is a plain function whose address fits
// fence_fit_routine, and fit_size is looked up in the behaviour's own declared type instead of in
// cvariable.
template <const auto& behaviour>
void fit_with(ceqn& eqn, ceq* delimiter, ceq* slot) {
  behaviour.fit_size(eqn, delimiter, slot);
}

// In code order. Both angle brackets are sized by the left one's routine.
constexpr std::array<fence_delimiter, 25> delimiters = {{
    {3, &cvariable_lparen_behaviour, fit_with<cvariable_lparen_behaviour>},
    {4, &cvariable_rparen_behaviour, fit_with<cvariable_rparen_behaviour>},
    {5, &cvariable_lbracket_behaviour, fit_with<cvariable_lbracket_behaviour>},
    {6, &cvariable_rbracket_behaviour, fit_with<cvariable_rbracket_behaviour>},
    {7, &cvariable_lbrace_behaviour, fit_with<cvariable_lbrace_behaviour>},
    {8, &cvariable_rbrace_behaviour, fit_with<cvariable_rbrace_behaviour>},
    {9, &cvariable_langle_behaviour, fit_with<cvariable_langle_behaviour>},
    {10, &cvariable_rangle_behaviour, fit_with<cvariable_langle_behaviour>},
    {11, &cvariable_lfloor_behaviour, fit_with<cvariable_lfloor_behaviour>},
    {12, &cvariable_rfloor_behaviour, fit_with<cvariable_rfloor_behaviour>},
    {13, &cvariable_lceil_behaviour, fit_with<cvariable_lceil_behaviour>},
    {14, &cvariable_rceil_behaviour, fit_with<cvariable_rceil_behaviour>},
    {22, &cvariable_vertical_line_behaviour, fit_with<cvariable_vertical_line_behaviour>},
    {24, &cvariable_vertical_double_line_behaviour, fit_with<cvariable_vertical_double_line_behaviour>},
    {33, &cvariable_lbbracket_behaviour, fit_with<cvariable_lbbracket_behaviour>},
    {34, &cvariable_rbbracket_behaviour, fit_with<cvariable_rbbracket_behaviour>},
    {39, &cvariable_lopenbracket_behaviour, fit_with<cvariable_lopenbracket_behaviour>},
    {40, &cvariable_ropenbracket_behaviour, fit_with<cvariable_ropenbracket_behaviour>},
    {57, &cvariable_vertical_triple_line_behaviour, fit_with<cvariable_vertical_triple_line_behaviour>},
    {63, &cvariable_ulcorner_behaviour, fit_with<cvariable_ulcorner_behaviour>},
    {64, &cvariable_urcorner_behaviour, fit_with<cvariable_urcorner_behaviour>},
    {65, &cvariable_llcorner_behaviour, fit_with<cvariable_llcorner_behaviour>},
    {66, &cvariable_lrcorner_behaviour, fit_with<cvariable_lrcorner_behaviour>},
    {67, &cvariable_ullcorner_behaviour, fit_with<cvariable_ullcorner_behaviour>},
    {68, &cvariable_ulrcorner_behaviour, fit_with<cvariable_ulrcorner_behaviour>},
}};

// Its code, -1, matches no row of the table, so a holder of the row can tell it from an accepted
// delimiter.
constexpr fence_delimiter unknown{-1, &cvariable_unknown_behaviour, fit_with<cvariable_unknown_behaviour>};

// These codes and behaviours also stand in the table above; only the stroke count is added, so a
// change to a bar's code belongs in both.
constexpr std::array<mid_bar, 3> bars = {{
    {22, &cvariable_vertical_line_behaviour, 1},
    {24, &cvariable_vertical_double_line_behaviour, 2},
    {57, &cvariable_vertical_triple_line_behaviour, 3},
}};

}  // namespace

// The codes have holes, so a code is no index: 22 stands at index 12.
const fence_delimiter* fence_delimiter_of(std::int32_t code) {
  for (const fence_delimiter& row : delimiters) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

const fence_delimiter& unknown_fence_delimiter() { return unknown; }

// Accepts far fewer codes than the fences do: 24 gives the row with 2 strokes, while 3, a valid
// fence delimiter, gives null.
const mid_bar* mid_bar_of(std::int32_t code) {
  for (const mid_bar& row : bars) {
    if (row.code == code) return &row;
  }
  return nullptr;
}
