/*
 * Converts style positions between file and memory order through one table, for a single position
 * or a whole array; file position 10 holds memory entry 11, position 30 entry 10.
 */
#include "model/owntext/qjf_style_order.h"

#include <cstddef>
#include <utility>

namespace {

// The memory entry that stands at each file position.
constexpr std::array<std::size_t, ceqn_table::style_count> memory_of_file_position = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
    11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
    10, 21, 32,
};

}  // namespace

std::uint32_t style_memory_index(std::uint32_t file_position) {
  return file_position < memory_of_file_position.size()
             ? static_cast<std::uint32_t>(memory_of_file_position[file_position])
             : file_position;
}

void styles_memory_to_file(ceqn_style_array& styles) {
  ceqn_style_array file;
  // Moving is possible because the table names each entry exactly once.
  for (std::size_t f = 0; f < styles.size(); ++f) file[f] = std::move(styles[memory_of_file_position[f]]);
  styles = std::move(file);
}
