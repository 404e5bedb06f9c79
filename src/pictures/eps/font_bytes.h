#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Bounded big-endian reads of the font's bytes: every read past the end gives zero and marks
// the font unusable.
struct font_bytes {
  std::string_view bytes;
  bool bad = false;

  std::uint32_t read(std::size_t at, int count) {
    if (at > bytes.size() || static_cast<std::size_t>(count) > bytes.size() - at) {
      bad = true;
      return 0;
    }
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  }
  std::uint16_t u16(std::size_t at) { return static_cast<std::uint16_t>(read(at, 2)); }
  std::uint32_t u32(std::size_t at) { return read(at, 4); }
  std::string_view slice(std::size_t at, std::size_t length) {
    if (at > bytes.size() || length > bytes.size() - at) {
      bad = true;
      return {};
    }
    return bytes.substr(at, length);
  }
};
