#pragma once

// Readings of the published MTEF layout that both MTEF readers share (the direct one into the own
// text and the one into the conversion tree), so the two never read one record two ways. The
// functions take any cursor with a read_byte() that refuses to read past the end of the data.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/owntext/qjf_lexer.h"
#include "model/settings/ceqn_table.h"

// Record tags of version 5: every tag from rec_future_first on carries a length and data to skip.
namespace mtef5 {
enum record : int {
  rec_end = 0,
  rec_line = 1,
  rec_char = 2,
  rec_tmpl = 3,
  rec_pile = 4,
  rec_matrix = 5,
  rec_embell = 6,
  rec_ruler = 7,
  rec_font_style_def = 8,
  rec_size = 9,
  rec_full = 10,
  rec_subsym = 14,
  rec_color = 15,
  rec_color_def = 16,
  rec_font_def = 17,
  rec_eqn_prefs = 18,
  rec_encoding_def = 19,
  rec_future_first = 100,
};
}  // namespace mtef5

// Record tags of versions 1 to 3.
namespace mtef3 {
enum record : int {
  rec_end = 0,
  rec_line = 1,
  rec_char = 2,
  rec_tmpl = 3,
  rec_pile = 4,
  rec_matrix = 5,
  rec_embell = 6,
  rec_ruler = 7,
  rec_font = 8,
  rec_size = 9,
  rec_full = 10,
  rec_subsym = 14,
};
}  // namespace mtef3

// Versions 1, 2 and 101 (the Mac versions before 3) write a one-byte header and characters and
// embellishment types as single bytes; version 3 (and 4) a five-byte header (version, platform,
// product, product version, product subversion) and 16-bit values.
inline bool mtef3_sixteen_bit_codes(int version) { return version != 1 && version != 2 && version != 101; }
inline std::size_t mtef3_header_size(int version) { return mtef3_sixteen_bit_codes(version) ? 5 : 1; }

// The number of tab stops a ruler's count byte gives: the byte is signed, and below 1 no stops follow.
inline int mtef_ruler_stops(std::uint8_t count) { return std::max(0, static_cast<int>(static_cast<std::int8_t>(count))); }

// An explicit size of a size class moved by a delta, in whole points as the own text takes it:
// the class's entry of the own text's size table (any other class the full size). Both readers
// check this size, so a target's own size table cannot make one refuse what the other takes.
inline int mtef_size_class_points(int size_class, int delta) {
  const double base = ceqn_table::size(0).to_points(12.0);
  return static_cast<int>(ceqn_table::size(size_class).to_points(base) + delta);
}

inline bool mtef_explicit_size_held(int points) { return points >= 0 && points <= static_cast<int>(qjf_max_point_size); }

// A nudge in the units of the data: two bytes offset by 128, or, after two bytes of 128, two
// signed 16-bit little-endian values.
struct mtef_nudge {
  int x = 0;
  int y = 0;
};

template <typename Cursor>
mtef_nudge mtef_read_nudge(Cursor& cursor) {
  const int dx = cursor.read_byte();
  const int dy = cursor.read_byte();
  if (dx != 128 || dy != 128) return {dx - 128, dy - 128};
  const int x_low = cursor.read_byte();
  const int x_high = cursor.read_byte();
  const int y_low = cursor.read_byte();
  const int y_high = cursor.read_byte();
  return {static_cast<std::int16_t>(x_low | x_high << 8), static_cast<std::int16_t>(y_low | y_high << 8)};
}

// A matrix's partition lines: (count + 4) / 4 bytes, four two-bit line types to a byte from the
// lowest bits; entry j lies before row (or column) j, entry count after the last.
template <typename Cursor>
void mtef_read_partition_lines(Cursor& cursor, int count, std::vector<std::uint8_t>& lines) {
  const int bytes = (count + 4) / 4;
  for (int i = 0; i < bytes; ++i) {
    const int packed = cursor.read_byte();
    for (int k = 0; k < 4; ++k) lines.push_back(static_cast<std::uint8_t>((packed >> (2 * k)) & 3));
  }
}

