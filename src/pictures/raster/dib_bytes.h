/*
 * Reads, stores and appends 16-bit and 32-bit integers low byte first, whatever the host's byte
 * order or the pointer's alignment. The 32-bit forms are built from the 16-bit ones, so 0x12345678
 * becomes 78 56 34 12. No bounds are checked: callers must have that many bytes available.
 */
#pragma once

#include <cstdint>
#include <vector>

// Little-endian integers as bitmap, icon and metafile structures store them.

inline std::uint16_t load_le16(const std::uint8_t* in) { return static_cast<std::uint16_t>(in[0] | in[1] << 8); }

inline std::uint32_t load_le32(const std::uint8_t* in) {
  return static_cast<std::uint32_t>(load_le16(in)) | static_cast<std::uint32_t>(load_le16(in + 2)) << 16;
}

inline void store_le16(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void store_le32(std::uint8_t* out, std::uint32_t value) {
  store_le16(out, value & 0xFFFF);
  store_le16(out + 2, value >> 16);
}

inline void append_le16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void append_le32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  append_le16(out, value & 0xFFFF);
  append_le16(out, value >> 16);
}
