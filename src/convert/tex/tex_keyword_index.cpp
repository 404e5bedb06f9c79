/*
 * Finds a control word's place in the sorted keyword table by a binary search among the records
 * that share the byte after the backslash. The ranges for that byte are worked out once, on first
 * use.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "convert/tex/tex_keywords.h"

namespace {

// For each byte after the backslash, the range of records whose word continues with it.
struct letter_range {
  std::size_t first = 0;
  // One past the last record; 0 means that no word has this byte.
  std::size_t end = 0;
};

const std::array<letter_range, 256>& keyword_index() {
  static const std::array<letter_range, 256> index = [] {
    std::array<letter_range, 256> ranges{};
    const std::span<const tex_keyword> table = tex_keyword_table();
    // Going backwards, records 3 to 5 of one letter set end to 6, then first to 5, 4 and 3. This
    // needs them side by side, as the sorting puts them.
    for (std::size_t i = table.size(); i-- > 0;) {
      const auto letter = static_cast<unsigned char>(table[i].word[1]);
      if (ranges[letter].end == 0) ranges[letter].end = i + 1;
      ranges[letter].first = i;
    }
    return ranges;
  }();
  return index;
}

}  // namespace

void build_tex_keyword_index() { keyword_index(); }

int tex_lookup_keyword(std::string_view word) {
  if (word.size() < 2 || word[0] != '\\') return -1;
  const letter_range range = keyword_index()[static_cast<unsigned char>(word[1])];
  const std::span<const tex_keyword> table = tex_keyword_table();
  const auto first = table.begin() + static_cast<std::ptrdiff_t>(range.first);
  const auto last = table.begin() + static_cast<std::ptrdiff_t>(range.end);
  const auto found = std::lower_bound(first, last, word, [](const tex_keyword& k, std::string_view w) {
    return std::string_view(k.word) < w;
  });
  // lower_bound stops at the first word not less than this one, which may be a different word.
  if (found == last || std::string_view(found->word) != word) return -1;
  return static_cast<int>(found - table.begin());
}
