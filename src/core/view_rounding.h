#pragma once

#include <cstdint>

// The layout's roundings, bounded: lengths made from settings and levels read from a file may
// lie outside the int range, and are then held at its ends (NaN counts as 0).

// Truncation toward zero.
int trunc_to_int(double value);
// round_to_int's rule: add 0.5 in single precision, then truncate toward zero.
int round_to_view(float value);
// A sum of layout integers held in the int range.
int clamp_to_int(std::int64_t value);
