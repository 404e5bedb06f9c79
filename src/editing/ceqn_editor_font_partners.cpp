/*
 * Finds a font family on either side of a small table of name pairs and returns the other side.
 */
#include <array>
#include <string_view>

#include "editing/ceqn_editor_fonts.h"

namespace {

struct font_partner {
  std::string_view family;
  std::string_view partner;
};

constexpr std::array<font_partner, 4> font_partners{{
    {"VUVivuzove", "VAVavururu2"},
    {"VUVivuzove Bold", "VAVavururu2 Bold"},
    {"VUd Irevoror", "VUd Irevoror2"},
    {"VUd Irevoror Bold", "VUd Irevoror2 Bold"},
}};

}  // namespace

std::string_view partner_font(std::string_view family) {
  // One row serves both directions. The returned view points into a string literal, so it stays
  // valid after the call.
  for (const font_partner& pair : font_partners) {
    if (pair.family == family) return pair.partner;
    if (pair.partner == family) return pair.family;
  }
  return {};
}
