#pragma once

#include <cstddef>
#include <string_view>

// Whether `word` stands in `text` at `position`; a position past the end holds no word.
inline bool text_at(std::string_view text, std::size_t position, std::string_view word) {
  return position <= text.size() && text.substr(position).starts_with(word);
}
