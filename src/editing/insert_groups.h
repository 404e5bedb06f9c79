#pragma once

#include <cstdint>

// The groups of the template table and of the symbol table, each named after the palette whose
// items it inserts; the index is the group argument of insert_template and insert_symbol.
inline constexpr std::int32_t insert_group_count = 18;

enum template_group : std::int32_t {
  template_group_fence,
  template_group_fraction,
  template_group_sbspscript,
  template_group_accent,
  template_group_negate,
  template_group_root,
  template_group_integral,
  template_group_sum,
  template_group_largeop,
  template_group_limit,
  template_group_overbar,
  template_group_overarrow,
  template_group_longarrow,
  template_group_matrix,
  template_group_box,
  template_group_space,
  template_group_phantom,
  template_group_align,
};

enum symbol_group : std::int32_t {
  symbol_group_ugreek,
  symbol_group_lgreek,
  symbol_group_arrow,
  symbol_group_cup,
  symbol_group_ncup,
  symbol_group_leq,
  symbol_group_nleq,
  symbol_group_triangle,
  symbol_group_dddot,
  symbol_group_doteqdot,
  symbol_group_pm,
  symbol_group_oplus,
  symbol_group_therefore,
  symbol_group_etc,
  symbol_group_shap,
  symbol_group_mathbb,
  symbol_group_mathcal,
  symbol_group_mathfrak,
};
