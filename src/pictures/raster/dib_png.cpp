/*
 * Converts between CDibImage and the decoded_png row structure, leaving the PNG stream itself to
 * png_write_rows() and png_read_rows(). Palette images keep their indexes and palette, while
 * true-colour rows are copied pixel by pixel to swap blue and red. Decoding passes
 * to_palette_or_rgb() to the reader, so that only 8-bit indexes or 8-bit RGB have to be handled
 * afterwards.
 */
#include <cstring>

#include "pictures/raster/dib_codecs.h"
#include "pictures/raster/png_io.h"

namespace {

// Palette images keep their palette and indexes; every other image becomes 8-bit RGB.
void to_palette_or_rgb(png_structp png, png_infop info) {
  const int color_type = png_get_color_type(png, info);
  png_set_strip_16(png);
  // Spreads 1, 2 and 4-bit pixels to one byte each, which is why a decoded palette image is
  // created with 8 bits whatever the file's depth.
  png_set_packing(png);
  if (color_type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (color_type != PNG_COLOR_TYPE_PALETTE) {
    png_set_gray_to_rgb(png);
    // Alpha is dropped, not blended, so a transparent pixel shows the colour stored under it.
    png_set_strip_alpha(png);
  }
}

}  // namespace

bool dib_png_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error) {
  const bool palette = image.color_kind() == 1;
  decoded_png out;
  out.width = static_cast<png_uint_32>(image.width());
  out.height = static_cast<png_uint_32>(image.height());
  out.bit_depth = palette ? image.bit_count() : 8;
  out.color_type = palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB;
  // Palette rows are taken with their padding: 5 pixels at 8 bits make 8 bytes. RGB rows are
  // packed, so 5 pixels make 15.
  out.row_bytes = palette ? static_cast<std::size_t>(image.row_size()) : static_cast<std::size_t>(image.width()) * 3;
  out.allocate_rows();
  for (int i = 0; i < image.palette_size(); ++i) {
    const dib_rgb entry = image.palette_entry(i);
    out.palette.push_back({entry.red, entry.green, entry.blue});
  }
  for (int y = 0; y < image.height(); ++y) {
    const std::uint8_t* pixel = image.row(y);
    png_bytep row = out.rows[static_cast<std::size_t>(y)];
    if (palette) {
      // Both formats put the leftmost pixel in the highest bits of a byte, so packed indexes need
      // no conversion.
      std::memcpy(row, pixel, out.row_bytes);
      continue;
    }
    for (int x = 0; x < image.width(); ++x) {
      row[x * 3] = pixel[x * 3 + 2];
      row[x * 3 + 1] = pixel[x * 3 + 1];
      row[x * 3 + 2] = pixel[x * 3];
    }
  }
  if (png_write_rows(out, std::nullopt, nullptr, file)) return true;
  error = "Cannot write the PNG image";
  return false;
}

bool dib_png_decode(std::span<const std::uint8_t> file, CDibImage& image) {
  decoded_png in;
  const bool read = png_read_rows(file, to_palette_or_rgb, in);
  const bool palette = in.color_type == PNG_COLOR_TYPE_PALETTE;
  // The order matters: create() runs only after a good read with 8-bit samples, so a bad file
  // allocates no pixels here.
  if (!read || in.bit_depth != 8 ||
      !image.create(static_cast<int>(in.width), static_cast<int>(in.height), palette ? 8 : 24)) {
    image.set_last_error("Cannot read the PNG image");
    return false;
  }
  for (std::size_t i = 0; i < in.palette.size() && i < 256; ++i) {
    image.set_palette_entry(static_cast<int>(i), {in.palette[i].blue, in.palette[i].green, in.palette[i].red, 0});
  }
  image.transparent_index = in.transparent_entry;
  for (int y = 0; y < image.height(); ++y) {
    std::uint8_t* target = image.row(y);
    const png_byte* row = in.rows[static_cast<std::size_t>(y)];
    if (palette) {
      // Copies width bytes, not the row size, because the source row has no padding to 4 bytes.
      std::memcpy(target, row, static_cast<std::size_t>(image.width()));
      continue;
    }
    for (int x = 0; x < image.width(); ++x) {
      target[x * 3] = row[x * 3 + 2];
      target[x * 3 + 1] = row[x * 3 + 1];
      target[x * 3 + 2] = row[x * 3];
    }
  }
  return true;
}
