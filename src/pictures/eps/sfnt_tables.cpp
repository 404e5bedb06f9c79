/*
 * Serialises font tables into one sfnt file: a 12-byte header, a 16-byte directory record per
 * table, then the padded data. The directory precedes the data, so its offsets are worked out in
 * advance and hold only while both loops keep the same order and padding.
 */
#include "pictures/eps/sfnt_tables.h"

#include <algorithm>
#include <bit>

void sfnt_put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value >> 8 & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

void sfnt_put32(std::string& out, std::uint32_t value) {
  sfnt_put16(out, value >> 16);
  sfnt_put16(out, value & 0xFFFF);
}

std::uint32_t sfnt_checksum(std::string_view bytes) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      word = word << 8 | (i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    sum += word;
  }
  return sum;
}

std::string sfnt_bytes(sfnt_tables tables, std::vector<std::size_t>* starts) {
  std::sort(tables.begin(), tables.end());
  std::string bytes;
  sfnt_put32(bytes, 0x00010000);
  const auto count = static_cast<std::uint32_t>(tables.size());
  // For 10 tables the power is 8 and the three search fields become 128, 3 and 32.
  const std::uint32_t power = count == 0 ? 0 : std::bit_floor(count);
  sfnt_put16(bytes, count);
  sfnt_put16(bytes, power * 16);
  sfnt_put16(bytes, count == 0 ? 0 : static_cast<std::uint32_t>(std::countr_zero(power)));
  sfnt_put16(bytes, count * 16 - power * 16);
  std::uint32_t offset = 12 + 16 * count;
  for (const auto& [tag, data] : tables) {
    // The tag goes in unpadded, so it must be exactly four bytes long to keep each record at 16.
    bytes += tag;
    sfnt_put32(bytes, sfnt_checksum(data));
    sfnt_put32(bytes, offset);
    sfnt_put32(bytes, static_cast<std::uint32_t>(data.size()));
    offset += static_cast<std::uint32_t>((data.size() + 3) / 4 * 4);
  }
  for (const auto& [tag, data] : tables) {
    if (starts != nullptr) starts->push_back(bytes.size());
    bytes += data;
    bytes.append((4 - bytes.size() % 4) % 4, '\0');
  }
  return bytes;
}
