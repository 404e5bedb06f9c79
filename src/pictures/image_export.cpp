/*
 * Encodes an image in one of several picture formats and writes it to a target path. BMP, GIF,
 * JPEG and PNG pass through annotate, which adds the equation data by a format-specific writer,
 * while TIFF and ICO are written without data. A failed encoding travels on as an empty optional,
 * which annotate and write_plain turn into false.
 */
#include "pictures/image_export.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "pictures/dib_quantize.h"
#include "pictures/picture_data.h"
#include "pictures/picture_data_file.h"
#include "pictures/png_transparency.h"

namespace {

using annotation_writer = bool (*)(const std::filesystem::path&, const std::filesystem::path&, std::string_view);

constexpr int jpeg_export_quality = 100;
constexpr int palette_bits = 8;

std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The image's file in `type`; palette formats get a copy fitted to 256 colours.
std::optional<std::vector<std::uint8_t>> encode(const CDibImage& image, dib_type type, int quality = 75) {
  // Only GIF and ICO images deeper than 8 bits are quantized. In the other cases a plain copy is
  // taken, so setting the quality below leaves the caller's image alone.
  CDibImage copy = image.bit_count() > palette_bits && (type == dib_type::gif || type == dib_type::ico)
                       ? dib_quantize(image, palette_bits)
                       : image;
  copy.quality = quality;
  std::vector<std::uint8_t> file;
  if (!copy.save(file, type)) return std::nullopt;
  return file;
}

// Writes the encoded picture to a temporary file beside the target and copies it to the target
// with the annotation; the temporary file is removed either way.
bool annotate(const std::filesystem::path& target, const std::optional<std::vector<std::uint8_t>>& file,
              annotation_writer writer, std::string_view data) {
  if (!file) return false;
  picture_temp_file encoded(target);
  if (encoded.file() == nullptr) return false;
  const std::string_view bytes = as_text(*file);
  // The temporary file must be closed before the writer opens it by path, so that no bytes are
  // left in the stream's buffer. A failed close counts as a failed write.
  if (std::fwrite(bytes.data(), 1, bytes.size(), encoded.file()) != bytes.size() || !encoded.close()) return false;
  return writer(encoded.path(), target, data);
}

bool write_plain(const std::filesystem::path& target, const std::optional<std::vector<std::uint8_t>>& file) {
  // With nothing to annotate, the bytes go to the target without the detour through a temporary
  // file.
  return file && write_picture_file(target, as_text(*file));
}

}  // namespace

bool bmp_export(const std::filesystem::path& target, const CDibImage& image, std::string_view data) {
  return annotate(target, encode(image, dib_type::bmp), bmp_append_equation_data, data);
}

bool gif_export(const std::filesystem::path& target, const CDibImage& image, std::string_view data) {
  return annotate(target, encode(image, dib_type::gif), gif_insert_equation_data, data);
}

bool jpeg_export(const std::filesystem::path& target, const CDibImage& image, std::string_view data) {
  return annotate(target, encode(image, dib_type::jpeg, jpeg_export_quality), jpeg_insert_equation_data, data);
}

bool png_export(const std::filesystem::path& target, const CDibImage& image, std::string_view data,
                png_background background) {
  std::optional<std::vector<std::uint8_t>> file = encode(image, dib_type::png);
  if (file && background == png_background::transparent) {
    // The white-to-transparent conversion is tried only if re-encoding fails. If both fail, the
    // file becomes empty and the export returns false, rather than writing an opaque picture where
    // a transparent one was asked for.
    std::optional<std::vector<std::uint8_t>> clear = png_reencode_buffer(*file, png_alpha_factor, png_resolution_setting());
    if (!clear) clear = png_white_transparent_buffer(*file);
    file = std::move(clear);
  }
  return annotate(target, file, png_insert_equation_data, data);
}

bool tiff_export(const std::filesystem::path& target, const CDibImage& image) {
  return write_plain(target, encode(image, dib_type::tiff));
}

bool ico_export(const std::filesystem::path& target, const CDibImage& image) {
  return write_plain(target, encode(image, dib_type::ico));
}
