/*
 * Converts the header of a document stream to and from a fixed-size block of little-endian bytes.
 * pack and parse share the offsets below, so a change to one of them changes both directions.
 */
#include "app/document/document_stream_header.h"

namespace {

constexpr std::size_t version_offset = 2;
constexpr std::size_t checked_reserved_offset = 4;
constexpr std::size_t length_offset = 8;

std::uint32_t read_le(std::string_view bytes, std::size_t offset, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    // Bytes are taken from the highest down: 2C 01 00 00 gives 0x12C, which is 300. Without the
    // unsigned cast a byte from 0x80 up could be sign-extended and spoil the upper bits.
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
  }
  return value;
}

void write_le(std::array<char, DocumentStreamHeader::size>& out, std::size_t offset, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) {
    out[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

}  // namespace

std::array<char, DocumentStreamHeader::size> DocumentStreamHeader::pack() const {
  // The zero fill matters: parse refuses a header whose two bytes at checked_reserved_offset are
  // not 0, and pack does not write them separately.
  std::array<char, size> out{};
  write_le(out, version_offset, version, 2);
  write_le(out, length_offset, text_length, 4);
  return out;
}

std::optional<DocumentStreamHeader> DocumentStreamHeader::parse(std::string_view bytes) {
  // The reads below do not check bounds, so a short block must be refused first.
  if (bytes.size() < size) return std::nullopt;
  if (read_le(bytes, version_offset, 2) != version || read_le(bytes, checked_reserved_offset, 2) != 0) {
    return std::nullopt;
  }
  DocumentStreamHeader header;
  header.text_length = read_le(bytes, length_offset, 4);
  return header;
}
