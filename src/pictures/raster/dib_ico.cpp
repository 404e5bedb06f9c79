/*
 * Writes a palette image as an icon file with one entry, and reads the entry that frame_index
 * selects. An entry is an info header, palette and bottom-up pixel rows as in the DIB block,
 * followed by a 1-bit mask. Encoding adds a mask of zeros; decoding does not read the mask, so no
 * transparency results from it.
 */
#include <cstring>

#include "pictures/raster/dib_bytes.h"
#include "pictures/raster/dib_codecs.h"

namespace {

constexpr std::size_t directory_size = 6;
constexpr std::size_t entry_size = 16;

}  // namespace

bool dib_ico_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error) {
  // The directory gives width and height one byte each, so sizes from 256 up are refused before
  // anything is appended.
  if (image.bit_count() > 8 || image.width() >= 256 || image.height() >= 256) {
    error = "Can't save this image as icon";
    return false;
  }
  const std::size_t palette_bytes = static_cast<std::size_t>(image.palette_size()) * 4;
  const std::size_t pixel_bytes = image.header().size_image;
  const auto mask_bytes = static_cast<std::size_t>(dib_row_size(image.width(), 1) * image.height());
  // A 32 x 32 image at 8 bits with a 40-byte header takes 40 + 1024 + 1024 + 128 = 2216 bytes.
  const std::size_t data_size = dib_info_header_size + palette_bytes + pixel_bytes + mask_bytes;
  append_le16(file, 0);
  append_le16(file, 1);
  append_le16(file, 1);
  file.push_back(static_cast<std::uint8_t>(image.width()));
  file.push_back(static_cast<std::uint8_t>(image.height()));
  // A colour count of 256 does not fit the byte; icons write 0 for it.
  file.push_back(static_cast<std::uint8_t>(image.palette_size() & 0xFF));
  file.push_back(0);
  append_le16(file, 1);
  append_le16(file, static_cast<std::uint32_t>(image.bit_count()));
  append_le32(file, static_cast<std::uint32_t>(data_size));
  // With a single entry the image data starts right after the directory, at 6 + 16 = 22.
  append_le32(file, directory_size + entry_size);
  // The header counts the pixel rows and the mask rows together.
  dib_info_header header = image.header();
  header.height *= 2;
  const std::size_t at = file.size();
  file.resize(at + dib_info_header_size);
  dib_store_header(header, file.data() + at);
  const std::span<const std::uint8_t> block = image.block();
  file.insert(file.end(), block.begin() + dib_info_header_size, block.end());
  file.insert(file.end(), mask_bytes, 0);
  return true;
}

bool dib_ico_decode(std::span<const std::uint8_t> file, CDibImage& image) {
  if (file.size() < directory_size || load_le16(file.data()) != 0 || load_le16(file.data() + 2) != 1) {
    return dib_fail(image, "Not an icon file");
  }
  const std::uint32_t count = load_le16(file.data() + 4);
  // Set before the index check, so a request for a missing entry still learns the count.
  image.frame_count = static_cast<int>(count);
  if (image.frame_index < 0 || static_cast<std::uint32_t>(image.frame_index) >= count) {
    return dib_fail(image, "Icon entry not present");
  }
  const std::size_t entry_at = directory_size + static_cast<std::size_t>(image.frame_index) * entry_size;
  if (file.size() < entry_at + entry_size) return dib_fail(image, "Truncated icon directory");
  const std::uint8_t* entry = file.data() + entry_at;
  // A zero byte stands for 256 here. Size and depth come from the directory, so the header's
  // doubled height never reaches create.
  const int width = entry[0] == 0 ? 256 : entry[0];
  const int height = entry[1] == 0 ? 256 : entry[1];
  // Colour counts of 2 and 16 give 1 and 4 bits; any other, including the 0 written for 256, gives
  // 8.
  const int bits = entry[2] == 2 ? 1 : entry[2] == 16 ? 4 : 8;
  const std::uint32_t offset = load_le32(entry + 12);
  // The offset is compared first, so the subtraction cannot wrap.
  if (offset > file.size() || file.size() - offset < dib_info_header_size) return dib_fail(image, "Truncated icon image");
  const dib_info_header header = dib_load_header(file.data() + offset);
  if (header.bit_count > 8) return dib_fail(image, "Unsupported icon format");
  if (!image.create(width, height, bits)) return dib_fail(image, "Invalid icon size");
  const std::size_t palette_bytes = static_cast<std::size_t>(image.palette_size()) * 4;
  const std::size_t pixel_bytes = image.header().size_image;
  const std::size_t data_at = offset + dib_info_header_size;
  if (file.size() - data_at < palette_bytes + pixel_bytes) return dib_fail(image, "Truncated icon image");
  for (int i = 0; i < image.palette_size(); ++i) {
    const std::uint8_t* rgb = file.data() + data_at + static_cast<std::size_t>(i) * 4;
    image.set_palette_entry(i, {rgb[0], rgb[1], rgb[2], 0});
  }
  // The rows are stored bottom-up as in the block.
  std::memcpy(image.row(image.height() - 1), file.data() + data_at + palette_bytes, pixel_bytes);
  return true;
}
