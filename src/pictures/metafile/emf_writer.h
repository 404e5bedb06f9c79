#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pictures/metafile/metafile_shapes.h"

// An enhanced metafile of a drawn picture at a scale in percent: 32 logical units of the picture
// are one pixel at 100 percent (the layout's point), mapped onto a 96 dpi reference device.
// Shapes become polygon and line records under the winding fill rule, their pens and brushes made
// as they change (a solid hairline a pixel of the picture wide); after the drawing, the comment
// that carries the packed equation data ("Velmorant", its 4-byte little-endian length, the packed
// bytes). Nothing for an empty picture, a scale of 0, or data or a picture too large for the
// format's 32-bit sizes.
std::optional<std::string> emf_picture(const metafile_picture& picture, std::uint32_t scale_percent,
                                       std::string_view packed);
