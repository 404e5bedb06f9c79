/*
 * Checks an equation's font slots against the installed fonts, changing the equation where a
 * partner can stand in and collecting the other missing names as text.
 */
#include "editing/ceqn_editor_fonts.h"

#include <cstdint>
#include <string>

#include "core/mystring.h"
#include "model/tree/ceqn.h"

namespace {

constexpr std::int32_t first_checked_slot = 3;
constexpr std::int32_t last_checked_slot = 15;
constexpr std::size_t longest_list = 120;

bool named_in_earlier_slot(const ceqn& eqn, std::int32_t slot, std::string_view family) {
  // Comparing with earlier slots is enough to list a name once, because a slot whose family is
  // listed keeps its name.
  for (std::int32_t i = first_checked_slot; i < slot; ++i) {
    if (eqn.font_name(i).view() == family) return true;
  }
  return false;
}

}  // namespace

std::string list_missing_fonts(ceqn& eqn, const platform::installed_font_list& installed) {
  std::string missing;
  for (std::int32_t slot = first_checked_slot; slot <= last_checked_slot; ++slot) {
    const std::string family(eqn.font_name(slot).view());
    if (installed.contains(family)) continue;
    const std::string partner(partner_font(family));
    if (!partner.empty() && installed.contains(partner)) {
      eqn.set_font_name(slot, mystring(partner.c_str()));
      continue;
    }
    if (named_in_earlier_slot(eqn, slot, family)) continue;
    if (!missing.empty()) missing += ", ";
    missing += family;
    // The length is tested after a name is added, so names are never cut and the text can run past
    // the limit.
    if (missing.size() > longest_list) {
      missing += ", ...";
      break;
    }
  }
  return missing;
}
