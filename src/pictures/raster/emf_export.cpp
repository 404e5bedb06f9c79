/*
 * Builds an enhanced metafile in memory as four records in a row: header, stretched bitmap,
 * comment with the equation data, end. All sizes are worked out before the first byte is written,
 * since the header states the total length and each record its own, and nothing is patched
 * afterwards. The appended fields must therefore add up to exactly these sizes: a field added to a
 * record needs its size constant changed too.
 */
#include "pictures/raster/emf_export.h"

#include <cstdint>
#include <span>
#include <vector>

#include "pictures/raster/dib_bytes.h"
#include "pictures/raster/emf_records.h"

namespace {

constexpr std::uint32_t emf_version = 0x10000;
constexpr std::uint32_t header_size = 108;
constexpr std::uint32_t stretchdibits_fixed_size = 80;
constexpr std::uint32_t eof_size = 20;
constexpr std::uint32_t dib_rgb_colors = 0;
constexpr std::uint32_t srccopy = 0x00CC0020;

// The reference device: a 96 dpi screen of 1024 x 768 pixels.
constexpr std::int32_t reference_dpi = 96;
constexpr std::int32_t device_width = 1024;
constexpr std::int32_t device_height = 768;
constexpr std::int32_t hundredths_of_mm_per_inch = 2540;

// Rounds up to a multiple of 4, as metafile records must be: 13 gives 16, and 16 stays 16.
std::uint32_t padded4(std::size_t size) { return static_cast<std::uint32_t>((size + 3) / 4 * 4); }

void append_rect(std::vector<std::uint8_t>& out, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom) {
  for (const std::int32_t v : {left, top, right, bottom}) append_le32(out, static_cast<std::uint32_t>(v));
}

}  // namespace

std::optional<std::string> emf_picture(const CDibImage& image, std::string_view packed) {
  // The limit on the packed data keeps the comment's sizes, with fixed fields and padding added,
  // within 32 bits.
  if (image.empty() || packed.size() > UINT32_MAX / 2) return std::nullopt;
  const std::int32_t w = image.width();
  const std::int32_t h = image.height();
  const std::span<const std::uint8_t> block = image.block();
  // The block is the info header, a palette of 4 bytes per entry and then the bits, so the bits
  // are what remains after the first two.
  const std::size_t info_size = dib_info_header_size + static_cast<std::size_t>(image.palette_size()) * 4;
  const std::size_t bits_size = block.size() - info_size;
  const std::uint32_t bitmap_size = stretchdibits_fixed_size + padded4(block.size());
  const std::size_t comment_data = emf_comment_signature.size() + 4 + packed.size();
  // The 12 bytes are the record's type, size and data length. With 10 packed bytes the data is 9 +
  // 4 + 10 = 23, padded to 24, and the record 36.
  const std::uint32_t comment_size = 12 + padded4(comment_data);
  const std::uint32_t total = header_size + bitmap_size + comment_size + eof_size;

  std::vector<std::uint8_t> out;
  out.reserve(total);
  // Header.
  append_le32(out, emr_header);
  append_le32(out, header_size);
  // Bounds include their right and bottom edges, hence the last pixel and not the size.
  append_rect(out, 0, 0, w - 1, h - 1);
  // The frame is in hundredths of a millimetre: 97 pixels give 96 * 2540 / 96 = 2540, one inch.
  append_rect(out, 0, 0, (w - 1) * hundredths_of_mm_per_inch / reference_dpi,
              (h - 1) * hundredths_of_mm_per_inch / reference_dpi);
  append_le32(out, emf_signature);
  append_le32(out, emf_version);
  append_le32(out, total);
  append_le32(out, 4);  // records
  append_le16(out, 1);  // handles: the reserved index 0 only
  append_le16(out, 0);
  append_le32(out, 0);  // no description
  append_le32(out, 0);
  append_le32(out, 0);  // no palette
  append_le32(out, device_width);
  append_le32(out, device_height);
  // Whole millimetres, rounded down: 1024 * 254 / 960 gives 270. The micrometres further down keep
  // the precision lost here.
  append_le32(out, static_cast<std::uint32_t>(device_width * 254 / (reference_dpi * 10)));
  append_le32(out, static_cast<std::uint32_t>(device_height * 254 / (reference_dpi * 10)));
  append_le32(out, 0);  // no pixel format
  append_le32(out, 0);
  append_le32(out, 0);  // not OpenGL
  append_le32(out, static_cast<std::uint32_t>(device_width * 25400 / reference_dpi));
  append_le32(out, static_cast<std::uint32_t>(device_height * 25400 / reference_dpi));
  // The image.
  append_le32(out, emr_stretchdibits);
  append_le32(out, bitmap_size);
  append_rect(out, 0, 0, w - 1, h - 1);
  // Destination origin, source origin and source size. The destination size ends the fixed part
  // and is the same, so nothing is scaled.
  for (const std::int32_t v : {0, 0, 0, 0, w, h}) append_le32(out, static_cast<std::uint32_t>(v));
  append_le32(out, stretchdibits_fixed_size);
  append_le32(out, static_cast<std::uint32_t>(info_size));
  // Offsets count from the start of the record, and the bits follow the palette without a gap.
  append_le32(out, stretchdibits_fixed_size + static_cast<std::uint32_t>(info_size));
  append_le32(out, static_cast<std::uint32_t>(bits_size));
  append_le32(out, dib_rgb_colors);
  append_le32(out, srccopy);
  append_le32(out, static_cast<std::uint32_t>(w));
  append_le32(out, static_cast<std::uint32_t>(h));
  out.insert(out.end(), block.begin(), block.end());
  out.resize(out.size() + padded4(block.size()) - block.size());
  // The equation data.
  append_le32(out, emr_gdicomment);
  append_le32(out, comment_size);
  // The length without padding, so that a reader can tell the data from the zeros after it.
  append_le32(out, static_cast<std::uint32_t>(comment_data));
  out.insert(out.end(), emf_comment_signature.begin(), emf_comment_signature.end());
  append_le32(out, static_cast<std::uint32_t>(packed.size()));
  out.insert(out.end(), packed.begin(), packed.end());
  out.resize(out.size() + padded4(comment_data) - comment_data);
  // End.
  append_le32(out, emr_eof);
  append_le32(out, eof_size);
  append_le32(out, 0);
  append_le32(out, 16);
  // The end record closes with its own size repeated.
  append_le32(out, eof_size);
  return std::string(out.begin(), out.end());
}
