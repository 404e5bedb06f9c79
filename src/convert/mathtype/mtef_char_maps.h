#pragma once

#include <cstdint>

// The own symbol id (or, for expanding characters, the stretchy code) of an MTEF font position;
// -1 where the map has none. No map holds position 0.
int mtef3_greek_map(std::uint8_t position);
int mtef3_symbol_map(std::uint8_t position);
int mtef3_expand_map(std::uint8_t position);
int mtef5_symbol_map(std::uint8_t position);
int mtef5_mtextra_map(std::uint8_t position);
