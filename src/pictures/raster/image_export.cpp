/*
 * Encodes an image into a picture format, adds the equation data where the format carries it, and
 * returns the bytes or writes them to a file. The picture functions do the work in memory and the
 * export functions of the same format write their result. Failure passes through the chain as an
 * empty optional, so a file is written only once the complete picture exists. TIFF and icon
 * pictures skip the annotation step.
 */
#include "pictures/raster/image_export.h"

#include <optional>
#include <string>
#include <vector>

#include "pictures/raster/dib_quantize.h"
#include "pictures/equation_data/picture_data.h"
#include "pictures/equation_data/picture_data_file.h"
#include "pictures/raster/png_transparency.h"
#include "platform/output_file.h"

namespace {

// Replaces the default quality of 75 that encode uses for the other formats.
constexpr int jpeg_export_quality = 100;
constexpr int palette_bits = 8;

// The view borrows the vector's memory, so the vector must outlive it and stay unchanged
// meanwhile.
std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The image's file in `type`; palette formats get a copy fitted to 256 colours.
std::optional<std::vector<std::uint8_t>> encode(const CDibImage& image, dib_type type, int quality = 75) {
  // A copy in either case, because the quality is set on it and the caller's image is const. Only
  // images above 8 bits are reduced: a 24-bit image is quantized for GIF but kept as it is for
  // BMP, and an 8-bit one keeps its own palette.
  CDibImage copy = image.bit_count() > palette_bits && (type == dib_type::gif || type == dib_type::ico)
                       ? dib_quantize(image, palette_bits)
                       : image;
  copy.quality = quality;
  std::vector<std::uint8_t> file;
  if (!copy.save(file, type)) return std::nullopt;
  return file;
}

// The encoded picture with the annotation added.
std::optional<std::string> annotated(const std::optional<std::vector<std::uint8_t>>& file, picture_annotator form,
                                     std::string_view data) {
  std::string out;
  // The file is tested first, so the annotator never runs on a failed encoding.
  if (!file || !form(as_text(*file), data, out)) return std::nullopt;
  return out;
}

// With no picture the write is not reached, which leaves an existing target alone.
bool write_annotated(const std::filesystem::path& target, const std::optional<std::string>& picture) {
  return picture && write_picture_file(target, *picture);
}

bool write_plain(const std::filesystem::path& target, const std::optional<std::vector<std::uint8_t>>& file) {
  return file && write_picture_file(target, as_text(*file));
}

}  // namespace

std::optional<std::string> bmp_picture(const CDibImage& image, std::string_view data) {
  return annotated(encode(image, dib_type::bmp), bmp_append_equation_data, data);
}

bool bmp_export(const std::filesystem::path& target, const CDibImage& image, std::string_view data) {
  return write_annotated(target, bmp_picture(image, data));
}

std::optional<std::string> gif_picture(const CDibImage& image, std::string_view data) {
  return annotated(encode(image, dib_type::gif), gif_insert_equation_data, data);
}

bool gif_export(const std::filesystem::path& target, const CDibImage& image, std::string_view data) {
  return write_annotated(target, gif_picture(image, data));
}

std::optional<std::string> jpeg_picture(const CDibImage& image, std::string_view data) {
  return annotated(encode(image, dib_type::jpeg, jpeg_export_quality), jpeg_insert_equation_data, data);
}

bool jpeg_export(const std::filesystem::path& target, const CDibImage& image, std::string_view data) {
  return write_annotated(target, jpeg_picture(image, data));
}

std::optional<std::string> png_picture(const CDibImage& image, std::string_view data, png_background background) {
  // The white background needs no re-encoding, so the image's own PNG takes the data directly.
  if (background == png_background::white) return annotated(encode(image, dib_type::png), png_insert_equation_data, data);
  // The image's PNG made transparent, encoded once; failing that, its PNG with white transparent.
  std::optional<std::vector<std::uint8_t>> file =
      png_encode_transparent(image, png_alpha_factor, png_resolution_setting());
  if (!file) {
    const std::optional<std::vector<std::uint8_t>> opaque = encode(image, dib_type::png);
    // This step refuses palette PNGs. With the first attempt failed as well, `file` then stays
    // empty and the whole picture fails.
    if (opaque) file = png_white_transparent_buffer(*opaque);
  }
  // The data goes in last, into whichever file came out, so that no re-encoding follows it.
  return annotated(file, png_insert_equation_data, data);
}

bool png_export(const std::filesystem::path& target, const CDibImage& image, std::string_view data,
                png_background background) {
  return write_annotated(target, png_picture(image, data, background));
}

// No annotator takes part here, so the encoded bytes are written as they are.
bool tiff_export(const std::filesystem::path& target, const CDibImage& image) {
  return write_plain(target, encode(image, dib_type::tiff));
}

bool ico_export(const std::filesystem::path& target, const CDibImage& image, std::string& error) {
  // Checked before the costly encoding: 255 pixels pass and 256 are refused. The icon format keeps
  // each side in a single byte.
  if (image.width() > ico_max_side || image.height() > ico_max_side) {
    error = "an icon holds at most " + std::to_string(ico_max_side) + " x " + std::to_string(ico_max_side) +
            " pixels, and this picture is " + std::to_string(image.width()) + " x " +
            std::to_string(image.height()) + ": choose a smaller zoom or another format";
    return false;
  }
  const std::optional<std::vector<std::uint8_t>> file = encode(image, dib_type::ico);
  if (!file) {
    error = "cannot make the icon picture";
    return false;
  }
  // Unlike the other drivers this one uses the writer that takes `error`, so a failed write can
  // report its reason.
  return platform::write_output_file(target, as_text(*file), error);
}

// For callers that need only success or failure; the reason is dropped.
bool ico_export(const std::filesystem::path& target, const CDibImage& image) {
  std::string ignored;
  return ico_export(target, image, ignored);
}
