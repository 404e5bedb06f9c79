#pragma once

#include <cstdint>
#include <string>

#include "pictures/raster/dib_image.h"

class ceqn_editor;

namespace platform {
class freetype_font_engine;
}

// Largest side of a raster picture, in pixels.
inline constexpr int picture_max_side = 16384;

// Draws the equation through the screen painter as a raster picture at the view rate (percent):
// white, or the document's background colour, with a margin of 4 pixels around its nudged bounds,
// with the controls and empty slots hidden, into a 24-bit image. The editor's own view rate is
// restored afterwards. False, with the reason in `error`, when the document is empty or the
// picture would be too large.
bool draw_equation_image(ceqn_editor& editor, platform::freetype_font_engine& fonts, std::uint32_t view_rate,
                         CDibImage& image, std::string& error);
