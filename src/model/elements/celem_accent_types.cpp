/*
 * Constant table with one row for each accent type from 0 to 29, in ascending order without gaps,
 * so a row's index equals its type.
 */
#include "model/elements/celem_accent_types.h"

#include "model/settings/symbol_ids.h"

// Symbols do not identify a type: 6 and 19 share one. The header's extern declaration gives this
// constexpr array external linkage.
constexpr std::array<accent_type_row, accent_type_count> accent_types = {{
    {0, symbol_not},
    {1, symbol_midbar},  // drawn as a bar
    {2, symbol_bar},
    {3, symbol_vec, true},
    {4, symbol_tilde},
    {5, symbol_prime},
    {6, symbol_doubleprime},
    {7, symbol_tripleprime},
    {8, symbol_dot},
    {9, symbol_ddot},
    {10, symbol_dddot},
    {11, symbol_check},
    {12, symbol_hat},
    {13, symbol_breve},
    {14, symbol_acute},
    {15, symbol_grave},
    {16, symbol_bprime},
    {17, symbol_backslash},
    {18, symbol_cross},
    {19, symbol_doubleprime},
    {20, symbol_idx_circdot},
    {21, symbol_degree},
    {22, 0},    // two bars, drawn
    {23, 0},    // one bar, drawn
    {24, 0},    // two bars, drawn
    {25, symbol_afrown},
    {26, symbol_lrvec, true},
    {27, symbol_rvec, true},
    {28, symbol_rharpoonup, true},
    {29, symbol_lharpoonup, true},
}};
