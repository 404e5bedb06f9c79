#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pictures/raster/dib_image.h"

// One file format of the image classes. decode fills a fresh image (its frame index set by the
// caller) and leaves the reason of a failure in its last error; encode appends the file's bytes.
struct dib_codec {
  dib_type type;
  bool (*decode)(std::span<const std::uint8_t> file, CDibImage& image);
  bool (*encode)(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error);
};

// Sets the image's last error to `text` and answers false, for a decoder's failures.
inline bool dib_fail(CDibImage& image, const char* text) {
  image.set_last_error(text);
  return false;
}

// The codec of a type; null for a number that names none.
const dib_codec* find_dib_codec(dib_type type);

bool dib_bmp_decode(std::span<const std::uint8_t> file, CDibImage& image);
bool dib_bmp_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error);
bool dib_gif_decode(std::span<const std::uint8_t> file, CDibImage& image);
bool dib_gif_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error);
bool dib_jpeg_decode(std::span<const std::uint8_t> file, CDibImage& image);
bool dib_jpeg_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error);
bool dib_png_decode(std::span<const std::uint8_t> file, CDibImage& image);
bool dib_png_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error);
bool dib_ico_decode(std::span<const std::uint8_t> file, CDibImage& image);
bool dib_ico_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error);
bool dib_tiff_decode(std::span<const std::uint8_t> file, CDibImage& image);
bool dib_tiff_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error);
