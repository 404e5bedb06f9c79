/*
 * Steps size levels down for scripts and operators, and picks the bar thickness setting to export
 * for a fraction.
 */
#include "model/tree/ceqn.h"
#include "model/tree/ceq_search.h"
#include "model/settings/size_levels.h"
#include "model/settings/spacing_entries.h"

// Repeated steps settle: full, subscript, sub-subscript, subsub-subscript, which then maps to
// itself.
std::uint32_t script_size_level(std::uint32_t level) {
  switch (level) {
    case level_full: return level_subscript;
    case level_subscript: return level_sub_subscript;
    case level_sub_subscript: return level_subsub_subscript;
    case level_symbol: return level_sub_symbol;
    case level_integral_symbol: return level_integral_sub_symbol;
    default: return level;
  }
}

std::uint32_t operator_size_level(std::uint32_t level) {
  switch (level) {
    case level_full: return level_symbol;
    case level_subscript:
    case level_sub_subscript: return level_sub_symbol;
    default: return level;
  }
}

// The search starts at the parent, so an outermost fraction, like a null node, gets the plain bar
// thickness.
std::int32_t ceqn::export_rule_setting(const ceq* node) {
  for (const ceq* up = node != nullptr ? node->parent : nullptr; up != nullptr; up = up->parent) {
    if (ceq_is_fraction_template(up)) return spacing_fraction_sub_bar_thickness;
  }
  return spacing_fraction_bar_thickness;
}
