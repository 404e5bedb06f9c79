#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pictures/raster/dib_image.h"

// A placeable Windows metafile of a drawn equation: the image as one stretched bitmap record at
// 96 units per inch, after a comment escape that carries the packed equation data ("Velmorant",
// its 4-byte little-endian length, the packed bytes). Nothing for an empty image, one wider or
// taller than the format's 16-bit coordinates, or data longer than one escape holds.
std::optional<std::string> wmf_picture(const CDibImage& image, std::string_view packed);
