#pragma once

#include <cstdint>

// The layout's roundings, one rule each. They are bounded: lengths made from settings and levels
// read from a file may lie outside the int range, and are then held at its ends (NaN counts as 0).

// Add 0.5 in single precision, then truncate toward zero. Negative values therefore round toward
// zero by up to half a unit (-1.7 -> -1), which the layouts rely on.
int round_to_int(float value);
// Truncation toward zero.
int trunc_to_int(double value);
// A sum of layout integers held in the int range.
int clamp_to_int(std::int64_t value);
