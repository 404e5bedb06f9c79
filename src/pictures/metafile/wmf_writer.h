#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pictures/metafile/metafile_shapes.h"

// A placeable Windows metafile of a drawn picture at a scale in percent: 32 logical units of the
// picture are one pixel at 100 percent (the layout's point), shown at 96 pixels an inch. Shapes
// become polygon and line records under the winding fill rule, their pens and brushes made as
// they change (a solid hairline a pixel of the picture wide); a comment escape before the drawing
// carries the packed equation data ("Velmorant", its 4-byte little-endian length, the packed
// bytes). Coordinates are halved as often as the format's 16-bit numbers need. Nothing for an
// empty picture, a scale at which an inch is not 1 to 65,535 units, a contour of more than 65,535
// points, or data longer than one escape holds.
std::optional<std::string> wmf_picture(const metafile_picture& picture, std::uint32_t scale_percent,
                                       std::string_view packed);
