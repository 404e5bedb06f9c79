#include "model/settings/symbol_name_index.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/settings/ceqn_table.h"

namespace {

// The symbol codes sorted by name, and for each byte after the backslash the range of codes whose
// names continue with it. The table itself is ordered by code, so it is sorted once here.
struct symbol_name_index {
  std::vector<std::int32_t> codes;
  std::array<std::size_t, 257> starts{};
};

std::string_view name_of(std::int32_t code) { return ceqn_table::symbol(code).name; }

const symbol_name_index& index() {
  static const symbol_name_index built = [] {
    symbol_name_index result;
    for (std::int32_t code = 0; code < ceqn_table::symbol_count; ++code) {
      if (name_of(code).size() >= 2) result.codes.push_back(code);
    }
    std::stable_sort(result.codes.begin(), result.codes.end(),
                     [](std::int32_t a, std::int32_t b) { return name_of(a) < name_of(b); });
    std::size_t i = 0;
    for (std::size_t letter = 0; letter < 256; ++letter) {
      result.starts[letter] = i;
      while (i < result.codes.size() && static_cast<unsigned char>(name_of(result.codes[i])[1]) == letter) ++i;
    }
    result.starts[256] = i;
    return result;
  }();
  return built;
}

}  // namespace

void build_symbol_index() { index(); }

std::int32_t tex_lookup_symbol(std::string_view word) {
  if (word.size() < 2 || word[0] != '\\') return -1;
  const symbol_name_index& built = index();
  const auto letter = static_cast<unsigned char>(word[1]);
  const auto first = built.codes.begin() + static_cast<std::ptrdiff_t>(built.starts[letter]);
  const auto last = built.codes.begin() + static_cast<std::ptrdiff_t>(built.starts[letter + 1u]);
  const auto found = std::lower_bound(first, last, word, [](std::int32_t code, std::string_view w) {
    return name_of(code) < w;
  });
  if (found == last || name_of(*found) != word) return -1;
  return *found;
}
