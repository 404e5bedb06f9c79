#pragma once

#include <cstddef>
#include <string_view>

// Whether `word` stands in `text` at `position`. The readers ask this of every row of their word tables
// at every token, so it compares in place and stops at the first differing byte; a position past the
// end holds no word.
inline bool text_at(std::string_view text, std::size_t position, std::string_view word) {
  if (position > text.size() || text.size() - position < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (text[position + i] != word[i]) return false;
  }
  return true;
}
