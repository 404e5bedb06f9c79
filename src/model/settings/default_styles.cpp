/*
 * Builds the table of built-in styles at compile time by repeating one group of eleven defaults,
 * and serves its entries by index.
 */
#include <array>
#include <cstddef>

#include "model/settings/ceqn_table.h"

namespace {

constexpr std::size_t roles_per_group = 11;

// One group of eleven roles; the normal, sub and sub-sub groups hold the same defaults.
constexpr std::array<default_style, roles_per_group> group_defaults = {{
    {"Math", "VUZezazarIve", 0},
    {"Function", "VUZezazarIve", 0},
    {"Variables", "VUZezazarIve", default_style::italic},
    {"L.C. Greek", "QJCenturyOldGreek", default_style::italic},
    {"U.C. Greek", "QJCenturyOldGreek", 0},
    {"Vector", "VUZezazarIve", default_style::bold},
    {"Numbers", "VUZezazarIve", 0},
    {"Text", "Times New Roman", 0},
    {"User 1", "Courier New", 0},
    {"User 2", "Times New Roman", 0},
    {"Operator + - = < >", "VUZezazarIve", 0},
}};

constexpr std::array<default_style, ceqn_table::style_count> styles = [] {
  std::array<default_style, ceqn_table::style_count> all{};
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The remainder picks the role and the quotient the group: index 13 is 13 % 11 = 2, the italic
    // "Variables" style of the second group.
    all[i] = group_defaults[i % roles_per_group];
  }
  return all;
}();

}  // namespace

const default_style& ceqn_table::style(std::int32_t i) {
  // An index outside the table gets the "Math" style of the first group, so the returned reference
  // is valid for any index.
  if (i < 0 || i >= style_count) {
    return styles[0];
  }
  return styles[static_cast<std::size_t>(i)];
}
