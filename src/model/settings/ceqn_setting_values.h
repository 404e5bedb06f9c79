#pragma once

#include <array>
#include <memory>

#include "core/mystring.h"
#include "model/settings/ceqn_settings.h"
#include "model/settings/ceqn_style.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/cunit.h"

// A settings record's styles, sizes, spacings and face names as an equation lays out with them:
// lengths bounded, the Full size in points, superseded stretchy-piece faces replaced. Never
// changed once shared, so equations given the same record hold one; an equation that changes an
// entry changes its own copy.
struct ceqn_setting_values {
  std::array<ceqn_style, ceqn_table::style_count> styles;
  std::array<cunit, ceqn_table::size_count> sizes;
  std::array<cunit, ceqn_table::spacing_count> spacings;
  std::array<mystring, ceqn_table::font_count> fonts;
};

std::shared_ptr<const ceqn_setting_values> resolve_setting_values(const ceqn_settings& settings);

// Those of the built-in settings, made once per process.
const std::shared_ptr<const ceqn_setting_values>& builtin_setting_values();

// The Full size is the base of every percentage and has none itself: given in percent (a file
// may say so) it is taken of 12 pt, as a percentage of a base below 1 point is, and held in
// points, so that no layout divides by a Full size of 0.
cunit resolved_full_size(cunit size);
