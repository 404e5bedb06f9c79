/*
 * Gives PNG pictures transparency and a resolution. Pixels come from a decoded PNG or a
 * `CDibImage`, pass through the brightness rule where alpha is wanted, and are encoded again in
 * memory. The white variant leaves the pixels alone and names white as the transparent colour in
 * the header data. The functions that take a path wrap the buffer ones and write the file only
 * when encoding gave a result.
 */
#include "pictures/png_transparency.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "pictures/dib_image.h"
#include "pictures/picture_data_file.h"
#include "pictures/png_io.h"
#include "platform/app_settings.h"
#include "platform/services.h"

namespace {

constexpr int default_resolution = 72;
// A resolution outside these bounds, which themselves are allowed, leaves the pHYs chunk out
// instead of being clamped.
constexpr int min_resolution = 36;
constexpr int max_resolution = 1200;

// A decoded image: its header values and its rows in one block.
struct decoded_png {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int color_type = 0;
  std::size_t row_bytes = 0;
  std::vector<png_byte> pixels;
  // These point into `pixels`, so resizing that block or copying the struct would leave them
  // pointing at the wrong memory.
  std::vector<png_bytep> rows;
};

// Reads `file` into `image`; RGB images gain an opaque alpha channel when `add_alpha` is set.
bool png_read_rows(std::span<const std::uint8_t> file, bool add_alpha, decoded_png& image) {
  png_memory_source source{file, 0};
  png_structp png = png_create_quiet_read();
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Any libpng error further down lands here a second time with a nonzero value. `source` and the
  // caller's `image` exist before this point, and `png` and `info` are not changed after it, so
  // the cleanup can rely on them.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, png_read_callback);
  png_read_info(png, info);
  if (add_alpha && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  // From here on the getters describe the rows after the transformations, so an RGB file given
  // alpha reports RGBA and four channels. The transformations must be set before this call.
  png_read_update_info(png, info);
  image.width = png_get_image_width(png, info);
  image.height = png_get_image_height(png, info);
  image.bit_depth = png_get_bit_depth(png, info);
  image.color_type = png_get_color_type(png, info);
  image.row_bytes = png_get_rowbytes(png, info);
  // Checked before the pixel block is allocated. The product is taken in 64 bits, since 65536 by
  // 65536 would wrap to 0 in 32.
  if (static_cast<std::int64_t>(image.width) * image.height > dib_max_pixels) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  image.pixels.resize(image.row_bytes * image.height);
  image.rows.resize(image.height);
  for (png_uint_32 y = 0; y < image.height; ++y) image.rows[y] = image.pixels.data() + y * image.row_bytes;
  png_read_image(png, image.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// Writes `image` with a pHYs chunk when `pixels_per_meter` is given and a tRNS chunk when
// `transparent` is given.
bool png_write_rows(decoded_png& image, std::optional<std::uint32_t> pixels_per_meter, const png_color_16* transparent,
                    std::vector<std::uint8_t>& out) {
  png_structp png = png_create_quiet_write();
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, png_write_callback, nullptr);
  // The rows are already complete images lines, so an interlaced source is written without
  // interlacing.
  png_set_IHDR(png, info, image.width, image.height, image.bit_depth, image.color_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (pixels_per_meter) png_set_pHYs(png, info, *pixels_per_meter, *pixels_per_meter, PNG_RESOLUTION_METER);
  if (transparent != nullptr) png_set_tRNS(png, info, nullptr, 1, transparent);
  png_write_info(png, info);
  png_write_image(png, image.rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::span<const std::uint8_t> as_bytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

bool replace_file(const std::filesystem::path& path, const std::optional<std::vector<std::uint8_t>>& bytes) {
  // No result means encoding failed, and the file on disk is left as it was.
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
  // Rounds to the nearest whole number: 72 dpi is 2834.65 pixels per metre and becomes 2835.
  return static_cast<std::uint32_t>(std::floor(per_meter + 0.5f));
}

// Overwrites the fourth byte of each pixel and leaves the colours as they are; any alpha there
// before is lost. `factor` is a percentage: above 100 it makes light pixels more opaque, below 100
// more transparent.
void png_alpha_from_brightness(std::span<std::uint8_t> rgba, int factor) {
  const double scale = factor / 100.0;
  for (std::size_t at = 0; at + 4 <= rgba.size(); at += 4) {
    const double red = rgba[at];
    const double green = rgba[at + 1];
    const double blue = rgba[at + 2];
    const double grey = 0.30 * red + 0.59 * green + 0.11 * blue;
    // White gives 0 and darker pixels give more, up to the cap of 255 that keeps the value within
    // a byte.
    const double t = std::min((255.0 - grey) * scale, 255.0);
    double alpha = 255.0;
    if (red == green && green == blue) {
      // Pure greys up to 128 stay fully opaque. A grey of 200 at factor 150 gives 55 * 1.5 = 82.5,
      // stored as 82.
      alpha = red <= 128 ? 255.0 : t;
    } else if (red >= 0.85 * green && red <= 1.15 * green && green >= 0.85 * blue && green <= 1.15 * blue &&
               blue >= 0.85 * red && blue <= 1.15 * red && t < 127) {
      // Near-greys, whose channels lie within 15% of each other, fade only when light enough. At
      // factor 100, (200, 210, 220) has a grey of 208.1 and gets alpha 46. Other colours keep the
      // 255 set above.
      alpha = t;
    }
    rgba[at + 3] = static_cast<std::uint8_t>(alpha);
  }
}

std::optional<std::vector<std::uint8_t>> png_reencode_buffer(std::span<const std::uint8_t> file, int factor,
                                                             int dpi) {
  decoded_png image;
  if (!png_read_rows(file, true, image)) return std::nullopt;
  // Images of other types or depths are still written again with the resolution, but their pixels
  // are not changed.
  if (image.color_type == PNG_COLOR_TYPE_RGB_ALPHA && image.bit_depth == 8) {
    for (png_bytep row : image.rows) png_alpha_from_brightness({row, static_cast<std::size_t>(image.width) * 4}, factor);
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
  rgba.row_bytes = static_cast<std::size_t>(rgba.width) * 4;
  rgba.pixels.resize(rgba.row_bytes * rgba.height);
  rgba.rows.resize(rgba.height);
  for (int y = 0; y < image.height(); ++y) {
    png_bytep row = rgba.pixels.data() + static_cast<std::size_t>(y) * rgba.row_bytes;
    rgba.rows[static_cast<std::size_t>(y)] = row;
    for (int x = 0; x < image.width(); ++x) {
      const std::uint32_t color = image.pixel_color(x, y);
      // The colour holds red in its lowest byte: 0x332211 is stored as 0x11, 0x22, 0x33.
      row[x * 4] = static_cast<png_byte>(color & 0xFF);
      row[x * 4 + 1] = static_cast<png_byte>(color >> 8 & 0xFF);
      row[x * 4 + 2] = static_cast<png_byte>(color >> 16 & 0xFF);
      row[x * 4 + 3] = 0xFF;
    }
  }
  // Replaces the alpha of 0xFF filled in above. The rows are stored without padding, so the whole
  // block can be handled in one pass.
  png_alpha_from_brightness(rgba.pixels, factor);
  std::vector<std::uint8_t> out;
  if (!png_write_rows(rgba, png_pixels_per_meter(dpi), nullptr, out) || out.empty()) return std::nullopt;
  return out;
}

std::optional<std::vector<std::uint8_t>> png_white_transparent_buffer(std::span<const std::uint8_t> file) {
  decoded_png image;
  // No alpha is added here, because PNG does not allow a tRNS chunk in an image that has an alpha
  // channel.
  if (!png_read_rows(file, false, image)) return std::nullopt;
  // White is the largest sample of the depth: 1 at 1 bit, 255 at 8 and 65535 at 16.
  const auto white = static_cast<png_uint_16>((1 << image.bit_depth) - 1);
  // The first field is a palette index, followed by red, green, blue and grey, so one value serves
  // both RGB and greyscale images.
  const png_color_16 transparent{0, white, white, white, white};
  std::vector<std::uint8_t> out;
  if (!png_write_rows(image, std::nullopt, &transparent, out)) return std::nullopt;
  return out;
}

bool png_make_transparent(const std::filesystem::path& path) {
  const std::optional<std::string> file = read_picture_file(path);
  if (!file || file->empty()) return false;
  return replace_file(path, png_reencode_buffer(as_bytes(*file), png_alpha_factor, png_resolution_setting()));
}

bool png_white_transparent(const std::filesystem::path& path) {
  const std::optional<std::string> file = read_picture_file(path);
  // An empty file passes this test and fails in decoding, which also gives false without writing.
  if (!file) return false;
  return replace_file(path, png_white_transparent_buffer(as_bytes(*file)));
}
