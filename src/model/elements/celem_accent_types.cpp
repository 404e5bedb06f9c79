#include "model/elements/celem_accent_types.h"

constexpr std::array<accent_type_row, accent_type_count> accent_types = {{
    {0, 320},   // \not
    {1, 290},   // \midbar, drawn as a bar
    {2, 71},    // \bar
    {3, 518},   // \vec
    {4, 463},   // \tilde
    {5, 388},   // \prime
    {6, 176},   // \doubleprime
    {7, 475},   // \tripleprime
    {8, 171},   // \dot
    {9, 161},   // \ddot
    {10, 160},  // \dddot
    {11, 132},  // \check
    {12, 217},  // \hat
    {13, 125},  // \breve
    {14, 54},   // \acute
    {15, 209},  // \grave
    {16, 110},  // \bprime
    {17, 70},   // \backslash
    {18, 146},  // \cross
    {19, 176},  // \doubleprime
    {20, 543},  // \idx_circdot
    {21, 544},  // \degree
    {22, 0},    // two bars, drawn
    {23, 0},    // one bar, drawn
    {24, 0},    // two bars, drawn
    {25, 55},   // \afrown
    {26, 283},  // \lrvec
    {27, 412},  // \rvec
    {28, 398},  // \rharpoonup
    {29, 267},  // \lharpoonup
}};
