#pragma once

#include <cstdint>

#include "core/mystring.h"

// One entry of an equation's style table: a font name and font style bits (1 bold, 2 italic).
struct ceqn_style {
  static constexpr std::int32_t bold = 1;
  static constexpr std::int32_t italic = 2;

  mystring font_name;
  std::int32_t bits = 0;

  friend bool operator==(const ceqn_style&, const ceqn_style&) = default;
};
