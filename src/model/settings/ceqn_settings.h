#pragma once

#include <array>
#include <cstdint>

#include "core/mystring.h"
#include "model/settings/arrowhead.h"
#include "model/settings/ceqn_color_table.h"
#include "model/settings/ceqn_style.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/class_matrix.h"
#include "model/settings/cunit.h"

// Everything a settings block gives an equation. The settings reader fills it; an equation copies
// it. Not copyable because the colour table is not.
struct ceqn_settings {
  std::array<ceqn_style, ceqn_table::style_count> styles;
  std::array<cunit, ceqn_table::size_count> sizes;
  std::array<cunit, ceqn_table::spacing_count> spacings;
  std::array<mystring, ceqn_table::font_count> fonts;
  ::class_matrix class_matrix{};
  std::int32_t sum_variant = ceqn_table::default_sum_setting;  // "\SUM", 1-6
  std::int32_t int_variant = ceqn_table::default_int_setting;  // "\INT", 1-9
  std::int32_t back_color = 0;                                  // "\BKCLR" colour id
  ceqn_glyph left_arrowhead;
  ceqn_glyph right_arrowhead;
  ceqn_color_table colors;  // starts empty; the reader adds what the block names
};

// The built-in defaults (font set 0), colours empty.
const ceqn_settings& builtin_settings();

// Overwrites every field but the colours with from's.
void copy_settings_but_colors(const ceqn_settings& from, ceqn_settings& into);

// Overwrites every field but the colours with the built-in defaults.
void load_builtin_settings(ceqn_settings& into);
