#pragma once

#include "pictures/raster/dib_image.h"

// A palette image of `bit_count` bits (1, 4 or 8) with the pixels of a true-colour image: the
// image's own colours when they fit the palette, else the nearest colours of a fixed palette.
CDibImage dib_quantize(const CDibImage& true_color, int bit_count);
