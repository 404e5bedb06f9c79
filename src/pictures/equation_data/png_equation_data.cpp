/*
 * Stores equation data in a PNG picture as a tEXt chunk and reads it back. Writing builds the
 * complete chunk in memory and passes it to insert_annotation together with the size of the
 * closing IEND chunk. Reading searches the file for the keyword and works backwards from it to the
 * chunk's length and type.
 */
#include <string>

#include "core/blob_crc32.h"
#include "pictures/equation_data/picture_data.h"
#include "pictures/equation_data/picture_data_file.h"

namespace {

constexpr std::string_view png_signature = "Velmorant";
constexpr std::string_view text_chunk = "tEXt";
// The IEND chunk: length, type and CRC.
constexpr std::size_t iend_size = 12;
// The keyword and its 00 that open the chunk's data.
constexpr std::int64_t keyword_size = static_cast<std::int64_t>(png_signature.size()) + 1;

}  // namespace

bool png_insert_equation_data(std::string_view picture, std::string_view data, std::string& out) {
  // A PNG chunk length may not exceed 2^31 - 1, and it counts the keyword and its 00 too.
  if (data.size() > 0x7FFFFFFF - keyword_size) return false;
  std::string annotation;
  append_big_endian(annotation, static_cast<std::uint32_t>(data.size() + keyword_size), 4);
  annotation += text_chunk;
  annotation += png_signature;
  annotation.push_back('\0');
  annotation += data;
  // The CRC covers the type and the data but not the length, hence the offset of 4.
  append_big_endian(annotation, blob_crc32(annotation.data() + 4, annotation.size() - 4), 4);
  return insert_annotation(picture, iend_size, annotation, out);
}

bool png_insert_equation_data(const std::filesystem::path& source, const std::filesystem::path& target,
                              std::string_view data) {
  return annotate_picture_file(source, target, data, png_insert_equation_data);
}

bool png_read_equation_data(const std::filesystem::path& path, std::string& data) {
  std::optional<picture_search> search = open_picture_search(path);
  if (!search) return false;
  const std::optional<std::int64_t> at = find_signature(search->file.get(), search->length, png_signature);
  if (!at) return false;
  std::string head;
  if (*at < 8 || !read_picture_bytes(search->file.get(), search->length, *at - 8, 8, head)) return false;
  if (std::string_view(head).substr(4) != text_chunk) return false;
  const std::int64_t length = read_big_endian(std::string_view(head).substr(0, 4));
  // A shorter length would make the byte count below negative.
  if (length < keyword_size) return false;
  return read_picture_bytes(search->file.get(), search->length, *at + keyword_size, length - keyword_size, data);
}
