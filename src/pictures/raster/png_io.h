#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <png.h>

// In-memory reading and writing for libpng, and its error handling: libpng reports fatal errors
// by a jump back to the set point of its structure (png_jmpbuf), so callers create every C++
// object before setjmp and the jump skips no destructor.

struct png_memory_source {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

// Reads from a png_memory_source set as the read structure's io pointer; a short source is an error.
void png_read_callback(png_structp png, png_bytep out, png_size_t count);
// Appends to a std::vector<std::uint8_t> set as the write structure's io pointer.
void png_write_callback(png_structp png, png_bytep in, png_size_t count);

// Read and write structures that report errors by the jump and keep warnings quiet.
png_structp png_create_quiet_read();
png_structp png_create_quiet_write();

// Read structures refuse images wider or taller than this.
inline constexpr std::uint32_t png_max_side = 1 << 16;

// A decoded image: its header values, its rows in one block and, for palette images, the palette
// and the first palette entry that tRNS makes fully transparent.
struct decoded_png {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int color_type = 0;
  std::size_t row_bytes = 0;
  std::vector<png_byte> pixels;
  std::vector<png_bytep> rows;
  std::vector<png_color> palette;
  int transparent_entry = -1;

  // Sizes the rows for the header values.
  void allocate_rows();
};

// Reads `file` into `image`; `transform` asks the library for its transformations once the
// header is read. False for a file the library does not read or an image above dib_max_pixels.
bool png_read_rows(std::span<const std::uint8_t> file, void (*transform)(png_structp, png_infop), decoded_png& image);

// Writes `image` (with its palette for palette images), with a pHYs chunk when
// `pixels_per_meter` is given and a tRNS chunk when `transparent` is given.
bool png_write_rows(const decoded_png& image, std::optional<std::uint32_t> pixels_per_meter,
                    const png_color_16* transparent, std::vector<std::uint8_t>& out);
