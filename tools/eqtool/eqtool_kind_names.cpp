/*
 * Gives node kinds their names for the layout listing. A name's position in the table is its kind
 * number, so entries must keep that order: kind 1 is "box", 21 is "linespace", and a number
 * outside the table gives "unknown".
 */
#include <array>
#include <string_view>

#include "eqtool_layout.h"

namespace {

// Indexed by node kind.
constexpr std::array<std::string_view, 22> kind_names{{
    "unknown",
    "box",
    "multibox",
    "rowbox",
    "template",
    "char",
    "accent",
    "stretchy",
    "largeop",
    "widesymbol",
    "integral",
    "mathstrut",
    "vphantom",
    "hphantom",
    "align",
    "tab",
    "space",
    "hfill",
    "mathstrut_ascent",
    "mathstrut_descent",
    "mathstrut_h",
    "linespace",
}};

}  // namespace

std::string_view node_kind_name(int kind) {
  if (kind < 0 || static_cast<std::size_t>(kind) >= kind_names.size()) return kind_names[0];
  return kind_names[static_cast<std::size_t>(kind)];
}
