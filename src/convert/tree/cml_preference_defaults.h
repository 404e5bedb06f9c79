#pragma once

#include <array>
#include <string_view>

#include "convert/tree/cml_preference.h"

// The built-in settings of a fresh own text.
struct builtin_style {
  int id;
  std::string_view fontName;
  int flags;
};

struct builtin_size {
  int id;
  int unit;
  double value;
};

extern const std::array<builtin_style, 11> builtin_styles;
// Ids of the style records that hold the text style's font.
inline constexpr std::array<int, 3> text_style_record_ids = {7, 17, 27};
extern const std::array<builtin_size, 11> builtin_sizes;
// Targets before 3.72 know five sizes only.
extern const std::array<builtin_size, 5> builtin_sizes_before_372;
extern const std::array<GapRow, 12> builtin_gap_rows;
extern const RootParams builtin_root_windows;
extern const RootParams builtin_root_mac;
extern const ArrowheadRecord builtin_left_arrowhead;
extern const ArrowheadRecord builtin_right_arrowhead;

// LaTeX size commands and, per base size 10, 11 and 12, the point size of each.
extern const std::array<std::string_view, 10> LatexSizeCommands;
extern const std::array<std::array<int, 10>, 3> LatexSizeThresholds;
