#pragma once

#include <span>

#include "pictures/raster/dib_image.h"

// The palette that a true-colour image of too many colours is fitted to, at 1, 4 or 8 bits.
std::span<const dib_rgb> dib_fixed_palette(int bit_count);
