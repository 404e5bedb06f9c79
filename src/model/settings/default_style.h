#pragma once

#include <cstdint>

// A built-in style: the role its dialog shows, its font and its font style bits.
struct default_style {
  static constexpr std::int32_t bold = 1;
  static constexpr std::int32_t italic = 2;

  const char* role;
  const char* font_name;
  std::int32_t bits;
};

// Dialog labels of the three style groups (boxes at normal, sub and sub-sub size).
inline constexpr const char* style_group_labels[] = {"Normal boxes", "Sub boxes", "Sub-Sub boxes"};
