/*
 * Looks up the fixed metrics of a character code. The rows are turned at compile time into a
 * 256-entry index from code to row position, so a lookup is a bounds check and an array read. The
 * returned pointer refers to constant data with static lifetime, so a caller may keep it and must
 * not free it.
 */
#include "platform/fake_font_engine_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

namespace {

// code, advance, origin x, origin y, black box x, black box y (thousandths of an em)
constexpr std::array rows = {
    fake_glyph_row{32, 250, 0, 0, 0, 0},
    fake_glyph_row{40, 333, 60, 750, 220, 1000},
    fake_glyph_row{41, 333, 50, 750, 220, 1000},
    fake_glyph_row{43, 564, 30, 500, 504, 504},
    fake_glyph_row{45, 333, 40, 260, 250, 60},
    fake_glyph_row{48, 500, 30, 680, 440, 690},
    fake_glyph_row{49, 500, 110, 680, 290, 680},
    fake_glyph_row{61, 564, 30, 350, 504, 200},
    fake_glyph_row{77, 889, 10, 660, 870, 660},
    fake_glyph_row{97, 444, 40, 460, 400, 470},
    fake_glyph_row{98, 500, 10, 680, 460, 690},
    fake_glyph_row{103, 500, 30, 460, 450, 680},
    fake_glyph_row{110, 500, 20, 460, 470, 460},
    fake_glyph_row{120, 500, 20, 450, 460, 450},
    fake_glyph_row{121, 500, 10, 450, 480, 670},
    fake_glyph_row{150, 500, 0, 250, 500, 40},
    fake_glyph_row{151, 1000, 0, 250, 1000, 40},
};

// The row of each code below 256, found without a search.
static_assert(std::all_of(rows.begin(), rows.end(), [](const fake_glyph_row& row) { return row.code < 256; }));
// Row positions share their byte with this marker, so the table can hold at most 255 rows.
constexpr std::uint8_t unlisted = 0xFF;
constexpr std::array<std::uint8_t, 256> row_index = [] {
  std::array<std::uint8_t, 256> index{};
  index.fill(unlisted);
  // Code 40 sits in the second row, so index[40] becomes 1.
  for (std::size_t i = 0; i < rows.size(); ++i) index[rows[i].code] = static_cast<std::uint8_t>(i);
  return index;
}();

}  // namespace

const fake_glyph_row* fake_glyph_row_of(char32_t code) {
  // The size check comes first because the code is used as an array position right after it.
  if (code >= row_index.size() || row_index[code] == unlisted) return nullptr;
  return &rows[row_index[code]];
}

}  // namespace platform
