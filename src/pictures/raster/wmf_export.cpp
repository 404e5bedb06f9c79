/*
 * Builds a placeable Windows metafile that holds the equation data and the image as one stretched
 * bitmap. The records are collected first in their own buffer, because the header before them
 * states their total length and the largest record. Then the placeable header with its checksum,
 * the standard header and the records are joined. Sizes are counted in 16-bit words, so every
 * record must have an even number of bytes.
 */
#include "pictures/raster/wmf_export.h"

#include <cstdint>
#include <span>
#include <vector>

#include "pictures/raster/dib_bytes.h"
#include "pictures/raster/emf_records.h"

namespace {

constexpr std::uint32_t placeable_key = 0x9AC6CDD7;
constexpr std::uint16_t units_per_inch = 96;
constexpr std::uint16_t memory_metafile = 1;
constexpr std::uint16_t header_words = 9;
constexpr std::uint16_t metafile_version = 0x0300;
constexpr std::uint16_t meta_setwindoworg = 0x020B;
constexpr std::uint16_t meta_setwindowext = 0x020C;
constexpr std::uint16_t meta_escape = 0x0626;
constexpr std::uint16_t mfcomment = 15;
constexpr std::uint16_t meta_stretchdib = 0x0F43;
constexpr std::uint32_t srccopy = 0x00CC0020;
constexpr std::uint16_t dib_rgb_colors = 0;
// Sizes are stored as signed 16-bit words, so a larger side cannot be expressed.
constexpr std::int32_t max_coordinate = 0x7FFF;
// The escape record keeps its byte count in one unsigned 16-bit word.
constexpr std::size_t max_escape_bytes = 0xFFFF;

// One record: its size in 16-bit words, its function and its parameters (padded to a word).
void append_record(std::vector<std::uint8_t>& out, std::uint16_t function, std::span<const std::uint8_t> parameters,
                   std::uint32_t& largest) {
  // Three words hold the size and function, and the parameters round up: 4 bytes give 5 words, 5
  // bytes give 6. The padding byte below makes the data match.
  const std::uint32_t words = static_cast<std::uint32_t>(3 + (parameters.size() + 1) / 2);
  largest = std::max(largest, words);
  append_le32(out, words);
  append_le16(out, function);
  out.insert(out.end(), parameters.begin(), parameters.end());
  if (parameters.size() % 2 != 0) out.push_back(0);
}

std::vector<std::uint8_t> words_of(std::initializer_list<std::int32_t> values) {
  std::vector<std::uint8_t> out;
  // Keeps the low 16 bits of each value, least significant byte first.
  for (const std::int32_t value : values) append_le16(out, static_cast<std::uint32_t>(value) & 0xFFFF);
  return out;
}

}  // namespace

std::optional<std::string> wmf_picture(const CDibImage& image, std::string_view packed) {
  const std::size_t comment_bytes = emf_comment_signature.size() + 4 + packed.size();
  if (image.empty() || image.width() > max_coordinate || image.height() > max_coordinate ||
      comment_bytes > max_escape_bytes) {
    return std::nullopt;
  }
  const std::int32_t w = image.width();
  const std::int32_t h = image.height();
  std::vector<std::uint8_t> records;
  std::uint32_t largest = 0;
  append_record(records, meta_setwindoworg, words_of({0, 0}), largest);
  // Parameters of these records run y before x, hence height before width.
  append_record(records, meta_setwindowext, words_of({h, w}), largest);
  // The equation data first, so that a reader that stops at the picture still finds it.
  std::vector<std::uint8_t> escape = words_of({mfcomment, static_cast<std::int32_t>(comment_bytes)});
  // The byte count above starts here and leaves out the two words before it. With 10 packed bytes
  // it is 9 + 4 + 10 = 23.
  escape.insert(escape.end(), emf_comment_signature.begin(), emf_comment_signature.end());
  append_le32(escape, static_cast<std::uint32_t>(packed.size()));
  escape.insert(escape.end(), packed.begin(), packed.end());
  append_record(records, meta_escape, escape, largest);
  std::vector<std::uint8_t> stretch;
  append_le32(stretch, srccopy);
  // Colour usage, source height, width, y and x, then the same four for the destination; equal
  // sizes mean no scaling.
  for (const std::int32_t v : {static_cast<std::int32_t>(dib_rgb_colors), h, w, 0, 0, h, w, 0, 0}) {
    append_le16(stretch, static_cast<std::uint32_t>(v) & 0xFFFF);
  }
  const std::span<const std::uint8_t> block = image.block();
  stretch.insert(stretch.end(), block.begin(), block.end());
  append_record(records, meta_stretchdib, stretch, largest);
  // An empty record of 3 words with function 0 ends the list.
  append_record(records, 0, {}, largest);  // end of file

  std::vector<std::uint8_t> out;
  append_le32(out, placeable_key);
  append_le16(out, 0);  // no handle
  // The bounding box, in units of 96 to the inch, so one unit is one pixel.
  for (const std::int32_t v : {0, 0, w, h}) append_le16(out, static_cast<std::uint32_t>(v));
  append_le16(out, units_per_inch);
  append_le32(out, 0);
  std::uint16_t checksum = 0;
  // The exclusive or of the ten words written so far. It has to be taken here, before the checksum
  // itself or the standard header is appended.
  for (std::size_t i = 0; i < out.size(); i += 2) checksum ^= load_le16(out.data() + i);
  append_le16(out, checksum);
  append_le16(out, memory_metafile);
  append_le16(out, header_words);
  append_le16(out, metafile_version);
  // The length in words without the placeable header: 100 bytes of records give 9 + 50 = 59.
  append_le32(out, static_cast<std::uint32_t>(header_words + records.size() / 2));
  append_le16(out, 0);  // no objects
  // The longest record in words, gathered by append_record, so it is known only after the last
  // record.
  append_le32(out, largest);
  append_le16(out, 0);
  out.insert(out.end(), records.begin(), records.end());
  return std::string(out.begin(), out.end());
}
