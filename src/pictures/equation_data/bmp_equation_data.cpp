/*
 * Stores equation data behind the last byte of a BMP picture and reads it back. Writing goes
 * through insert_annotation with no tail, and the header's size field is patched on the way.
 * Reading takes everything from the signature to the end of the file, so nothing may be appended
 * after the data.
 */
#include <string>

#include "pictures/equation_data/picture_data.h"
#include "pictures/equation_data/picture_data_file.h"

namespace {

constexpr std::string_view bmp_signature = "VelmoranQJF ";

// The file header's size field counts the appended data too, so that decoders find the length
// they are told.
void count_appended_data(std::span<char> head, std::uint64_t total_length) {
  // Bytes 2 to 5 take the length, lowest byte first: 70000 becomes 70 11 01 00. Other heads, or a
  // length beyond 32 bits, are left unchanged.
  if (head.size() < 6 || head[0] != 'B' || head[1] != 'M' || total_length > 0xFFFFFFFF) return;
  for (int i = 0; i < 4; ++i) head[2 + i] = static_cast<char>(total_length >> (8 * i) & 0xFF);
}

}  // namespace

bool bmp_append_equation_data(std::string_view picture, std::string_view data, std::string& out) {
  std::string annotation(bmp_signature);
  annotation.append(data);
  return insert_annotation(picture, 0, annotation, out, count_appended_data);
}

bool bmp_append_equation_data(const std::filesystem::path& source, const std::filesystem::path& target,
                              std::string_view data) {
  return annotate_picture_file(source, target, data, bmp_append_equation_data);
}

bool bmp_read_equation_data(const std::filesystem::path& path, std::string& data) {
  std::optional<picture_search> search = open_picture_search(path);
  if (!search) return false;
  const std::optional<std::int64_t> at = find_signature(search->file.get(), search->length, bmp_signature);
  if (!at) return false;
  const std::int64_t start = *at + static_cast<std::int64_t>(bmp_signature.size());
  return read_picture_bytes(search->file.get(), search->length, start, search->length - start, data);
}
