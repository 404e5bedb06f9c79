#pragma once

#include <cstdint>

class ceq;

// Moves of a template's children while it is laid out.

// Moves a node's box by (dx, dy), each edge held in the int range: lengths made from settings
// and levels read from a file may be anything.
void move_box(ceq* node, std::int64_t dx, std::int64_t dy);
// Puts the node's box at the origin, keeping its size.
void move_to_origin(ceq* node);
// Puts every child of the node at the origin, so that a layout never starts from the places an
// earlier one left.
void children_to_origin(ceq* node);
