#pragma once

#include <cstdint>

#include "core/mychar.h"

class ceq;
class ceqn;

// Whether a stretchy symbol drawn from the symbol font is one whole glyph (a size variant,
// stretched) or a stack of glyph pieces, and which variant. Each test takes the node whose box
// the caller has set to the wanted size: its height for the vertical tests, its width for the
// horizontal ones. Symbols are codes of the symbol table; variant k of a whole glyph is the
// character k places after its own. A null node answers false, and variant 0.

// A measuring record of a symbol's glyph, `offset` places on: the face of the symbol's font
// entry (for \int, \oint, \xint and \sum the design the equation's settings choose), the given
// style bits, the size when above 0, not yet measured.
mychar symbol_char(const ceqn& eqn, std::int32_t symbol, std::int32_t offset, std::int32_t style, double size);

bool whole_glyph_height_ok(const ceqn& eqn, const ceq* node, std::int32_t whole, std::int32_t highest);
bool whole_glyph_width_ok(const ceqn& eqn, const ceq* node, std::int32_t whole, std::int32_t highest);
bool pieces_fit_height3(const ceqn& eqn, const ceq* node, std::int32_t top, std::int32_t extension,
                        std::int32_t bottom);
bool pieces_fit_height4(const ceqn& eqn, const ceq* node, std::int32_t top, std::int32_t middle, std::int32_t bottom,
                        std::int32_t extension);
bool pieces_fit_width3(const ceqn& eqn, const ceq* node, std::int32_t left, std::int32_t extension, std::int32_t right);
bool pieces_fit_width4(const ceqn& eqn, const ceq* node, std::int32_t left, std::int32_t middle, std::int32_t right,
                       std::int32_t extension);
// The variant 0..highest (at most 19) for the node's height: each size serves up to the middle
// between its ink height and the next one's.
std::int32_t glyph_variant_for_height(const ceqn& eqn, const ceq* node, std::int32_t whole, std::int32_t highest);
// The same for the width (at most 49 variants).
std::int32_t glyph_variant_for_width(const ceqn& eqn, const ceq* node, std::int32_t whole, std::int32_t highest);
