#pragma once

#include <cstddef>

#include "model/settings/ceqn_color.h"

// The nine colours every equation can start with (ids 0-8).
inline constexpr std::size_t builtin_color_count = 9;

// Built-in colour i (0-8), with real value 1.0 and integer value 1.
color_unit_t builtin_color(std::size_t i);
