/*
 * Decodes PNG files from memory into rows and encodes rows back into memory through libpng. Both
 * directions create their structures, set the jump point and then call the library in its required
 * order; any fatal error lands in the branch after setjmp, which frees the structures and returns
 * false. The callbacks find their buffer through the structure's io pointer.
 */
#include "pictures/raster/png_io.h"

#include <cstring>

#include "pictures/raster/dib_image.h"

namespace {

void png_quiet_warning(png_structp, png_const_charp) {}

// The library requires that an error handler does not return. The value 1 makes setjmp come back
// non-zero.
[[noreturn]] void png_jump_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

void png_read_callback(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<png_memory_source*>(png_get_io_ptr(png));
  // Written as a subtraction because at + count could wrap; `at` never passes the size, as it
  // moves only after this test.
  if (source->bytes.size() - source->at < count) png_error(png, "read past the end of the data");
  std::memcpy(out, source->bytes.data() + source->at, count);
  source->at += count;
}

void png_write_callback(png_structp png, png_bytep in, png_size_t count) {
  auto* target = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  target->insert(target->end(), in, in + count);
}

png_structp png_create_quiet_read() {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_jump_error, png_quiet_warning);
  // Images beyond these sides fail while the header is read, before any rows are allocated.
  if (png != nullptr) png_set_user_limits(png, png_max_side, png_max_side);
  return png;
}

png_structp png_create_quiet_write() {
  return png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_jump_error, png_quiet_warning);
}

// The row pointers point into `pixels`, so they are set after its resize, and a later resize would
// leave them dangling. With 12 bytes a row, row 2 starts at byte 24.
void decoded_png::allocate_rows() {
  pixels.resize(row_bytes * height);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * row_bytes;
}

bool png_read_rows(std::span<const std::uint8_t> file, void (*transform)(png_structp, png_infop), decoded_png& image) {
  png_memory_source source{file, 0};
  png_structp png = png_create_quiet_read();
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // The null test comes first because png_jmpbuf needs a valid structure. This branch serves both
  // failed creation and later errors.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, png_read_callback);
  // Chunks whose data the pixels do not need are passed over unread: the library would otherwise make
  // a buffer of each one's stated length, however short the file.
  static constexpr png_byte unread[] = "eXIf\0iCCP\0iTXt\0pCAL\0sCAL\0sPLT\0tEXt\0zTXt";
  // Each name takes 5 bytes, four letters and a zero, the last zero being the string's own: 40 / 5
  // = 8 names. The call must precede png_read_info to have an effect.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unread, sizeof(unread) / 5);
  png_read_info(png, info);
  transform(png, info);
  png_set_interlace_handling(png);
  // Applies the requested transformations to the header values, so the values read below describe
  // the rows as delivered: 8-bit RGB with alpha added has 4 bytes a pixel instead of 3.
  png_read_update_info(png, info);
  image.width = png_get_image_width(png, info);
  image.height = png_get_image_height(png, info);
  image.bit_depth = png_get_bit_depth(png, info);
  image.color_type = png_get_color_type(png, info);
  image.row_bytes = png_get_rowbytes(png, info);
  // Multiplied in 64 bits and tested before the memory for the rows is taken.
  if (static_cast<std::int64_t>(image.width) * image.height > dib_max_pixels) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  image.allocate_rows();
  png_read_image(png, image.rows.data());
  png_read_end(png, nullptr);
  png_colorp entries = nullptr;
  int count = 0;
  // Copied because the entries belong to `info`, which is destroyed below.
  if (png_get_PLTE(png, info, &entries, &count) != 0) image.palette.assign(entries, entries + count);
  png_bytep alpha = nullptr;
  int alpha_count = 0;
  if (png_get_tRNS(png, info, &alpha, &alpha_count, nullptr) != 0 && alpha != nullptr) {
    // Stops at the first zero: alphas 255, 128, 0, 0 give entry 2.
    for (int i = 0; i < alpha_count && image.transparent_entry < 0; ++i) {
      if (alpha[i] == 0) image.transparent_entry = i;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool png_write_rows(const decoded_png& image, std::optional<std::uint32_t> pixels_per_meter,
                    const png_color_16* transparent, std::vector<std::uint8_t>& out) {
  png_structp png = png_create_quiet_write();
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // After an error `out` may hold part of a file, so callers must discard it when this returns
  // false.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, png_write_callback, nullptr);
  png_set_IHDR(png, info, image.width, image.height, image.bit_depth, image.color_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!image.palette.empty()) {
    png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
  }
  if (pixels_per_meter) png_set_pHYs(png, info, *pixels_per_meter, *pixels_per_meter, PNG_RESOLUTION_METER);
  if (transparent != nullptr) png_set_tRNS(png, info, nullptr, 1, transparent);
  // Writes the chunks set so far, so the palette, resolution and transparency have to be set
  // before it.
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(image.rows.data()));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}
