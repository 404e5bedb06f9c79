#pragma once

// What an MTEF 5 embellishment type puts around its character, on both MTEF roads: an accent
// (position, accent code) or, for the arrows and harpoons, an arrow template over or under the
// character with its stretchy code.

#include <algorithm>
#include <iterator>

#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

struct mtef_embellishment {
  int type;
  bool accent;
  int first;   // accent position, or the template id of the arrow
  int second;  // accent code, or the arrow's stretchy code
};

inline constexpr mtef_embellishment mtef_embellishments[] = {
    {2, true, 2, 8},    // dot
    {3, true, 2, 9},    // double dot
    {4, true, 2, 10},   // triple dot
    {5, true, 1, 5},    // prime
    {6, true, 1, 6},    // double prime
    {7, true, 0, 16},   // back prime
    {8, true, 2, 4},    // tilde
    {9, true, 2, 12},   // hat
    {10, true, 4, 0},   // not
    {11, true, 2, 3},   // right arrow accent
    {12, false, template_overarrow, stretchy_leftarrow},
    {13, false, template_overarrow, stretchy_leftrightarrow},
    {14, false, template_overarrow, stretchy_right_harpoon_up},
    {15, false, template_overarrow, stretchy_left_harpoon_up},
    {16, true, 4, 1},   // mid bar
    {17, true, 2, 2},   // over bar
    {18, true, 1, 7},   // triple prime
    {19, true, 2, 25},  // frown
    {20, true, 2, 13},  // smile
    {21, true, 4, 18},  // double cross bars
    {22, true, 4, 0},   // up bar
    {23, true, 4, 17},  // down bar
    {33, false, template_underarrow, stretchy_rightarrow},
    {34, false, template_underarrow, stretchy_leftarrow},
    {35, false, template_underarrow, stretchy_leftrightarrow},
    {36, false, template_underarrow, stretchy_right_harpoon_down},
    {37, false, template_underarrow, stretchy_left_harpoon_down},
};

inline constexpr int mtef_frown = 19;

// The row of a type, or null for a type that puts nothing around its character.
inline const mtef_embellishment* mtef_find_embellishment(int type) {
  const auto* row = std::find_if(std::begin(mtef_embellishments), std::end(mtef_embellishments),
                                 [&](const mtef_embellishment& r) { return r.type == type; });
  return row == std::end(mtef_embellishments) ? nullptr : row;
}
