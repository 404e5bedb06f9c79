#pragma once

#include "core/myrect.h"

class ceqn;

// Margins of an exported picture from the equation's spacing entries 57 (left), 58 (right), 59
// (top) and 60 (bottom): each converted to the unit, truncated, times rate / 100, truncated.
// All four are 0 without an equation.
myrect get_picture_margins(const ceqn* equation, int unit, int rate_percent);
