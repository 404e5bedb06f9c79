#pragma once

#include <cstdint>
#include <optional>

// The own symbol id (or, for expanding characters, the stretchy code) of an MTEF font position;
// -1 where the map has none. No map holds position 0.
int mtef3_greek_map(std::uint8_t position);
int mtef3_symbol_map(std::uint8_t position);
int mtef3_expand_map(std::uint8_t position);
int mtef5_symbol_map(std::uint8_t position);
int mtef5_mtextra_map(std::uint8_t position);

// MT Extra's double-struck capitals (C, N, Q, R, Z), which both MTEF roads write as plain letters
// in the function style; 0 for any other code.
char mtef_double_struck_letter(unsigned code);

// The own symbol of a character of a version 5 symbol typeface (4 and 5 Greek, 6 Symbol, 11 MT
// Extra), read alike by both MTEF roads: an MTCode beyond ASCII names its symbol by Unicode, an
// ASCII one stands for itself, and only a character without one (or with a control or private-use
// one) goes by the typeface's map at its font position. -1: no symbol; the character then stands
// for its MTCode.
int mtef5_symbol_of(int typeface, std::optional<unsigned> code, std::optional<unsigned> position);

// The own symbol of a character of a version 1-3 symbol typeface (4 and 5 Greek, 6 Symbol, 11 MT
// Extra), read alike by both MTEF roads: a one-byte code by the typeface's map at that font
// position, a wider one as the Unicode value of a symbol, and any other as the MathType code of one,
// else as the code page's character where that is a symbol. -1: no symbol; the character then
// stands for its code.
int mtef3_symbol_of(int typeface, unsigned code);
