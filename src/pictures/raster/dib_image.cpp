/*
 * Keeps an image as one contiguous block of info header, palette and bottom-up rows, with header_
 * and row_size_ describing it. create lays the block out; the palette, row and pixel methods work
 * at offsets computed from those members. Loading and saving look up a codec by type and go
 * through memory, and failures leave their reason in last_error_.
 */
#include "pictures/raster/dib_image.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "pictures/raster/dib_bytes.h"
#include "pictures/raster/dib_codecs.h"
#include "pictures/raster/dib_quantize.h"
#include "platform/cairo_canvas.h"
#include "platform/output_file.h"

namespace {

// Rounds a requested depth up to one that create stores: 2 becomes 4 and 5 becomes 8, while
// anything above 8, 32 included, becomes 24.
int raised_bit_count(int bit_count) {
  if (bit_count <= 1) return 1;
  if (bit_count <= 4) return 4;
  if (bit_count <= 8) return 8;
  return 24;
}

// Packs red in the low byte, so pure red is 0x0000FF and pure blue 0xFF0000.
std::uint32_t colorref(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<std::uint32_t>(blue) << 16 | static_cast<std::uint32_t>(green) << 8 | red;
}

}  // namespace

// Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, which round up to 4
// words or 16 bytes.
std::int64_t dib_row_size(std::int64_t width, int bit_count) { return (width * bit_count + 31) / 32 * 4; }

// Writes field by field at fixed offsets, 40 bytes in all, so the result does not depend on struct
// padding or host byte order.
void dib_store_header(const dib_info_header& header, std::uint8_t* out) {
  store_le32(out, header.size);
  store_le32(out + 4, static_cast<std::uint32_t>(header.width));
  store_le32(out + 8, static_cast<std::uint32_t>(header.height));
  store_le16(out + 12, header.planes);
  store_le16(out + 14, header.bit_count);
  store_le32(out + 16, header.compression);
  store_le32(out + 20, header.size_image);
  store_le32(out + 24, static_cast<std::uint32_t>(header.x_pels_per_meter));
  store_le32(out + 28, static_cast<std::uint32_t>(header.y_pels_per_meter));
  store_le32(out + 32, header.colors_used);
  store_le32(out + 36, header.colors_important);
}

// Reads 40 bytes from `in` without a length check; the caller must have made sure of them. Values
// are passed on unvalidated.
dib_info_header dib_load_header(const std::uint8_t* in) {
  dib_info_header header;
  header.size = load_le32(in);
  header.width = static_cast<std::int32_t>(load_le32(in + 4));
  header.height = static_cast<std::int32_t>(load_le32(in + 8));
  header.planes = load_le16(in + 12);
  header.bit_count = load_le16(in + 14);
  header.compression = load_le32(in + 16);
  header.size_image = load_le32(in + 20);
  header.x_pels_per_meter = static_cast<std::int32_t>(load_le32(in + 24));
  header.y_pels_per_meter = static_cast<std::int32_t>(load_le32(in + 28));
  header.colors_used = load_le32(in + 32);
  header.colors_important = load_le32(in + 36);
  return header;
}

// Copies the canvas at 24 bits first and reduces it afterwards if a palette depth is asked for. A
// bit_count of 0 or less, or above 8, keeps 24 bits; a canvas of invalid size leaves the image
// empty.
CDibImage::CDibImage(const platform::cairo_canvas& bitmap, int bit_count) {
  if (!create(bitmap.width(), bitmap.height(), 24)) return;
  // The canvas's pixels are native-endian 32-bit words 0xXXRRGGBB, read in one pass.
  const unsigned char* const pixels = bitmap.pixels();
  for (int y = 0; y < height(); ++y) {
    const unsigned char* source = pixels + static_cast<std::ptrdiff_t>(y) * bitmap.stride();
    std::uint8_t* pixel = row(y);
    for (int x = 0; x < width(); ++x, pixel += 3, source += 4) {
      std::uint32_t value = 0;
      std::memcpy(&value, source, 4);
      // The low byte of the word is blue, which matches the blue, green, red order of a DIB row.
      pixel[0] = static_cast<std::uint8_t>(value);
      pixel[1] = static_cast<std::uint8_t>(value >> 8);
      pixel[2] = static_cast<std::uint8_t>(value >> 16);
    }
  }
  if (bit_count > 0 && bit_count <= 8) *this = dib_quantize(*this, raised_bit_count(bit_count));
}

// Drops the old block before checking, so a failure leaves the image empty. On success palette and
// pixels are zero; the transparent index and frame fields are not touched.
bool CDibImage::create(int width, int height, int bit_count) {
  release();
  const int bits = raised_bit_count(bit_count);
  // The product is taken in 64 bits, so large sizes are compared without overflow.
  if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > dib_max_pixels) {
    last_error_ = "Invalid image size";
    return false;
  }
  const std::int64_t row_bytes = dib_row_size(width, bits);
  const int entries = bits <= 8 ? 1 << bits : 0;
  header_ = dib_info_header{};
  header_.width = width;
  header_.height = height;
  header_.planes = 1;
  header_.bit_count = static_cast<std::uint16_t>(bits);
  header_.size_image = static_cast<std::uint32_t>(row_bytes * height);
  header_.colors_used = static_cast<std::uint32_t>(entries);
  row_size_ = static_cast<int>(row_bytes);
  // At 8 bits, 10 x 4 pixels need rows of 12 bytes: with a 40-byte header the block is 40 + 1024 +
  // 48 = 1112 bytes.
  block_.assign(dib_info_header_size + static_cast<std::size_t>(entries) * 4 + header_.size_image, 0);
  dib_store_header(header_, block_.data());
  return true;
}

void CDibImage::release() {
  block_.clear();
  block_.shrink_to_fit();
  header_ = dib_info_header{};
  row_size_ = 0;
}

// Row 0 is the top of the picture and lies last in the block. y is not checked and must be within
// the height; the pointer ends with the next create, release or load.
std::uint8_t* CDibImage::row(int y) {
  return block_.data() + dib_info_header_size + static_cast<std::size_t>(palette_size()) * 4 +
         static_cast<std::size_t>(height() - 1 - y) * static_cast<std::size_t>(row_size_);
}

const std::uint8_t* CDibImage::row(int y) const { return const_cast<CDibImage*>(this)->row(y); }

dib_rgb CDibImage::palette_entry(int index) const {
  // An index outside the palette reads as black, and set_palette_entry ignores one.
  if (index < 0 || index >= palette_size()) return {};
  const std::uint8_t* entry = block_.data() + dib_info_header_size + static_cast<std::size_t>(index) * 4;
  return {entry[0], entry[1], entry[2], entry[3]};
}

void CDibImage::set_palette_entry(int index, dib_rgb rgb) {
  if (index < 0 || index >= palette_size()) return;
  std::uint8_t* entry = block_.data() + dib_info_header_size + static_cast<std::size_t>(index) * 4;
  entry[0] = rgb.blue;
  entry[1] = rgb.green;
  entry[2] = rgb.red;
  entry[3] = rgb.reserved;
}

void CDibImage::set_grey_ramp() {
  const int count = palette_size();
  for (int i = 0; i < count; ++i) {
    // 16 entries give 0, 16, 32 up to 240; the quotient stays below 256 and fits the byte.
    const auto level = static_cast<std::uint8_t>(i * 256 / count);
    set_palette_entry(i, {level, level, level, 0});
  }
}

// Takes red, green, blue triples and swaps them to the block's order. Surplus triples and an
// incomplete last one are ignored; a short list leaves the later entries unchanged.
void CDibImage::set_palette_rgb(std::span<const std::uint8_t> triples) {
  const int count = std::min(palette_size(), static_cast<int>(triples.size() / 3));
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* rgb = triples.data() + static_cast<std::size_t>(i) * 3;
    set_palette_entry(i, {rgb[2], rgb[1], rgb[0], 0});
  }
}

void CDibImage::set_palette(std::span<const std::uint8_t> red, std::span<const std::uint8_t> green,
                            std::span<const std::uint8_t> blue) {
  // Red alone means a grey palette. Otherwise the shortest of the three lists sets the count, so a
  // single empty one changes nothing.
  const bool grey = green.empty() && blue.empty();
  std::size_t count = std::min(red.size(), static_cast<std::size_t>(palette_size()));
  if (!grey) count = std::min({count, green.size(), blue.size()});
  for (std::size_t i = 0; i < count; ++i) {
    set_palette_entry(static_cast<int>(i),
                      grey ? dib_rgb{red[i], red[i], red[i], 0} : dib_rgb{blue[i], green[i], red[i], 0});
  }
}

void CDibImage::set_palette_entries(std::span<const dib_rgb> entries) {
  const std::size_t count = std::min(entries.size(), static_cast<std::size_t>(palette_size()));
  for (std::size_t i = 0; i < count; ++i) set_palette_entry(static_cast<int>(i), entries[i]);
}

// Outside the image, or without palette pixels, this answers the transparent index, or 0 if there
// is none.
int CDibImage::pixel_index(int x, int y) const {
  if (color_kind() != 1 || x < 0 || y < 0 || x >= width() || y >= height()) {
    return transparent_index >= 0 ? transparent_index : 0;
  }
  const std::uint8_t* line = row(y);
  switch (bit_count()) {
    case 1:
      // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
      return line[x / 8] >> (7 - x % 8) & 1;
    case 4:
      // An even x is in the high half of the byte, an odd one in the low half.
      return x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 0x0F;
    default:
      return line[x];
  }
}

std::uint32_t CDibImage::pixel_color(int x, int y) const {
  if (empty() || x < 0 || y < 0 || x >= width() || y >= height()) {
    // Outside positions take the transparent colour, or black without one; draw calls with -1, -1
    // to learn that colour.
    if (transparent_index < 0) return 0;
    const dib_rgb entry = palette_entry(transparent_index);
    return colorref(entry.red, entry.green, entry.blue);
  }
  if (color_kind() == 1) {
    const dib_rgb entry = palette_entry(pixel_index(x, y));
    return colorref(entry.red, entry.green, entry.blue);
  }
  const std::uint8_t* pixel = row(y) + static_cast<std::size_t>(x) * (bit_count() / 8);
  return colorref(pixel[2], pixel[1], pixel[0]);
}

bool CDibImage::save(std::vector<std::uint8_t>& file, dib_type type) {
  const dib_codec* codec = find_dib_codec(type);
  if (codec == nullptr || empty()) {
    last_error_ = codec == nullptr ? "Unknown image type" : "No image to save";
    return false;
  }
  std::string error;
  if (!codec->encode(*this, file, error)) {
    last_error_ = std::move(error);
    return false;
  }
  // The type is recorded once encoding has succeeded, so a failed save keeps the earlier one.
  file_type_ = type;
  return true;
}

bool CDibImage::load(std::span<const std::uint8_t> file, dib_type type) {
  const dib_codec* codec = find_dib_codec(type);
  if (codec == nullptr) {
    last_error_ = "Unknown image type";
    return false;
  }
  // Decoding goes into a separate image, so a failed load changes last_error_ alone and keeps the
  // current picture. The frame index must be passed on first, since decoders of multi-frame
  // formats choose by it.
  CDibImage loaded;
  loaded.frame_index = frame_index;
  if (!codec->decode(file, loaded)) {
    last_error_ = loaded.last_error_.empty() ? "Cannot read the image" : loaded.last_error_;
    return false;
  }
  header_ = loaded.header_;
  block_ = std::move(loaded.block_);
  row_size_ = loaded.row_size_;
  transparent_index = loaded.transparent_index;
  frame_count = loaded.frame_count;
  frame_delay = loaded.frame_delay;
  file_type_ = type;
  return true;
}

// Encodes fully in memory first, so an image that cannot be encoded never gets as far as writing
// the path.
bool CDibImage::save(const std::filesystem::path& path, dib_type type) {
  std::vector<std::uint8_t> file;
  if (!save(file, type)) return false;
  std::string error;
  if (platform::write_output_file(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()),
                                  error)) {
    return true;
  }
  last_error_ = error;
  return false;
}

bool CDibImage::load(const std::filesystem::path& path, dib_type type) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    last_error_ = "Cannot open the file for reading";
    return false;
  }
  std::vector<std::uint8_t> file;
  std::uint8_t buffer[8192];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) file.insert(file.end(), buffer, buffer + got);
  // fread returns 0 both at the end and on an error, so the stream is asked which it was before it
  // is closed.
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    last_error_ = "Cannot read the file";
    return false;
  }
  return load(std::span<const std::uint8_t>(file), type);
}
