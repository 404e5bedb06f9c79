#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class ceqn_editor;

// The view rate `eqtool export` draws raster pictures at when no zoom is given (percent).
constexpr std::uint32_t default_export_zoom = 100;

// Writes the picture of the editor's document in a format word ("eps", "png") to the file, with
// the options a fresh install has; raster pictures are drawn at the view rate `zoom` (percent).
// False, with the reason in `error`, for an unknown format or when the picture cannot be made or
// written.
bool export_picture(ceqn_editor& editor, const std::string& format, const std::filesystem::path& font_folder,
                    std::uint32_t zoom, const std::filesystem::path& out, std::string& error);

// The own text of the document a picture file carries; false, with the reason, when the file
// cannot be read or carries none.
bool read_picture_document(const std::filesystem::path& picture, std::string& text, std::string& error);

// The format words export_picture knows, separated by blanks.
std::string picture_formats();
