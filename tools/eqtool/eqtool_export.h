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

// The view rate (percent) a picture in the format is laid out at: the export's own for the vector
// formats, `zoom` for raster pictures. A document read at it is not laid out again for the picture.
std::uint32_t picture_view_rate(const std::string& format, std::uint32_t zoom);

// The own text of the document a picture file carries; false, with the reason, when the file
// cannot be read or carries none.
bool read_picture_document(const std::filesystem::path& picture, std::string& text, std::string& error);

// The format words export_picture knows, separated by blanks.
std::string picture_formats();
