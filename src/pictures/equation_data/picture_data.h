#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The equation data that raster pictures carry, so that a picture opens again as an editable
// equation. The data is the caller's printable text (no 00 byte); the writers store it without
// looking inside and the readers hand it back uninterpreted.
//
// Each writer copies the picture at `source` to `target` with the annotation added, or adds it to
// the picture's bytes in memory; each reader finds it again. All answer false on any file error, a
// picture too short for its form or a malformed annotation; a failed writer leaves the target as
// it was.

// Appended to the file: "VelmoranQJF " and the data. Reads every byte behind the signature.
bool bmp_append_equation_data(std::string_view picture, std::string_view data, std::string& out);
bool bmp_append_equation_data(const std::filesystem::path& source, const std::filesystem::path& target,
                              std::string_view data);
bool bmp_read_equation_data(const std::filesystem::path& path, std::string& data);

// Comment segments before the end-of-image marker: FF FE, length, "Velmorant", data, 00. Data too
// long for one segment goes into several that follow each other. Reads the data and its 00.
bool jpeg_insert_equation_data(std::string_view picture, std::string_view data, std::string& out);
bool jpeg_insert_equation_data(const std::filesystem::path& source, const std::filesystem::path& target,
                               std::string_view data);
bool jpeg_read_equation_data(const std::filesystem::path& path, std::string& data);

// An application extension "VelmoranQJF" before the trailer, its data in sub-blocks. Reads the data
// and a 00; also reads the older form whose one size byte FF is followed by the whole data.
bool gif_insert_equation_data(std::string_view picture, std::string_view data, std::string& out);
bool gif_insert_equation_data(const std::filesystem::path& source, const std::filesystem::path& target,
                              std::string_view data);
bool gif_read_equation_data(const std::filesystem::path& path, std::string& data);

// A tEXt chunk with the keyword "Velmorant" before IEND. Reads the data alone.
bool png_insert_equation_data(std::string_view picture, std::string_view data, std::string& out);
bool png_insert_equation_data(const std::filesystem::path& source, const std::filesystem::path& target,
                              std::string_view data);
bool png_read_equation_data(const std::filesystem::path& path, std::string& data);
