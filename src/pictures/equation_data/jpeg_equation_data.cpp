/*
 * Carries equation data in JPEG comment segments and joins it again. The writer cuts the data into
 * signed segments placed before the picture's last two bytes. The reader searches for the first
 * signature only, then steps from each segment to the one directly behind it until the chain ends.
 */
#include <algorithm>
#include <string>

#include "pictures/equation_data/picture_data.h"
#include "pictures/equation_data/picture_data_file.h"

namespace {

constexpr std::string_view jpeg_signature = "Velmorant";
// A segment's 16-bit length counts itself (2), the signature (9) and the closing 00 (1).
constexpr std::size_t segment_overhead = 2 + jpeg_signature.size() + 1;
// The overhead is 12 bytes, which leaves 65523 for data.
constexpr std::size_t segment_data_max = 0xFFFF - segment_overhead;

// The piece must not exceed segment_data_max, since its length has to fit two bytes; 5 data bytes
// give a length of 17.
void append_segment(std::string& out, std::string_view piece) {
  out += "\xFF\xFE";
  append_big_endian(out, static_cast<std::uint32_t>(piece.size() + segment_overhead), 2);
  out += jpeg_signature;
  out += piece;
  out.push_back('\0');
}

// The segment whose signature starts at `at`: its data without the 00, and the offset behind it.
bool read_segment(const picture_search& search, std::int64_t at, std::string& piece, std::int64_t& next) {
  std::string head;
  // The marker and length take the four bytes before the signature, so a match nearer the file's
  // start cannot be a segment.
  if (at < 4 || !read_picture_bytes(search.file.get(), search.length, at - 4, 4, head)) return false;
  if (head[0] != '\xFF' || head[1] != '\xFE') return false;
  const std::uint32_t length = read_big_endian(std::string_view(head).substr(2));
  // The length counts itself and the signature at least; the rest is the data and its 00.
  const std::int64_t rest = static_cast<std::int64_t>(length) - 2 - static_cast<std::int64_t>(jpeg_signature.size());
  // A length of 17 leaves 6 here: five data bytes and the closing 00.
  if (rest < 0) return false;
  const std::int64_t start = at + static_cast<std::int64_t>(jpeg_signature.size());
  if (!read_picture_bytes(search.file.get(), search.length, start, rest, piece)) return false;
  if (!piece.empty() && piece.back() == '\0') piece.pop_back();
  next = start + rest;
  return true;
}

// True when another segment of the data begins at `at`; `signature_at` is where its signature lies.
bool continues_at(const picture_search& search, std::int64_t at, std::int64_t& signature_at) {
  std::string bytes;
  // When fewer than 13 bytes remain, as with just the end marker left, the read fails and the
  // chain ends.
  if (!read_picture_bytes(search.file.get(), search.length, at, 4 + static_cast<std::int64_t>(jpeg_signature.size()),
                          bytes)) {
    return false;
  }
  if (bytes[0] != '\xFF' || bytes[1] != '\xFE' || std::string_view(bytes).substr(4) != jpeg_signature) return false;
  signature_at = at + 4;
  return true;
}

}  // namespace

bool jpeg_insert_equation_data(std::string_view picture, std::string_view data, std::string& out) {
  std::string annotation;
  // The body runs at least once, so empty data still yields one segment; 70000 bytes yield two, of
  // 65523 and 4477.
  do {
    const std::string_view piece = data.substr(0, std::min(data.size(), segment_data_max));
    append_segment(annotation, piece);
    data.remove_prefix(piece.size());
  } while (!data.empty());
  return insert_annotation(picture, 2, annotation, out);
}

bool jpeg_insert_equation_data(const std::filesystem::path& source, const std::filesystem::path& target,
                               std::string_view data) {
  return annotate_picture_file(source, target, data, jpeg_insert_equation_data);
}

bool jpeg_read_equation_data(const std::filesystem::path& path, std::string& data) {
  std::optional<picture_search> search = open_picture_search(path);
  if (!search) return false;
  std::optional<std::int64_t> at = find_signature(search->file.get(), search->length, jpeg_signature);
  if (!at) return false;
  std::string joined;
  std::int64_t signature_at = *at;
  std::int64_t next = 0;
  do {
    std::string piece;
    if (!read_segment(*search, signature_at, piece, next)) return false;
    joined += piece;
  } while (continues_at(*search, next, signature_at));
  // Each piece lost its own 00, so a single one closes the joined data however many segments there
  // were.
  joined.push_back('\0');
  data = std::move(joined);
  return true;
}
