/*
 * Reduces a picture file to a list of enhanced metafile records and searches those records for the
 * packed equation data. load_metafile tells the accepted kinds apart by their leading bytes and
 * copies an enhanced file as it is, while a Windows metafile is rebuilt with nothing but its
 * comment escapes. enum_enh_metafile then hands each record to a visitor. With emf_comment_scan as
 * that visitor, the caller's emf_comment_context collects the block, and metafile_packed_data
 * finally strips the block's head.
 */
#include "pictures/equation_data/picture_data_metafile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "pictures/raster/dib_bytes.h"
#include "pictures/equation_data/picture_data_file.h"
#include "pictures/metafile/metafile_records.h"

namespace {

constexpr std::size_t emf_header_size = 88;
constexpr std::size_t placeable_header_size = 22;
constexpr std::size_t wmf_header_size = 18;

bool is_windows_metafile(std::span<const std::uint8_t> file) {
  if (file.size() < wmf_header_size) return false;
  const std::uint16_t type = load_le16(file.data());
  const std::uint16_t header_words = load_le16(file.data() + 2);
  const std::uint16_t version = load_le16(file.data() + 4);
  // Type 1 is a metafile in memory and 2 one on disk. The header counts its own size in 16-bit
  // words, so 9 words are the 18 bytes of wmf_header_size.
  return (type == 1 || type == 2) && header_words == 9 && (version == 0x0100 || version == 0x0300);
}

// An enhanced metafile of the comment escapes of a Windows metafile, framed by a header with the
// picture's extents (0.01 mm) and an end-of-file record, as the platform's conversion gives them.
enhanced_metafile convert_windows_metafile(std::span<const std::uint8_t> wmf, metafile_extents extents) {
  enhanced_metafile out;
  std::vector<std::uint8_t>& emf = out.bytes;
  // Zeroing the whole header first leaves the fields not set below at 0, among them the frame's
  // left and top, so the frame runs from the origin to the extents.
  emf.assign(emf_header_size, 0);
  store_le32(emf.data(), emr_header);
  store_le32(emf.data() + 4, emf_header_size);
  store_le32(emf.data() + 24, static_cast<std::uint32_t>(extents.x));
  store_le32(emf.data() + 28, static_cast<std::uint32_t>(extents.y));
  store_le32(emf.data() + 40, emf_signature);
  store_le32(emf.data() + 44, 0x10000);
  std::uint32_t records = 1;
  // The caller has checked that the header is 9 words, so the walk starts at byte 18, within the
  // file, and the subtraction in the loop cannot wrap.
  std::size_t at = static_cast<std::size_t>(load_le16(wmf.data() + 2)) * 2;
  while (wmf.size() - at >= 6) {
    // Sizes count 16-bit words. Doubling in 64 bits keeps a huge count from wrapping into a
    // plausible one: 0x80000003 words would become 6 bytes in 32 bits.
    const std::uint64_t size = static_cast<std::uint64_t>(load_le32(wmf.data() + at)) * 2;
    const std::uint16_t function = load_le16(wmf.data() + at + 4);
    // A size below 6 could not even hold the size and function fields, and 0 would never advance.
    // Function 0 is the end record.
    if (size < 6 || size > wmf.size() - at || function == 0) break;
    if (function == meta_escape && size >= 10 && load_le16(wmf.data() + at + 6) == mfcomment) {
      // The declared byte count is cut to what the record holds after its 10 fixed bytes: a
      // 20-byte record that claims 50 bytes yields 10.
      const std::size_t count =
          std::min<std::size_t>(load_le16(wmf.data() + at + 8), static_cast<std::size_t>(size) - 10);
      // Enhanced records are multiples of four bytes long, but the count written below stays
      // unpadded: 5 bytes of data give a count of 5, three zeros and a record size of 20.
      const std::size_t padded = (count + 3) / 4 * 4;
      append_le32(emf, emr_gdicomment);
      append_le32(emf, static_cast<std::uint32_t>(12 + padded));
      append_le32(emf, static_cast<std::uint32_t>(count));
      emf.insert(emf.end(), wmf.begin() + static_cast<std::ptrdiff_t>(at + 10),
                 wmf.begin() + static_cast<std::ptrdiff_t>(at + 10 + count));
      emf.insert(emf.end(), padded - count, 0);
      ++records;
    }
    at += static_cast<std::size_t>(size);
  }
  append_le32(emf, emr_eof);
  append_le32(emf, 20);
  append_le32(emf, 0);
  append_le32(emf, 16);
  append_le32(emf, 20);
  // The total size and the record count are known only now; the added one is the end-of-file
  // record.
  store_le32(emf.data() + 48, static_cast<std::uint32_t>(emf.size()));
  store_le32(emf.data() + 52, records + 1);
  return out;
}

}  // namespace

bool is_enhanced_metafile(std::span<const std::uint8_t> file) {
  return file.size() >= emf_header_size && load_le32(file.data()) == emr_header &&
         load_le32(file.data() + 40) == emf_signature;
}

std::optional<metafile_extents> placeable_metafile_extents(std::span<const std::uint8_t> file) {
  if (file.size() < placeable_header_size || load_le32(file.data()) != placeable_key) return std::nullopt;
  // The cast restores the sign, so 0xFFFF is read as -1.
  const auto left = static_cast<std::int16_t>(load_le16(file.data() + 6));
  const auto top = static_cast<std::int16_t>(load_le16(file.data() + 8));
  const auto right = static_cast<std::int16_t>(load_le16(file.data() + 10));
  const auto bottom = static_cast<std::int16_t>(load_le16(file.data() + 12));
  const int units_per_inch = load_le16(file.data() + 14);
  if (units_per_inch == 0) return std::nullopt;
  // A box 1440 units wide at 1440 units per inch gives 2540, which is one inch. The largest 16-bit
  // difference times 2540 still fits an int.
  return metafile_extents{(right - left) * 2540 / units_per_inch, (bottom - top) * 2540 / units_per_inch};
}

std::optional<enhanced_metafile> load_metafile(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > metafile_max_size) return std::nullopt;
  const std::optional<std::string> file = read_picture_file(path);
  if (!file) return std::nullopt;
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file->data()), file->size());
  if (is_enhanced_metafile(bytes)) return enhanced_metafile{{bytes.begin(), bytes.end()}};
  // A plain Windows metafile is given a square picture of 1000 x 1000.
  if (is_windows_metafile(bytes)) return convert_windows_metafile(bytes, {1000, 1000});
  const std::optional<metafile_extents> extents = placeable_metafile_extents(bytes);
  // Extents exist only if the file holds the whole placeable header, so skipping that header stays
  // in bounds.
  if (extents && is_windows_metafile(bytes.subspan(placeable_header_size))) {
    return convert_windows_metafile(bytes.subspan(placeable_header_size), *extents);
  }
  return std::nullopt;
}

bool enum_enh_metafile(const enhanced_metafile& metafile, emf_record_visitor visit, void* context) {
  const std::span<const std::uint8_t> bytes(metafile.bytes);
  std::size_t at = 0;
  while (bytes.size() - at >= 8) {
    const std::uint32_t type = load_le32(bytes.data() + at);
    const std::uint32_t size = load_le32(bytes.data() + at + 4);
    // A size below 8 would not cover the record's own header, and 0 would repeat the same record
    // forever.
    if (size < 8 || size > bytes.size() - at) break;
    if (visit({type, bytes.subspan(at, size)}, context) == 0) return false;
    if (type == emr_eof) break;
    at += size;
  }
  return true;
}

int emf_comment_scan(const emf_record& record, void* context) {
  if (record.type != emr_gdicomment) return 1;
  auto& found = *static_cast<emf_comment_context*>(context);
  const std::span<const std::uint8_t> data = record.bytes.subspan(8);
  const std::size_t fixed = emf_comment_signature.size() + 4;
  // The data is searched byte by byte because the comment's own length field and possibly other
  // bytes precede the block. Testing the size first keeps the subtraction from wrapping on short
  // records.
  for (std::size_t at = 0; data.size() >= fixed && at <= data.size() - fixed; ++at) {
    if (std::memcmp(data.data() + at, emf_comment_signature.data(), emf_comment_signature.size()) != 0) continue;
    const std::uint64_t length = load_le32(data.data() + at + emf_comment_signature.size());
    // Returning here leaves a block from an earlier record in place, while a complete block
    // replaces it.
    if (length > data.size() - at - fixed) return 0;
    found.block.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(at + fixed + length));
    found.size = static_cast<int>(found.block.size());
    return 1;
  }
  return 1;
}

std::string_view metafile_packed_data(const emf_comment_context& found) {
  const std::size_t head = emf_comment_signature.size() + 4;
  if (found.block.size() < head) return {};
  // The view points into found.block and is valid only until that vector changes or goes away.
  return {reinterpret_cast<const char*>(found.block.data()) + head, found.block.size() - head};
}
