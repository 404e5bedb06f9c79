#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

// The rows of a word table that can stand at a place of a text, in table order. Rows are grouped by
// their first byte, and words of a backslash and more by their second byte, so that a reader
// compares a word only with the few rows that share its start instead of with the whole table.
template <typename Row, std::string_view Row::*word>
class word_index {
 public:
  explicit word_index(std::span<const Row> rows) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const std::string_view text = rows[row].*word;
      if (text.empty()) {
        for (std::vector<std::size_t>& bucket : buckets) bucket.push_back(row);
        continue;
      }
      const auto first = static_cast<unsigned char>(text[0]);
      if (first != '\\') {
        buckets[first].push_back(row);
      } else if (text.size() > 1) {
        buckets[backslash_keys + static_cast<unsigned char>(text[1])].push_back(row);
      } else {
        // A lone backslash stands before any byte, and at the end of the text.
        buckets[first].push_back(row);
        for (std::size_t key = backslash_keys; key < buckets.size(); ++key) buckets[key].push_back(row);
      }
    }
  }

  // The rows that may stand at `position`; none past the end of `text`.
  const std::vector<std::size_t>& candidates(std::string_view text, std::size_t position) const {
    static const std::vector<std::size_t> none;
    return position < text.size() ? buckets[key_of(text, position)] : none;
  }

 private:
  static constexpr std::size_t backslash_keys = 256;

  static std::size_t key_of(std::string_view text, std::size_t position) {
    const auto first = static_cast<unsigned char>(text[position]);
    if (first != '\\' || position + 1 >= text.size()) return first;
    return backslash_keys + static_cast<unsigned char>(text[position + 1]);
  }

  std::array<std::vector<std::size_t>, 2 * backslash_keys> buckets;
};
