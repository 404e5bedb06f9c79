/*
 * Makes PNG pictures transparent in two ways: by computing an alpha for each pixel from its
 * brightness, or by marking white as the transparent colour. The first works on a PNG file or
 * straight on an image, and both routes share the same alpha arithmetic and the same resolution
 * chunk. The buffer functions do the work on bytes in memory; the path functions read the file,
 * call them and write the result back only when there is one.
 */
#include "pictures/raster/png_transparency.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "pictures/raster/dib_image.h"
#include "pictures/equation_data/picture_data_file.h"
#include "pictures/raster/png_io.h"
#include "platform/app_settings.h"
#include "platform/services.h"

namespace {

constexpr int default_resolution = 72;
constexpr int min_resolution = 36;
constexpr int max_resolution = 1200;

// Only RGB files gain the channel, filled with 0xFF, which is opaque until the brightness step
// overwrites it.
void add_opaque_alpha(png_structp png, png_infop info) {
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

void keep_as_stored(png_structp, png_infop) {}

std::span<const std::uint8_t> as_bytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// With scale 2, an exact grey of 200 gets (255 - 200) * 2 = 110, white gets 0, and greys up to 128
// stay opaque. A tinted pixel follows the same formula only if its channels lie within 15 percent
// of each other and the result is below 127: (200, 210, 205) has a grey of 206.45 and gets 97.
// Other colours, such as pure red, stay opaque.
std::uint8_t pixel_alpha(double red, double green, double blue, double scale) {
  const double grey = 0.30 * red + 0.59 * green + 0.11 * blue;
  const double t = std::min((255.0 - grey) * scale, 255.0);
  double alpha = 255.0;
  if (red == green && green == blue) {
    alpha = red <= 128 ? 255.0 : t;
  } else if (red >= 0.85 * green && red <= 1.15 * green && green >= 0.85 * blue && green <= 1.15 * blue &&
             blue >= 0.85 * red && blue <= 1.15 * red && t < 127) {
    alpha = t;
  }
  return static_cast<std::uint8_t>(alpha);
}

bool replace_file(const std::filesystem::path& path, const std::optional<std::vector<std::uint8_t>>& bytes) {
  // Without new bytes the file is not touched.
  if (!bytes) return false;
  return write_picture_file(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace

int png_resolution_setting() {
  return platform::current_services().app_profile.get_int(platform::settings_section, "PNGRes", default_resolution);
}

std::optional<std::uint32_t> png_pixels_per_meter(int dpi) {
  if (dpi < min_resolution || dpi > max_resolution) return std::nullopt;
  const float per_meter = static_cast<float>(dpi) / 0.0254f;
  // At 72 dpi this is 2834.6, written as 2835.
  return static_cast<std::uint32_t>(std::floor(per_meter + 0.5f));
}

void png_alpha_from_brightness(std::span<std::uint8_t> rgba, int factor) {
  const double scale = factor / 100.0;
  // Greys, nearly every pixel of a picture, take their alpha from a table made by the same arithmetic.
  std::array<std::uint8_t, 256> grey_alpha;
  // The counter is an int because an 8-bit one would wrap before reaching 256.
  for (int value = 0; value < 256; ++value) {
    const auto v = static_cast<std::uint8_t>(value);
    grey_alpha[static_cast<std::size_t>(value)] = pixel_alpha(v, v, v, scale);
  }
  // Bytes after the last whole pixel are left alone.
  for (std::size_t at = 0; at + 4 <= rgba.size(); at += 4) {
    const std::uint8_t red = rgba[at];
    const std::uint8_t green = rgba[at + 1];
    const std::uint8_t blue = rgba[at + 2];
    rgba[at + 3] = red == green && green == blue ? grey_alpha[red] : pixel_alpha(red, green, blue, scale);
  }
}

std::optional<std::vector<std::uint8_t>> png_reencode_buffer(std::span<const std::uint8_t> file, int factor, int dpi) {
  decoded_png image;
  if (!png_read_rows(file, add_opaque_alpha, image)) return std::nullopt;
  // RGB files arrive here with the added channel, and files that had an alpha channel get it
  // replaced. Other layouts, such as grey or 16-bit, are written back as decoded.
  if (image.color_type == PNG_COLOR_TYPE_RGB_ALPHA && image.bit_depth == 8) {
    for (png_bytep row : image.rows)
      png_alpha_from_brightness({row, static_cast<std::size_t>(image.width) * 4}, factor);
  }
  std::vector<std::uint8_t> out;
  if (!png_write_rows(image, png_pixels_per_meter(dpi), nullptr, out) || out.empty()) return std::nullopt;
  return out;
}

std::optional<std::vector<std::uint8_t>> png_encode_transparent(const CDibImage& image, int factor, int dpi) {
  if (image.empty()) return std::nullopt;
  decoded_png rgba;
  rgba.width = static_cast<png_uint_32>(image.width());
  rgba.height = static_cast<png_uint_32>(image.height());
  rgba.bit_depth = 8;
  rgba.color_type = PNG_COLOR_TYPE_RGB_ALPHA;
  // Rows are exactly 4 bytes a pixel with no padding, which lets the alpha step below run over the
  // whole block in one call.
  rgba.row_bytes = static_cast<std::size_t>(rgba.width) * 4;
  rgba.allocate_rows();
  // Bytes per pixel, 3 for a 24-bit image and 4 for a 32-bit one; the branch for palette colours
  // does not use it.
  const int step = image.bit_count() / 8;
  for (int y = 0; y < image.height(); ++y) {
    png_bytep row = rgba.rows[static_cast<std::size_t>(y)];
    if (image.color_kind() == 1) {
      for (int x = 0; x < image.width(); ++x) {
        // The colour has red in its low byte: 0x112233 gives red 0x33, green 0x22 and blue 0x11.
        const std::uint32_t color = image.pixel_color(x, y);
        row[x * 4] = static_cast<png_byte>(color & 0xFF);
        row[x * 4 + 1] = static_cast<png_byte>(color >> 8 & 0xFF);
        row[x * 4 + 2] = static_cast<png_byte>(color >> 16 & 0xFF);
        row[x * 4 + 3] = 0xFF;
      }
      continue;
    }
    // True-colour rows hold blue, green, red first in each pixel.
    const std::uint8_t* pixel = image.row(y);
    for (int x = 0; x < image.width(); ++x, pixel += step) {
      row[x * 4] = pixel[2];
      row[x * 4 + 1] = pixel[1];
      row[x * 4 + 2] = pixel[0];
      row[x * 4 + 3] = 0xFF;
    }
  }
  // Runs after all rows are filled, since it derives the alpha from the finished colour samples.
  png_alpha_from_brightness(rgba.pixels, factor);
  std::vector<std::uint8_t> out;
  if (!png_write_rows(rgba, png_pixels_per_meter(dpi), nullptr, out) || out.empty()) return std::nullopt;
  return out;
}

std::optional<std::vector<std::uint8_t>> png_white_transparent_buffer(std::span<const std::uint8_t> file) {
  decoded_png image;
  // A palette image has no colour to mark: its transparency would be a table of alpha values.
  if (!png_read_rows(file, keep_as_stored, image) || image.color_type == PNG_COLOR_TYPE_PALETTE) return std::nullopt;
  // The largest sample at the image's depth: 1 for 1 bit, 255 for 8, 65535 for 16.
  const auto white = static_cast<png_uint_16>((1 << image.bit_depth) - 1);
  // Red, green, blue and grey all hold white, so one value serves both colour and grey images; the
  // leading index matters only to palettes.
  const png_color_16 transparent{0, white, white, white, white};
  std::vector<std::uint8_t> out;
  // No resolution is passed, so this version is written without a pHYs chunk.
  if (!png_write_rows(image, std::nullopt, &transparent, out)) return std::nullopt;
  return out;
}

bool png_make_transparent(const std::filesystem::path& path) {
  // The whole file is in memory before the same path is written again.
  const std::optional<std::string> file = read_picture_file(path);
  if (!file || file->empty()) return false;
  return replace_file(path, png_reencode_buffer(as_bytes(*file), png_alpha_factor, png_resolution_setting()));
}

bool png_white_transparent(const std::filesystem::path& path) {
  const std::optional<std::string> file = read_picture_file(path);
  if (!file) return false;
  return replace_file(path, png_white_transparent_buffer(as_bytes(*file)));
}
