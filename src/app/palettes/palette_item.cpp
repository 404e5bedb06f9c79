/*
 * Turns a palette item into a fixed-size byte string and back, so that it can travel as drag or
 * clipboard data. Unpacking treats the bytes as unchecked input and returns an item only after
 * size, kind and group have passed.
 */
#include "app/palettes/palette_item.h"

#include "app/palettes/palette_category.h"

namespace {

// Shifting gives the same bytes on any host: 258 becomes 2, 1, 0, 0.
void put_int32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// The unsigned char step keeps a byte such as 0xFF from sign-extending over the higher bits. There
// is no bounds check, so the caller must ensure that four bytes follow the offset.
std::int32_t get_int32(std::string_view in, std::size_t at) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

std::string pack_palette_item(const palette_item& item) {
  std::string out;
  out.reserve(palette_item_record_size);
  put_int32(out, item.kind);
  put_int32(out, item.group);
  put_int32(out, item.item);
  return out;
}

std::optional<palette_item> unpack_palette_item(std::string_view record) {
  if (record.size() != palette_item_record_size) return std::nullopt;
  const palette_item item{get_int32(record, 0), get_int32(record, 4), get_int32(record, 8)};
  if (item.kind != palette_kind_template && item.kind != palette_kind_symbol) return std::nullopt;
  // The item has no upper limit here, as that depends on the group.
  if (item.group < 0 || item.group >= palette_group_count || item.item < 0) return std::nullopt;
  return item;
}
