#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class ceqn_editor;

namespace platform {
class freetype_font_engine;
}

// Largest side of a rendered image, in pixels.
inline constexpr int eqtool_max_image_side = 16384;

// Draws the equation as a picture at the view rate (percent): white, or the document's background
// colour, with a margin of 4 pixels around its nudged bounds, with the controls and empty slots
// hidden; writes it as PNG. False, with the reason in `error`, when the image is too large or
// cannot be written.
bool render_png(ceqn_editor& editor, platform::freetype_font_engine& fonts, std::uint32_t view_rate,
                const std::filesystem::path& out, std::string& error);
