#pragma once

#include <cstdint>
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
