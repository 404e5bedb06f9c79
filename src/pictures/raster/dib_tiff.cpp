/*
 * Reads and writes TIFF through libtiff, with callbacks that make a tiff_memory look like a file.
 * Encoding writes one page into a separate buffer and appends it to the caller's only when
 * complete. Decoding selects the page in frame_index, checks its size, and then either copies
 * palette rows directly or lets the library convert the page to RGBA. The tiff_memory has to
 * outlive the TIFF handle, as the library keeps its address and may use it until the close.
 */
#include <algorithm>
#include <cstring>

#include <tiffio.h>

#include "pictures/raster/dib_codecs.h"

namespace {

// A TIFF file in memory: read from `in`, or written into `out`.
struct tiff_memory {
  // Used only while `out` is null; the pointer alone decides which of the two buffers size() and
  // data() refer to.
  std::span<const std::uint8_t> in;
  std::vector<std::uint8_t>* out = nullptr;
  // The file position shared by the read, write and seek callbacks. A seek may leave it past the
  // end.
  toff_t at = 0;

  std::size_t size() const { return out != nullptr ? out->size() : in.size(); }
  const std::uint8_t* data() const { return out != nullptr ? out->data() : in.data(); }
};

tsize_t tiff_read(thandle_t handle, tdata_t buffer, tsize_t count) {
  auto* memory = static_cast<tiff_memory*>(handle);
  // A position at or past the end reads nothing; this test also keeps the subtraction below from
  // wrapping.
  if (count < 0 || memory->at >= memory->size()) return 0;
  const auto length = std::min<std::size_t>(static_cast<std::size_t>(count), memory->size() - memory->at);
  std::memcpy(buffer, memory->data() + memory->at, length);
  memory->at += length;
  return static_cast<tsize_t>(length);
}

tsize_t tiff_write(thandle_t handle, tdata_t buffer, tsize_t count) {
  auto* memory = static_cast<tiff_memory*>(handle);
  if (memory->out == nullptr || count < 0) return -1;
  const auto length = static_cast<std::size_t>(count);
  // Grows the buffer only when the write passes its end, filling any gap left by a seek with
  // zeros. Writes inside it overwrite, which the library needs when it goes back to fill in the
  // directory offset in the file header.
  if (memory->out->size() < memory->at + length) memory->out->resize(memory->at + length);
  std::memcpy(memory->out->data() + memory->at, buffer, length);
  memory->at += length;
  return count;
}

toff_t tiff_seek(thandle_t handle, toff_t offset, int whence) {
  auto* memory = static_cast<tiff_memory*>(handle);
  toff_t base = 0;
  if (whence == SEEK_CUR) base = memory->at;
  if (whence == SEEK_END) base = memory->size();
  // The offset type is unsigned, so a backward seek arrives as a huge value and the sum wraps
  // round to the right position.
  memory->at = base + offset;
  return memory->at;
}

// There is nothing to close, since the buffers belong to the callers.
int tiff_close(thandle_t) { return 0; }

toff_t tiff_size(thandle_t handle) { return static_cast<tiff_memory*>(handle)->size(); }

// Zero means the file cannot be mapped, so the library goes through tiff_read() instead.
int tiff_map(thandle_t, tdata_t*, toff_t*) { return 0; }

void tiff_unmap(thandle_t, tdata_t, toff_t) {}

// A nonzero result marks the message as handled, which keeps the library from passing it on to its
// global handlers.
int tiff_quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Single allocations of the library above this are refused.
constexpr tmsize_t tiff_max_allocation = 256 << 20;

TIFF* tiff_open(tiff_memory& memory, const char* mode) {
  // Limit and handlers go in through the options, so they hold for this handle alone and are
  // already active while the file header is read.
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, tiff_max_allocation);
  TIFFOpenOptionsSetErrorHandlerExtR(options, tiff_quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, tiff_quiet, nullptr);
  TIFF* tiff = TIFFClientOpenExt("memory", mode, &memory, tiff_read, tiff_write, tiff_seek, tiff_close, tiff_size,
                                 tiff_map, tiff_unmap, options);
  // The library has taken over the settings by now, so the options can go whether or not the open
  // succeeded.
  TIFFOpenOptionsFree(options);
  return tiff;
}

struct tiff_closer {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// 1-bit images get fax coding, which works on two-level pixels only; 8 and 24-bit images get
// PackBits, which packs runs of bytes; 4-bit images stay uncompressed.
std::uint16_t compression_of(int bits) {
  if (bits == 1) return COMPRESSION_CCITTFAX4;
  if (bits >= 8) return COMPRESSION_PACKBITS;
  return COMPRESSION_NONE;
}

bool read_palette_image(TIFF* tiff, std::uint32_t width, std::uint32_t height, int bits, CDibImage& image) {
  std::uint16_t* red = nullptr;
  std::uint16_t* green = nullptr;
  std::uint16_t* blue = nullptr;
  // The three arrays belong to the library and stay valid with the open directory, so they are not
  // freed here.
  if (TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) == 0) {
    return dib_fail(image, "Unable to allocate TIFF palette");
  }
  if (!image.create(static_cast<int>(width), static_cast<int>(height), bits)) {
    return dib_fail(image, "No space for raster buffer");
  }
  for (int i = 0; i < image.palette_size(); ++i) {
    // TIFF palette values have 16 bits; the high byte is kept, so 0xFFFF becomes 0xFF.
    image.set_palette_entry(i, {static_cast<std::uint8_t>(blue[i] >> 8), static_cast<std::uint8_t>(green[i] >> 8),
                                static_cast<std::uint8_t>(red[i] >> 8), 0});
  }
  std::vector<std::uint8_t> line(static_cast<std::size_t>(std::max<tmsize_t>(TIFFScanlineSize(tiff), 0)));
  // The two sizes differ by the padding: 10 pixels at 1 bit are 2 bytes in the file and 4 in the
  // image. The smaller one stays within both buffers.
  const auto copy = std::min<std::size_t>(line.size(), static_cast<std::size_t>(image.row_size()));
  for (std::uint32_t y = 0; y < height; ++y) {
    // Rows are read strictly from the top, since compressed strips cannot in general be entered at
    // any row.
    if (TIFFReadScanline(tiff, line.data(), y, 0) < 0) return dib_fail(image, "Corrupted TIFF file!");
    std::memcpy(image.row(static_cast<int>(y)), line.data(), copy);
  }
  return true;
}

bool read_rgba_image(TIFF* tiff, std::uint32_t width, std::uint32_t height, CDibImage& image) {
  if (!image.create(static_cast<int>(width), static_cast<int>(height), 24)) {
    return dib_fail(image, "No space for raster buffer");
  }
  // Needs 4 bytes per pixel besides the image itself; the caller's pixel limit caps this at 256
  // MB.
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
  // The orientation argument makes the first raster row the top one, whatever the file uses. The
  // final 0 asks the library to carry on after a read error, so a partly damaged page may still
  // load.
  if (TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0) == 0) {
    return dib_fail(image, "Corrupted TIFF file!");
  }
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint8_t* target = image.row(static_cast<int>(y));
    const std::uint32_t* in = raster.data() + static_cast<std::size_t>(y) * width;
    for (std::uint32_t x = 0; x < width; ++x) {
      // The library packs each pixel into one number, and its macros pick out the components;
      // alpha is ignored.
      target[x * 3] = static_cast<std::uint8_t>(TIFFGetB(in[x]));
      target[x * 3 + 1] = static_cast<std::uint8_t>(TIFFGetG(in[x]));
      target[x * 3 + 2] = static_cast<std::uint8_t>(TIFFGetR(in[x]));
    }
  }
  return true;
}

}  // namespace

bool dib_tiff_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error) {
  std::vector<std::uint8_t> written;
  tiff_memory memory{{}, &written, 0};
  // Declared after the buffer and the tiff_memory, so it is destroyed first and the close still
  // finds both alive.
  const std::unique_ptr<TIFF, tiff_closer> tiff(tiff_open(memory, "w"));
  if (!tiff) {
    error = "Cannot write the TIFF image";
    return false;
  }
  TIFF* out = tiff.get();
  const bool palette = image.color_kind() == 1;
  const int bits = image.bit_count();
  TIFFSetField(out, TIFFTAG_SUBFILETYPE, 0);
  TIFFSetField(out, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width()));
  TIFFSetField(out, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height()));
  // The bits are per sample, so a 24-bit image is stored as 3 samples of 8 bits.
  TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, palette ? bits : 8);
  TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, palette ? 1 : 3);
  TIFFSetField(out, TIFFTAG_PHOTOMETRIC, palette ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
  TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(out, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, 1);
  TIFFSetField(out, TIFFTAG_XRESOLUTION, 72.0);
  TIFFSetField(out, TIFFTAG_YRESOLUTION, 72.0);
  TIFFSetField(out, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  TIFFSetField(out, TIFFTAG_COMPRESSION, compression_of(bits));
  // Holds all red values, then all green, then all blue: 768 values at 8 bits, with green starting
  // at 256 and blue at 512.
  std::vector<std::uint16_t> map(palette ? 3u << bits : 0);
  if (palette) {
    const std::size_t entries = 1u << bits;
    for (std::size_t i = 0; i < entries; ++i) {
      const dib_rgb entry = image.palette_entry(static_cast<int>(i));
      // Multiplying by 257 repeats the byte in both halves, so 255 becomes 65535 and the decoder's
      // shift by 8 gives the same byte back.
      map[i] = static_cast<std::uint16_t>(entry.red * 257);
      map[entries + i] = static_cast<std::uint16_t>(entry.green * 257);
      map[2 * entries + i] = static_cast<std::uint16_t>(entry.blue * 257);
    }
    TIFFSetField(out, TIFFTAG_COLORMAP, map.data(), map.data() + entries, map.data() + 2 * entries);
  }
  std::vector<std::uint8_t> line(static_cast<std::size_t>(image.row_size()));
  for (int y = 0; y < image.height(); ++y) {
    // The swap to red first is done in a copy, because the image is const and keeps blue first.
    std::memcpy(line.data(), image.row(y), line.size());
    for (int x = 0; !palette && x < image.width(); ++x) std::swap(line[x * 3], line[x * 3 + 2]);
    if (TIFFWriteScanline(out, line.data(), static_cast<std::uint32_t>(y), 0) < 0) {
      error = "Cannot write the TIFF image";
      return false;
    }
  }
  // Writes out the pending data and the directory, without which the pixel strips could not be
  // found; only then is the buffer complete.
  if (TIFFWriteDirectory(out) == 0) {
    error = "Cannot write the TIFF image";
    return false;
  }
  file.insert(file.end(), written.begin(), written.end());
  return true;
}

bool dib_tiff_decode(std::span<const std::uint8_t> file, CDibImage& image) {
  tiff_memory memory{file, nullptr, 0};
  const std::unique_ptr<TIFF, tiff_closer> tiff(tiff_open(memory, "r"));
  if (!tiff) return dib_fail(image, "Error encountered while opening TIFF file");
  TIFF* in = tiff.get();
  // Set before the page is selected, so the caller learns the number of pages even when
  // frame_index is out of range.
  image.frame_count = TIFFNumberOfDirectories(in);
  // Negative numbers are caught first, since the cast to the unsigned directory type would turn
  // them into large ones.
  if (image.frame_index < 0 || TIFFSetDirectory(in, static_cast<tdir_t>(image.frame_index)) == 0) {
    return dib_fail(image, "Error: page not present in TIFF file");
  }
  std::uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(in, TIFFTAG_COMPRESSION, &compression);
  if (compression == COMPRESSION_LZW) {
    return dib_fail(image, "LZW compression is no longer supported due to Unisys patent enforcement");
  }
  // The starting values stand in for missing tags: no width or height fails the size check, and no
  // photometric tag leads to the RGBA path.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint16_t bits = 1;
  std::uint16_t samples = 1;
  std::uint16_t photometric = 0;
  TIFFGetField(in, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(in, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(in, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(in, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetField(in, TIFFTAG_PHOTOMETRIC, &photometric);
  // The product is taken in 64 bits and cannot overflow after the range tests. 8192 x 8192 is
  // exactly the limit and passes; one more row is refused.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
      static_cast<std::int64_t>(width) * height > dib_max_pixels) {
    return dib_fail(image, "No space for raster buffer");
  }
  // Only these depths have a matching image format, and tiled files have no scanlines to read.
  // Everything else, such as 2-bit palettes, becomes 24-bit colour.
  if (photometric == PHOTOMETRIC_PALETTE && samples == 1 && (bits == 1 || bits == 4 || bits == 8) &&
      TIFFIsTiled(in) == 0) {
    return read_palette_image(in, width, height, bits, image);
  }
  return read_rgba_image(in, width, height, image);
}
