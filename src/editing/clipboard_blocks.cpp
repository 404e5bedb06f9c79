/*
 * Extracts an equation's own text from clipboard data in several wrappings. Metafile text is
 * copied out as it stands, PNG text goes on through unpack_equation_data, which decodes and then
 * decompresses it, and percent-encoded text is turned back into plain characters. Input that does
 * not fit gives an empty optional.
 */
#include "editing/clipboard_blocks.h"

#include <cstddef>
#include <cstdint>

#include "core/blob.h"
#include "core/equation_data_codec.h"

namespace {

constexpr std::size_t metafile_min_size = 4000;
constexpr std::size_t metafile_unsearched_tail = 12;
constexpr std::string_view information_tag = "\\INFORMATION";
constexpr std::string_view png_text_tag = "tEXtVelmorant";
constexpr std::size_t png_length_field_size = 4;
constexpr std::size_t png_min_room_after = 9;  // a match must leave more bytes than this
// "tEXt", the keyword and its terminating zero come before the chunk's text.
constexpr std::size_t png_text_offset = 14;
constexpr std::uint32_t png_keyword_size = 10;  // the keyword and its zero, counted in the chunk length
constexpr std::uint32_t png_min_text = 100;

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

}  // namespace

std::optional<std::string> own_text_in_metafile(std::string_view block) {
  if (block.size() <= metafile_min_size) return std::nullopt;
  const std::string_view searched = block.substr(0, block.size() - metafile_unsearched_tail);
  const std::size_t start = searched.find(information_tag);
  if (start == std::string_view::npos) return std::nullopt;
  // Taken from the whole block, so the text may run into the tail that the tag search left out.
  std::string_view text = block.substr(start);
  text = text.substr(0, text.find('\0'));
  return std::string(text);
}

std::optional<std::string> own_text_in_png(std::string_view block) {
  for (std::size_t at = block.find(png_text_tag); at != std::string_view::npos;
       at = block.find(png_text_tag, at + 1)) {
    if (block.size() - at <= png_min_room_after) break;
    // The chunk's length field stands before its type; a match without room for it is no chunk.
    if (at < png_length_field_size) continue;
    std::uint32_t length = 0;
    for (std::size_t k = at - png_length_field_size; k < at; ++k) {
      // The length is read with its highest byte first: 00 00 00 C8 is 200, which leaves 190
      // characters of text after the keyword.
      length = (length << 8) | static_cast<unsigned char>(block[k]);
    }
    // Tested before the subtraction, which would wrap to a huge unsigned value.
    if (length < png_keyword_size) return std::nullopt;
    const std::uint32_t text_length = length - png_keyword_size;
    if (text_length < png_min_text) return std::nullopt;
    const std::size_t text_start = at + png_text_offset;
    // Comparing with the room left, instead of adding the two sizes, cannot overflow; the first
    // test keeps that subtraction from wrapping.
    if (text_start > block.size() || block.size() - text_start < text_length) return std::nullopt;
    // The first match with room for a length field decides the result, even if decoding fails.
    return unpack_equation_data(block.substr(text_start, text_length));
  }
  return std::nullopt;
}

std::optional<std::string> unpack_equation_data(std::string_view encoded) {
  const std::string packed = decode_equation_data(encoded);
  if (packed.empty()) return std::nullopt;
  int length = 0;
  const auto holder = blob_unpack(packed.data(), packed.size(), &length);
  if (!holder || length < 10) return std::nullopt;
  // The unpacked length counts 10 bytes beyond the text, so 110 yields 100 characters.
  const auto text_length = static_cast<std::size_t>(length) - 10;
  if (text_length > holder->buffer.size()) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(holder->buffer.data()), text_length);
}

std::optional<std::string> decode_percent_dollars(std::string_view text) {
  constexpr std::string_view dollar = "%24";
  const std::size_t first = text.find(dollar);
  const std::size_t last = text.rfind(dollar);
  if (first == std::string_view::npos || last == first) return std::nullopt;
  // Both end markers are kept, so "%24x%24" comes out as "$x$".
  const std::string_view part = text.substr(first, last + dollar.size() - first);
  if (part.size() <= 5) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] != '%') {
      out += part[i];
      continue;
    }
    const int high = i + 1 < part.size() ? hex_digit(part[i + 1]) : 0;
    const int low = i + 2 < part.size() ? hex_digit(part[i + 2]) : 0;
    const int value = high * 16 + low;
    out += value == 0 ? ' ' : static_cast<char>(value);
    // Together with the loop's own step this passes the percent sign and its two digits.
    i += 2;
  }
  return out;
}
