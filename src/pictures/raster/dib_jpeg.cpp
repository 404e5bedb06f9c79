/*
 * Converts between CDibImage pixels and a JPEG stream in memory, one scanline at a time through
 * libjpeg. The two entry points own the line buffer and the error trap and pass them to compress()
 * and decompress(), which hold the set point and make the library calls. After a library error
 * these destroy the library object and return false, and the entry point hands on the trap's
 * message. Red and blue swap places in both directions, since the image stores blue first and the
 * library works with red first.
 */
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "pictures/raster/dib_codecs.h"

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// set point in the function that called the library. The functions below create every C++ object
// before that point, so the jump skips no destructor.

namespace {

// The manager must stay the first member: the library keeps only its address, which
// jpeg_error_exit() casts back to the whole trap.
struct jpeg_error_trap {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpeg_error_exit(j_common_ptr info) {
  auto* trap = reinterpret_cast<jpeg_error_trap*>(info->err);
  (*info->err->format_message)(info, trap->message);
  // The message is formatted before the jump, because the landing code destroys the library object
  // it is made from.
  std::longjmp(trap->jump, 1);
}

// Replaces the handler for warnings and trace messages, so damaged data that the library can work
// around neither prints nor ends a decode.
void jpeg_ignore_message(j_common_ptr, int) {}

void set_trap(jpeg_error_trap& trap) {
  // Fills in every handler of the manager, so the two replacements have to come after it.
  jpeg_std_error(&trap.manager);
  trap.manager.error_exit = jpeg_error_exit;
  trap.manager.emit_message = jpeg_ignore_message;
  trap.message[0] = '\0';
}

}  // namespace

namespace {

// The library's work of one encode; false, with the message in the trap, on a library error.
bool compress(const CDibImage& image, std::vector<JSAMPLE>& line, unsigned char*& buffer, unsigned long& size,
              jpeg_error_trap& trap) {
  jpeg_compress_struct info{};
  info.err = &trap.manager;
  // A library error lands here with a nonzero value. The structure starts zeroed, so destroying it
  // also works when jpeg_create_compress() itself failed.
  if (setjmp(trap.jump) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, which is therefore set first; the quality follows,
  // because this call would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, image.quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const bool true_color = image.color_kind() == 2;
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    const std::uint8_t* pixel = image.row(y);
    for (int x = 0; x < image.width(); ++x) {
      JSAMPLE* out = line.data() + static_cast<std::size_t>(x) * 3;
      if (true_color) {
        out[0] = pixel[x * 3 + 2];
        out[1] = pixel[x * 3 + 1];
        out[2] = pixel[x * 3];
        continue;
      }
      // A palette image has no colours in its rows, so each index is looked up and written out as
      // a full RGB pixel.
      const dib_rgb entry = image.palette_entry(image.pixel_index(x, y));
      out[0] = entry.red;
      out[1] = entry.green;
      out[2] = entry.blue;
    }
    JSAMPROW row = line.data();
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// The library's work of one decode; false, with the message in the trap, on a library error or
// a size the image refuses.
bool decompress(std::span<const std::uint8_t> file, CDibImage& image, std::vector<JSAMPLE>& line,
                jpeg_error_trap& trap) {
  jpeg_decompress_struct info{};
  info.err = &trap.manager;
  if (setjmp(trap.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
  // The stored colour space is known only after the header is read, and the output space must be
  // chosen before decompression starts.
  info.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // The range is tested before create(), so that the casts to int cannot turn a huge size
  // negative.
  if (info.image_width > 0x7FFFFFFF || info.image_height > 0x7FFFFFFF ||
      !image.create(static_cast<int>(info.image_width), static_cast<int>(info.image_height), grey ? 8 : 24)) {
    jpeg_destroy_decompress(&info);
    std::snprintf(trap.message, sizeof trap.message, "%s", "Invalid JPEG image size");
    return false;
  }
  if (grey) image.set_grey_ramp();
  jpeg_start_decompress(&info);
  // The output sizes are set by jpeg_start_decompress(). A width of 5 in RGB gives 15 bytes,
  // without the padding of an image row.
  line.resize(static_cast<std::size_t>(info.output_width) * static_cast<std::size_t>(info.output_components));
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW row = line.data();
    jpeg_read_scanlines(&info, &row, 1);
    std::uint8_t* target = image.row(y);
    for (int x = 0; x < image.width(); ++x) {
      if (grey) {
        target[x] = line[static_cast<std::size_t>(x)];
        continue;
      }
      target[x * 3] = line[static_cast<std::size_t>(x) * 3 + 2];
      target[x * 3 + 1] = line[static_cast<std::size_t>(x) * 3 + 1];
      target[x * 3 + 2] = line[static_cast<std::size_t>(x) * 3];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool dib_jpeg_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error) {
  std::vector<JSAMPLE> line(static_cast<std::size_t>(image.width()) * 3);
  jpeg_error_trap trap;
  set_trap(trap);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool done = compress(image, line, buffer, size, trap);
  if (done) file.insert(file.end(), buffer, buffer + size);
  // The library allocates this buffer with malloc, so it is released with free.
  std::free(buffer);
  if (!done) error = trap.message;
  return done;
}

bool dib_jpeg_decode(std::span<const std::uint8_t> file, CDibImage& image) {
  std::vector<JSAMPLE> line;
  jpeg_error_trap trap;
  set_trap(trap);
  if (decompress(file, image, line, trap)) return true;
  image.set_last_error(trap.message);
  return false;
}
