#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pictures/metafile/metafile_shapes.h"

class ceqn_editor;

namespace platform {
class freetype_font_engine;
}

// Draws the equation through the screen painter as a metafile picture, laid out at the vector
// pictures' 3,200 percent (one logical unit is 1/32 point): the document's background colour when
// it has one, a margin of 4 pixels of the picture's scale (percent) around the nudged bounds, with
// the controls and empty slots hidden. The editor's layout is restored afterwards. False, with the
// reason in `error`, when the document is empty or the scale is 0.
bool draw_equation_metafile(ceqn_editor& editor, platform::freetype_font_engine& fonts, std::uint32_t scale_percent,
                            metafile_picture& picture, std::string& error);

// The equation drawn so as a placeable Windows metafile or as an enhanced metafile at the scale,
// carrying the packed equation data in its comment; nothing, with the reason in `error`, when it
// cannot be drawn or written.
std::optional<std::string> equation_wmf(ceqn_editor& editor, platform::freetype_font_engine& fonts,
                                        std::uint32_t scale_percent, std::string_view packed, std::string& error);
std::optional<std::string> equation_emf(ceqn_editor& editor, platform::freetype_font_engine& fonts,
                                        std::uint32_t scale_percent, std::string_view packed, std::string& error);
