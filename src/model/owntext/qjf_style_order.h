#pragma once

#include <array>
#include <cstdint>

#include "model/settings/ceqn_style.h"
#include "model/settings/ceqn_table.h"

using ceqn_style_array = std::array<ceqn_style, ceqn_table::style_count>;

// Documents store the style table in file order: memory entries 10 and 21 move to file
// positions 30 and 31, memory entries 11-20 and 22-31 close up before them. Entries 0-9 and 32
// stand in both orders alike.

// The memory entry of a file position; positions outside the table are given back unchanged.
std::uint32_t style_memory_index(std::uint32_t file_position);
// Rearranges a table in memory order into file order.
void styles_memory_to_file(ceqn_style_array& styles);
