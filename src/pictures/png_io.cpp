/*
 * Connects libpng to memory buffers through callbacks and creates its structures with warnings
 * dropped and fatal errors turned into jumps.
 */
#include "pictures/png_io.h"

#include <cstring>


namespace {

void png_quiet_warning(png_structp, png_const_charp) {}

// libpng requires its error handler not to return; the 1 makes the caller's `setjmp` come back
// nonzero.
[[noreturn]] void png_jump_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

void png_read_callback(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<png_memory_source*>(png_get_io_ptr(png));
  // Comparing with what remains avoids the overflow that `at + count` could have.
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
  if (png != nullptr) png_set_user_limits(png, png_max_side, png_max_side);
  return png;
}

png_structp png_create_quiet_write() {
  return png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_jump_error, png_quiet_warning);
}
