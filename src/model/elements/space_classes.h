#pragma once

#include <cstdint>

// Spacing classes of nodes: the rows and columns of an equation's class matrix, named as the
// spacing dialog lists them. Row 11 of the matrix is no class of any node.
enum space_class : std::int32_t {
  space_class_ordinary = 0,
  space_class_large_operator = 1,
  space_class_single_operator = 2,  // a binary operator used as a sign
  space_class_binary = 3,
  space_class_relation = 4,
  space_class_opening = 5,
  space_class_closing = 6,
  space_class_punctuation = 7,
  space_class_inner_template = 8,
  space_class_alphabet = 9,
  space_class_numeric = 10,
};
