#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The 28-byte head that a stored document (an embedded equation, or a file no reader claims)
// carries in front of its own text, little-endian:
//   0  u16 reserved, 0          (not tested)
//   2  u16 format version, 1    (must be 1)
//   4  u16 reserved, 0          (must be 0)
//   6  u16 reserved, 0          (not tested)
//   8  u32 length of the text that follows, in bytes
//  12  16 reserved bytes, 0     (not tested)
// The text follows directly, without a terminator.
struct DocumentStreamHeader {
  static constexpr std::size_t size = 28;
  static constexpr std::uint16_t version = 1;

  std::uint32_t text_length = 0;

  std::array<char, size> pack() const;
  // Nothing when the bytes are fewer than 28, the version is not 1 or the word at 4 is not 0.
  static std::optional<DocumentStreamHeader> parse(std::string_view bytes);
};
