#pragma once

#include <cstdint>

// The children a template holds: its slots (boxes, or multi-line boxes in a slot's place) first,
// then its symbols (stretchy symbols, accents, large operators, integral signs, wide symbols).
// Every reader and factory builds a template in this shape and every layout relies on it; the
// matrix, whose children are its columns, has a shape of its own.
struct template_shape {
  std::uint8_t slots;
  std::uint8_t symbols;
};

// The shape of a template id 0-63; {0, 0} for any other id.
template_shape template_shape_of(std::uint32_t id);
