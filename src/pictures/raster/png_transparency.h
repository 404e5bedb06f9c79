#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "pictures/raster/dib_image.h"

// Re-encodings of an opaque PNG picture drawn on white for a transparent background.

// The factor (percent) by which png_make_transparent scales a pixel's lightness into its alpha.
inline constexpr int png_alpha_factor = 200;

// The setting "PNGRes" of section "DIVevedav": the resolution written into the picture, in dots
// per inch; 72 when absent.
int png_resolution_setting();

// The pixels per metre of a resolution in dots per inch: dpi / 0.0254 in single precision,
// rounded half up; nothing outside 36 to 1200 dpi, where no resolution is written.
std::optional<std::uint32_t> png_pixels_per_meter(int dpi);

// Turns the RGBA 8-bit pixels of `rows` (4 bytes per pixel, `pixels` of them) partly transparent:
// near-grey light pixels get an alpha from their lightness scaled by factor / 100, the rest stay
// opaque. The colour samples are not changed.
void png_alpha_from_brightness(std::span<std::uint8_t> rgba, int factor);

// The PNG in `file` with an alpha channel from png_alpha_from_brightness and a pHYs chunk of
// `dpi`; nothing when it is not a PNG the library reads or the encoding fails.
std::optional<std::vector<std::uint8_t>> png_reencode_buffer(std::span<const std::uint8_t> file, int factor, int dpi);

// The PNG that png_reencode_buffer makes of the image's PNG, encoded straight from the image.
std::optional<std::vector<std::uint8_t>> png_encode_transparent(const CDibImage& image, int factor, int dpi);

// The PNG in `file` with a tRNS chunk that makes pure white transparent; nothing on failure
// (a palette image among them).
std::optional<std::vector<std::uint8_t>> png_white_transparent_buffer(std::span<const std::uint8_t> file);

// The same on the file at `path`, re-encoded in place with the resolution of the setting; false,
// with the file unchanged, on any failure.
bool png_make_transparent(const std::filesystem::path& path);
bool png_white_transparent(const std::filesystem::path& path);
