#include <string>

#include "pictures/equation_data/picture_data.h"
#include "pictures/equation_data/picture_data_file.h"

namespace {

constexpr std::string_view gif_signature = "VelmoranQJF";
// The block terminator cut from the end of the image data, then an application extension header.
constexpr std::string_view extension_head{"\x00\x21\xFF\x0B", 4};
constexpr std::size_t sub_block_max = 255;
// Sub-blocks after the first are never shorter than this, so their size bytes lie outside
// printable ASCII; that tells this form from the older one, whose one size byte FF was followed
// by the whole (printable) data.
constexpr std::size_t later_block_min = 0x80;

void append_sub_blocks(std::string& out, std::string_view data) {
  while (!data.empty()) {
    std::size_t piece = std::min(data.size(), sub_block_max);
    const std::size_t after = data.size() - piece;
    if (after > 0 && after < later_block_min) piece = (data.size() + 1) / 2;
    out.push_back(static_cast<char>(piece));
    out += data.substr(0, piece);
    data.remove_prefix(piece);
  }
}

bool older_form(std::string_view rest) {
  return static_cast<unsigned char>(rest[0]) == sub_block_max &&
         !(rest.size() > sub_block_max + 2 && static_cast<unsigned char>(rest[sub_block_max + 1]) >= later_block_min);
}

bool join_sub_blocks(std::string_view rest, std::string& data) {
  std::string joined;
  std::size_t at = 0;
  while (at < rest.size()) {
    const std::size_t size = static_cast<unsigned char>(rest[at]);
    if (size == 0) {
      joined.push_back('\0');
      data = std::move(joined);
      return true;
    }
    if (size > rest.size() - at - 1) return false;
    joined += rest.substr(at + 1, size);
    at += 1 + size;
  }
  return false;
}

}  // namespace

bool gif_insert_equation_data(std::string_view picture, std::string_view data, std::string& out) {
  std::string annotation(extension_head);
  annotation += gif_signature;
  append_sub_blocks(annotation, data);
  // The source's last two bytes, 00 and the trailer 3B, close the extension and the file.
  return insert_annotation(picture, 2, annotation, out);
}

bool gif_insert_equation_data(const std::filesystem::path& source, const std::filesystem::path& target,
                              std::string_view data) {
  return annotate_picture_file(source, target, data, gif_insert_equation_data);
}

bool gif_read_equation_data(const std::filesystem::path& path, std::string& data) {
  std::optional<picture_search> search = open_picture_search(path);
  if (!search) return false;
  const std::optional<std::int64_t> at = find_signature(search->file.get(), search->length, gif_signature);
  if (!at) return false;
  std::string head;
  if (*at < 4 || !read_picture_bytes(search->file.get(), search->length, *at - 4, 4, head)) return false;
  if (head != extension_head) return false;
  const std::int64_t start = *at + static_cast<std::int64_t>(gif_signature.size());
  std::string rest;
  if (!read_picture_bytes(search->file.get(), search->length, start, search->length - start, rest)) return false;
  // The data runs up to the trailer; the older form gives it with the 00 before the trailer.
  if (rest.size() < 2) return false;
  if (older_form(rest)) {
    data = rest.substr(1, rest.size() - 2);
    return true;
  }
  return join_sub_blocks(rest, data);
}
