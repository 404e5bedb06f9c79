/*
 * Converts between a DIB image and PNG bytes held in memory, using libpng. To encode, the palette
 * is copied first and write_png then sends the rows out one at a time; to decode, read_png brings
 * the file to 8-bit indexes or RGB samples and the rows are then copied into the image. libpng
 * reports errors by jumping back to a setjmp, so the buffers belong to the outer functions, where
 * a jump cannot skip their destructors.
 */
#include <cstring>

#include "pictures/dib_codecs.h"
#include "pictures/png_io.h"

namespace {

// Needs line to hold three bytes per pixel of width and entries to hold the palette. On false,
// file may already have received part of the output.
bool write_png(const CDibImage& image, std::vector<png_color>& entries, std::vector<png_byte>& line,
               std::vector<std::uint8_t>& file) {
  const bool palette = image.color_kind() == 1;
  png_structp png = png_create_quiet_write();
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // The null test comes first so that setjmp is not run on a null png. Any later libpng error
  // returns here a second time with a nonzero value, and the structs are freed on this one path.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &file, png_write_callback, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
               palette ? image.bit_count() : 8, palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette has to be set before png_write_info, which writes the chunks that precede the
  // pixels.
  if (palette) png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
  png_write_info(png, info);
  for (int y = 0; y < image.height(); ++y) {
    const std::uint8_t* pixel = image.row(y);
    if (palette) {
      png_write_row(png, pixel);
      continue;
    }
    for (int x = 0; x < image.width(); ++x) {
      // The image stores blue, green, red and PNG wants red, green, blue, so the outer bytes trade
      // places: 10 20 30 is written as 30 20 10.
      line[static_cast<std::size_t>(x) * 3] = pixel[x * 3 + 2];
      line[static_cast<std::size_t>(x) * 3 + 1] = pixel[x * 3 + 1];
      line[static_cast<std::size_t>(x) * 3 + 2] = pixel[x * 3];
    }
    png_write_row(png, line.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Reads the image into `pixels` as 8-bit palette indexes or RGB samples; the palette goes into
// the image, which is created at the image's size.
bool read_png(std::span<const std::uint8_t> file, CDibImage& image, std::vector<png_byte>& pixels,
              std::vector<png_bytep>& rows) {
  png_memory_source source{file, 0};
  png_structp png = png_create_quiet_read();
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Both pointers are set before setjmp and left alone until they are destroyed, so they still
  // hold good after a jump.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, png_read_callback);
  png_read_info(png, info);
  const int color_type = png_get_color_type(png, info);
  const bool palette = color_type == PNG_COLOR_TYPE_PALETTE;
  png_set_strip_16(png);
  // Spreads indexes of fewer than 8 bits to one per byte, as the 8-bit image needs.
  png_set_packing(png);
  // Packing alone would keep the small values; this scales them, so a 1-bit white pixel becomes
  // 255 and not 1.
  if (color_type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (!palette) {
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
  }
  png_set_interlace_handling(png);
  // Updates info to describe the rows as the transforms above deliver them; the row size taken
  // below depends on it.
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // Comes before the pixel buffer is sized, so a refused image costs no allocation. No jump
  // happens here, so the structs are freed by hand.
  if (!image.create(static_cast<int>(width), static_cast<int>(height), palette ? 8 : 24)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  const std::size_t row_bytes = png_get_rowbytes(png, info);
  pixels.resize(row_bytes * height);
  rows.resize(height);
  // Gives each row a pointer into one block, so png_read_image can return to a row in the later
  // passes of an interlaced file.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * row_bytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  if (palette) {
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &entries, &count);
    for (int i = 0; i < count && i < 256; ++i) {
      image.set_palette_entry(i, {entries[i].blue, entries[i].green, entries[i].red, 0});
    }
    png_bytep alpha = nullptr;
    int alpha_count = 0;
    if (png_get_tRNS(png, info, &alpha, &alpha_count, nullptr) != 0) {
      for (int i = 0; i < alpha_count; ++i) {
        // Keeps the first fully transparent entry only: alphas 255, 128, 0, 0 give index 2, and
        // partial alpha is ignored.
        if (alpha[i] == 0) {
          image.transparent_index = i;
          break;
        }
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool dib_png_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error) {
  std::vector<png_color> entries(static_cast<std::size_t>(image.palette_size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const dib_rgb entry = image.palette_entry(static_cast<int>(i));
    entries[i] = {entry.red, entry.green, entry.blue};
  }
  // Palette rows are written straight from the image and leave this buffer unused.
  std::vector<png_byte> line(static_cast<std::size_t>(image.width()) * 3);
  if (write_png(image, entries, line, file)) return true;
  error = "Cannot write the PNG image";
  return false;
}

// On false the image may already have been created at the new size, since libpng can still fail
// after that. The pointers in rows lead into pixels, so pixels must not be resized before the copy
// ends.
bool dib_png_decode(std::span<const std::uint8_t> file, CDibImage& image) {
  std::vector<png_byte> pixels;
  std::vector<png_bytep> rows;
  if (!read_png(file, image, pixels, rows)) {
    image.set_last_error("Cannot read the PNG image");
    return false;
  }
  const bool palette = image.color_kind() == 1;
  for (int y = 0; y < image.height(); ++y) {
    std::uint8_t* target = image.row(y);
    const png_byte* in = rows[static_cast<std::size_t>(y)];
    if (palette) {
      std::memcpy(target, in, static_cast<std::size_t>(image.width()));
      continue;
    }
    for (int x = 0; x < image.width(); ++x) {
      target[x * 3] = in[x * 3 + 2];
      target[x * 3 + 1] = in[x * 3 + 1];
      target[x * 3 + 2] = in[x * 3];
    }
  }
  return true;
}
