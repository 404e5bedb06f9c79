#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The drag and clipboard type of one palette item, and its 12-byte record: kind, group and item
// as signed 32-bit little-endian numbers.
inline constexpr std::string_view mime_palette_item = "application/x-velmorant-item";
inline constexpr std::size_t palette_item_record_size = 12;

struct palette_item {
  friend bool operator==(const palette_item&, const palette_item&) = default;
  std::int32_t kind = 0;
  std::int32_t group = 0;
  std::int32_t item = 0;
};

std::string pack_palette_item(const palette_item& item);
// The item of a record; nothing unless it is exactly 12 bytes naming a kind 0 or 1 and a group
// 0..17 with a non-negative item.
std::optional<palette_item> unpack_palette_item(std::string_view record);
