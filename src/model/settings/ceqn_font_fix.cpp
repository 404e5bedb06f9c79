/*
 * Rewrites a font name in place, swapping the first superseded face found in it for its
 * replacement. Table order, not position in the name, decides which face wins.
 */
#include "model/settings/ceqn_font_fix.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/settings/ceqn_superseded_fonts.h"

namespace {

constexpr std::size_t examined_length = 63;

}  // namespace

void fix_variable_font_name(mystring& name) {
  const std::string_view whole = name.view();
  const std::string_view examined = whole.substr(0, std::min(whole.size(), examined_length));
  for (const superseded_font& font : superseded_fonts()) {
    const std::size_t at = examined.find(font.old_face);
    if (at == std::string_view::npos) continue;
    std::string fixed(whole.substr(0, at));
    fixed += font.new_face;
    // The tail comes from whole, not examined, so bytes past the 63rd are kept.
    fixed += whole.substr(at + font.old_face.size());
    name.assign_bytes(fixed.data(), fixed.size());
    return;
  }
}
