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

// Draws the equation as the editing view shows it at the view rate: the painter's frame on a
// screen with its margin, and over it the caret (show_selection false) or the selection. False,
// with the reason, when the view would be too large, a selection is asked for and there is none,
// or the file cannot be written.
bool render_view_png(ceqn_editor& editor, platform::freetype_font_engine& fonts, std::uint32_t view_rate,
                     bool show_selection, const std::filesystem::path& out, std::string& error);
