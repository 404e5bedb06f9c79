#include <array>
#include <cstddef>

#include "model/settings/ceqn_table.h"

namespace {

// Columns: set 0 (the defaults equations copy), set 1 (legacy fonts), set 2 (fonts kept the same
// in sub and sub-sub boxes). Rows follow the font column of the symbol records.
constexpr std::array<std::array<const char*, ceqn_table::font_set_count>, ceqn_table::font_count>
    font_names = {{
        {"VUZezazarIve", "VEVizev", "QJa Century"},
        {"VUZezazarIve", "VEVizev", "QJa Century"},
        {"QJCenturyOldGreek", "QJGreek", "QJa Greek"},
        {"VUZezazarIve", "VEVizev", "QJa Century"},
        {"QJCenturyOldGreek", "QJGreek", "QJa Greek"},
        {"QJArrow", "QJArrow", "QJa Arrow"},
        {"QJBinary", "QJBinary", "QJa Binary"},
        {"QJNegate", "QJNegate", "QJa Negate"},
        {"QJRelation", "QJRelation", "QJa Relation"},
        {"VAVavururu2", "VAVavururu2", "VUd Irevoror2"},
        {"QJEtc", "QJEtc", "QJa Etc"},
        {"QJExtra", "QJExtra", "QJa Extra"},
        {"ZUVivovuzaR", "ZUVivovuzaR", "ZUVivovuzaR"},
        {"ZUVivovuzaR", "ZUVivovuzaR", "ZUVivovuzaR"},
        {"ZUVivovuzaR", "ZUVivovuzaR", "ZUVivovuzaR"},
        {"ZUVivovuzaR", "ZUVivovuzaR", "ZUVivovuzaR"},
    }};

}  // namespace

const char* ceqn_table::font_name(std::int32_t i) { return font_name_in_set(0, i); }

const char* ceqn_table::font_name_in_set(std::int32_t set, std::int32_t i) {
  if (set < 0 || set >= font_set_count || i < 0 || i >= font_count) {
    return font_names[0][0];
  }
  return font_names[static_cast<std::size_t>(i)][static_cast<std::size_t>(set)];
}
