/*
 * Does the file and byte work beneath the picture annotation formats. For writing,
 * annotate_picture_file reads the whole source, lets the format build the new picture in memory,
 * and then writes the target. For reading, open_picture_search supplies a handle and length that
 * find_signature and read_picture_bytes share; both seek before they read, so the position left by
 * earlier calls does not matter.
 */
#include "pictures/equation_data/picture_data_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/output_file.h"

picture_file open_picture_file(const std::filesystem::path& path, const char* mode) {
  return picture_file(std::fopen(path.c_str(), mode));
}

bool write_picture_file(const std::filesystem::path& path, std::string_view bytes) {
  std::string ignored;
  return platform::write_output_file(path, bytes, ignored);
}

// Neither view may point into `out`, which is cleared before they are copied.
bool insert_annotation(std::string_view picture, std::size_t tail, std::string_view annotation, std::string& out,
                       picture_head_patch patch) {
  if (picture.size() < tail) return false;
  const std::size_t head = picture.size() - tail;
  out.clear();
  out.reserve(picture.size() + annotation.size());
  out.append(picture.substr(0, head));
  // The patch runs while `out` holds the head alone, yet receives the final length: 100 picture
  // bytes with a tail of 2 and a 50-byte annotation give a 98-byte head and a total of 150.
  if (patch != nullptr) patch(std::span<char>(out.data(), out.size()), picture.size() + annotation.size());
  out.append(annotation);
  out.append(picture.substr(head));
  return true;
}

std::optional<std::string> read_picture_file(const std::filesystem::path& path) {
  const picture_file in = open_picture_file(path, "rb");
  if (!in) return std::nullopt;
  std::string bytes;
  std::array<char, picture_data_block> block;
  std::size_t got = 0;
  while ((got = std::fread(block.data(), 1, block.size(), in.get())) > 0) bytes.append(block.data(), got);
  // A zero count means either end of file or an error; this check keeps a partly read picture from
  // passing as whole.
  if (std::ferror(in.get()) != 0) return std::nullopt;
  return bytes;
}

bool annotate_picture_file(const std::filesystem::path& source, const std::filesystem::path& target,
                           std::string_view data, picture_annotator form) {
  const std::optional<std::string> picture = read_picture_file(source);
  std::string annotated;
  // Short-circuiting leaves the target untouched when reading or annotating fails.
  return picture && form(*picture, data, annotated) && write_picture_file(target, annotated);
}

std::optional<picture_search> open_picture_search(const std::filesystem::path& path) {
  picture_file file = open_picture_file(path, "rb");
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
  const long length = std::ftell(file.get());
  if (length < 0) return std::nullopt;
  return picture_search{std::move(file), length};
}

std::optional<std::int64_t> find_signature(std::FILE* file, std::int64_t length, std::string_view signature) {
  const auto size = static_cast<std::int64_t>(signature.size());
  std::array<char, picture_data_block> block;
  std::int64_t start = 0;
  while (length - start >= size) {
    const auto piece = std::min<std::int64_t>(length - start, static_cast<std::int64_t>(block.size()));
    if (std::fseek(file, static_cast<long>(start), SEEK_SET) != 0) return std::nullopt;
    if (std::fread(block.data(), 1, static_cast<std::size_t>(piece), file) != static_cast<std::size_t>(piece)) {
      return std::nullopt;
    }
    const std::string_view view(block.data(), static_cast<std::size_t>(piece));
    const std::size_t found = view.find(signature);
    if (found != std::string_view::npos) return start + static_cast<std::int64_t>(found);
    if (start + piece >= length) break;
    // With an 11-byte signature the second block starts at 8182, so a match at 8185 lies whole
    // inside it. The signature must not be longer than a block, or the search would stop
    // advancing.
    start += piece - (size - 1);
  }
  return std::nullopt;
}

bool read_picture_bytes(std::FILE* file, std::int64_t length, std::int64_t offset, std::int64_t count,
                        std::string& out) {
  // Comparing against the remaining length avoids the overflow that offset + count could cause.
  if (offset < 0 || count < 0 || offset > length || count > length - offset) return false;
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  std::string bytes(static_cast<std::size_t>(count), '\0');
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
  // Assigned last, so a failed read leaves `out` as it was.
  out = std::move(bytes);
  return true;
}

std::uint32_t read_big_endian(std::string_view bytes) {
  std::uint32_t value = 0;
  // The unsigned cast prevents sign extension: FF 10 gives 65296. Beyond four bytes the leading
  // ones are shifted out.
  for (const char c : bytes) value = value << 8 | static_cast<unsigned char>(c);
  return value;
}

void append_big_endian(std::string& out, std::uint32_t value, int byte_count) {
  // Higher bits that do not fit `byte_count` are dropped; a count above 4 would shift past the
  // 32-bit value.
  for (int i = byte_count - 1; i >= 0; --i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}
