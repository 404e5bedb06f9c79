/*
 * Maps size levels to those of scripts and operators, and chooses between settings 7 and 8 for a
 * fraction's rule.
 */
#include "model/ceqn.h"

namespace {

bool is_fraction_template(const ceq* node) {
  return node != nullptr && node->kind == kind_template && node->subtype >= 6 &&
         node->subtype <= 10;
}

}  // namespace

std::uint32_t script_size_level(std::uint32_t level) {
  // Repeated nesting from 0 gives 1, 2, 10 and then stays at 10; from 3 it stays at 4, and from 8
  // at 9.
  switch (level) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 10;
    case 3: return 4;
    case 8: return 9;
    default: return level;
  }
}

std::uint32_t operator_size_level(std::uint32_t level) {
  switch (level) {
    case 0: return 3;
    case 1:
    case 2: return 4;
    default: return level;
  }
}

std::int32_t fraction_rule_setting(const ceq* node) {
  constexpr std::int32_t script_rule = 8;
  constexpr std::int32_t normal_rule = 7;
  if (node == nullptr) return normal_rule;
  // Looks at the direct parent only, whereas export_rule_setting searches all ancestors.
  if (is_fraction_template(node->parent)) return script_rule;
  if (node->kind == kind_template && (node->subtype == 7 || node->subtype == 9)) return script_rule;
  if (node->parent != nullptr && node->parent->kind == kind_box) {
    const std::uint32_t index = node->size_index();
    // These are the levels that script_size_level reaches from level 0.
    if (index == 1 || index == 2 || index == 10) return script_rule;
  }
  return normal_rule;
}

std::int32_t ceqn::export_rule_setting(const ceq* node) {
  for (const ceq* up = node != nullptr ? node->parent : nullptr; up != nullptr; up = up->parent) {
    if (is_fraction_template(up)) return 8;
  }
  return 7;
}
