#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class ceqn_editor;

namespace platform {
class freetype_font_engine;
}

// Draws the equation as a raster picture at the view rate (percent), as draw_equation_image does,
// and writes it as PNG. False, with the reason in `error`, when the image is too large or cannot
// be written.
bool render_png(ceqn_editor& editor, platform::freetype_font_engine& fonts, std::uint32_t view_rate,
                const std::filesystem::path& out, std::string& error);
