#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pictures/raster/dib_image.h"

// An enhanced metafile of a drawn equation: the image as one stretched bitmap record at one pixel
// per device unit of a 96 dpi reference, then the comment that carries the packed equation data
// ("Velmorant", its 4-byte little-endian length, the packed bytes). Nothing for an empty image.
std::optional<std::string> emf_picture(const CDibImage& image, std::string_view packed);
