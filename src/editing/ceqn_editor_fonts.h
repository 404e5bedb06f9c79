#pragma once

#include <string>
#include <string_view>

#include "platform/installed_fonts.h"

class ceqn;

// The family that stands in for a missing one (each of a pair for the other); empty when the name
// has no partner. Names match exactly, case included.
std::string_view partner_font(std::string_view family);

// Examines the equation's font-name slots 3 to 15: a missing family whose partner is installed is
// replaced by the partner; the others are listed once each, joined by ", ". Past 120 characters
// the list ends with ", ..." and later slots are not examined. Empty when nothing is missing.
std::string list_missing_fonts(ceqn& eqn, const platform::installed_font_list& installed);
