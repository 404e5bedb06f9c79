#pragma once

#include <cstdint>

class csvg_writer;
struct epsf_t;

// Writes the stretchy symbols of a chain of drawing items, starting at `first`, as the writer's next
// elements.
using svg_symbol_writer = void (*)(csvg_writer& writer, const epsf_t* first);

// The writer of a stretchy-symbol code that the SVG picture draws from the symbol's own geometry
// (rules, brackets, corners, frames, arrows, harpoons and radicals) or from glyphs of the symbol
// fonts (fences, braces, integrals, long division, wide accents); null for a code drawn as the
// screen draws it (the vertical arrows).
svg_symbol_writer svg_symbol_writer_of(std::uint32_t code);
