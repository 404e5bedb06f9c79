#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pictures/raster/dib_image.h"

// The raster picture drivers: each encodes the image of a drawn equation, adds the equation data
// and writes the picture to `target`. The image is only read. False on any failure, with the
// target as it was; no temporary file is left behind.

bool bmp_export(const std::filesystem::path& target, const CDibImage& image, std::string_view data);
// The same picture's bytes (the clipboard's); nothing on failure.
std::optional<std::string> bmp_picture(const CDibImage& image, std::string_view data);
// The image is fitted to a palette of 256 colours.
bool gif_export(const std::filesystem::path& target, const CDibImage& image, std::string_view data);
std::optional<std::string> gif_picture(const CDibImage& image, std::string_view data);
// Quality 100.
bool jpeg_export(const std::filesystem::path& target, const CDibImage& image, std::string_view data);
std::optional<std::string> jpeg_picture(const CDibImage& image, std::string_view data);

// How a PNG picture's background is written: the white of the drawing, or transparent through
// the re-encodings of png_transparency.h (the option "PNGWhiteBackground" = 0).
enum class png_background { white, transparent };
bool png_export(const std::filesystem::path& target, const CDibImage& image, std::string_view data,
                png_background background);
std::optional<std::string> png_picture(const CDibImage& image, std::string_view data, png_background background);

// Pictures that carry no equation data.
bool tiff_export(const std::filesystem::path& target, const CDibImage& image);
// Only images below 256 pixels a side; the image is fitted to a palette of 256 colours. A larger
// image, or a failed write, gives its reason in `error`.
bool ico_export(const std::filesystem::path& target, const CDibImage& image, std::string& error);
bool ico_export(const std::filesystem::path& target, const CDibImage& image);
// The longest side an icon picture takes.
inline constexpr int ico_max_side = 255;
