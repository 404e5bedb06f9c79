#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/settings/cunit.h"

class ceqn;

// The size bar's seven texts: the equation's width, height and baseline and the picture's four
// margins, in the unit its list selects. Lengths are laid-out units divided by the view rate, so
// a unit at 100 % counts as one point whatever the zoom.

struct size_bar_unit {
  std::string_view text;
  std::int32_t unit;  // cunit code
};
inline constexpr std::array<size_bar_unit, 5> size_bar_units = {{
    {"pt", cunit::pt},
    {"q", cunit::q},
    {"mm", cunit::mm},
    {"inch", cunit::in},
    {"pica", cunit::pc},
}};

struct size_bar_measures {
  std::int32_t width = 0;     // layout units at the view rate
  std::int32_t height = 0;
  std::int32_t baseline = 0;
  std::uint32_t view_rate = 100;  // percent
  std::array<cunit, 4> margins;   // top, left, right, bottom
};

// Width, height, baseline, then the top, left, right and bottom margins. An unknown unit index
// counts as points.
std::array<std::string, 7> size_bar_texts(const size_bar_measures& measures, int unit_index);

// The measures of an equation at the zoom the user sees, in percent. A view lays its equation out
// at the zoom times the screen's device pixel ratio, and whole pixels round differently at that
// rate: an equation laid out at another rate than the zoom is measured on a copy laid out at the
// zoom, so that the bar reads the same on every screen. Nothing but the rate without an equation.
size_bar_measures size_bar_measures_of(const ceqn& equation, std::uint32_t zoom);
