/*
 * Writes a DIB block as a BMP file and reads one back. Encoding puts a 14-byte file header before
 * the image's block, which already holds the info header, palette and pixels in file layout.
 * Decoding moves one offset through file header, info header, palette and pixels, checks the
 * remaining length before it reads a part, and copies the rows into an image made by create.
 */
#include <cstring>

#include "pictures/raster/dib_bytes.h"
#include "pictures/raster/dib_codecs.h"

namespace {

constexpr std::size_t file_header_size = 14;
constexpr std::size_t os2_header_size = 12;

}  // namespace

bool dib_bmp_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string&) {
  const std::span<const std::uint8_t> block = image.block();
  file.reserve(file.size() + file_header_size + block.size());
  file.push_back('B');
  file.push_back('M');
  append_le32(file, static_cast<std::uint32_t>(block.size() + file_header_size));
  append_le32(file, 0);
  // Pixels start after both headers and the palette: with a 40-byte info header, a 256-colour
  // image gives 14 + 40 + 1024 = 1078.
  append_le32(file, static_cast<std::uint32_t>(file_header_size + dib_info_header_size + image.palette_size() * 4));
  file.insert(file.end(), block.begin(), block.end());
  return true;
}

bool dib_bmp_decode(std::span<const std::uint8_t> file, CDibImage& image) {
  std::size_t at = 0;
  std::size_t pixel_offset = 0;
  // Without the BM header the data is taken as a bare DIB; pixel_offset then stays 0 and the
  // pixels follow the palette directly.
  if (file.size() >= file_header_size && file[0] == 'B' && file[1] == 'M') {
    pixel_offset = load_le32(file.data() + 10);
    at = file_header_size;
  }
  if (file.size() < at + 4) return dib_fail(image, "Truncated BMP file");
  const std::uint32_t header_size = load_le32(file.data() + at);
  dib_info_header header;
  if (header_size == os2_header_size && file.size() >= at + os2_header_size) {
    header.width = load_le16(file.data() + at + 4);
    header.height = load_le16(file.data() + at + 6);
    header.planes = load_le16(file.data() + at + 8);
    header.bit_count = load_le16(file.data() + at + 10);
  } else if (header_size >= dib_info_header_size && file.size() - at >= header_size) {
    header = dib_load_header(file.data() + at);
  } else {
    return dib_fail(image, "Invalid BMP header");
  }
  // Longer headers are skipped whole, although just their leading fields were loaded.
  at += header_size;
  const int bits = header.bit_count;
  if (header.compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
    return dib_fail(image, "Unsupported BMP format");
  }
  // Rows are stored bottom-up unless the height is negative.
  const bool top_down = header.height < 0;
  // Negating in 64 bits keeps a height of -2147483648 from overflowing; the range check below then
  // rejects it.
  const std::int64_t height = top_down ? -static_cast<std::int64_t>(header.height) : header.height;
  if (header.width <= 0 || height <= 0 || height > 0x7FFFFFFF ||
      !image.create(header.width, static_cast<int>(height), bits)) {
    return dib_fail(image, "Invalid BMP size");
  }
  const std::size_t entry_size = header_size == os2_header_size ? 3 : 4;
  std::size_t entries = bits <= 8 ? 1u << bits : 0;
  // A smaller count shortens the stored palette; the remaining entries keep the zeros from create.
  if (bits <= 8 && header.colors_used != 0 && header.colors_used < entries) entries = header.colors_used;
  if (file.size() - at < entries * entry_size) return dib_fail(image, "Truncated BMP palette");
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint8_t* entry = file.data() + at + i * entry_size;
    image.set_palette_entry(static_cast<int>(i), {entry[0], entry[1], entry[2], 0});
  }
  at += entries * entry_size;
  if (pixel_offset != 0) at = pixel_offset;
  // Computed from the file's depth: a 32-bit source has 4 bytes a pixel, while create stores it at
  // 24 bits.
  const std::int64_t source_row = dib_row_size(header.width, bits);
  if (at > file.size() || static_cast<std::int64_t>(file.size() - at) < source_row * height) {
    return dib_fail(image, "Truncated BMP pixels");
  }
  for (int y = 0; y < image.height(); ++y) {
    const std::int64_t stored = top_down ? y : image.height() - 1 - y;
    const std::uint8_t* source = file.data() + at + stored * source_row;
    std::uint8_t* target = image.row(y);
    if (bits != 32) {
      std::memcpy(target, source, static_cast<std::size_t>(image.row_size()));
      continue;
    }
    // The fourth byte of a 32-bit pixel is dropped.
    for (int x = 0; x < image.width(); ++x) std::memcpy(target + x * 3, source + x * 4, 3);
  }
  return true;
}
