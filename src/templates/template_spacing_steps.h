#pragma once

#include <cstdint>

class ceq;
class ceqn;

// The quantities and steps the template gap routines share. All lengths are in view units.
struct pair_sizes {
  float full = 0.0f;  // f: the Full size in points
  float size = 0.0f;  // s: the row's point size
  float view_size = 0.0f;  // sv: s scaled to the view
  std::uint32_t row_index = 0;  // the row's size index
  std::uint32_t view_rate = 100;
};

// The sizes of the row that holds the node.
pair_sizes sizes_of_row(const ceqn& eqn, const ceq* node);
// g(i) rounded: spacing setting i against the row's point size, in view units.
std::int32_t rounded_setting(const ceqn& eqn, const pair_sizes& sizes, std::int32_t index);
// w: the width of a space code at the row's size, shrunk by s / f in rows other than Full and
// Symbol.
float class_gap(const pair_sizes& sizes, std::int32_t code);
// Whether a row of the size index shrinks its class spaces.
bool shrinks_spaces(std::uint32_t row_index);
float shrunk(const pair_sizes& sizes, float width);

// Classes: an explicit class (flag 0x8) wins everywhere.
bool has_explicit_class(const ceq* node);
std::int32_t text_class(const ceq* node);
std::int32_t symbol_class(const ceq* node);
bool is_ordinary_class(std::int32_t space_class);
bool is_function_char(const ceq* node);
// The space code between two classes at a size index.
std::int32_t pair_code(const ceqn& eqn, std::int32_t left, std::int32_t right, std::uint32_t size_index);
// The code beside a function char: the function-name space when it is wider than the class
// space, unless the options turn it off at the function char's size index.
std::int32_t with_function_space(const ceqn& eqn, const pair_sizes& sizes, std::int32_t code,
                                 std::uint32_t function_index);

// Accents of a char.
bool has_accents(const ceq* node);
bool has_right_accents(const ceq* node);

// The shift of a script beside a char, in view units, from the char's script weights: for
// scripts after the char (right_side) or before it, by the char's font style; 0 for a style
// outside plain, bold, italic, bold italic.
std::int32_t script_shift(const ceqn& eqn, const ceq* chr, bool superscript, bool right_side, float view_size);

// The real children of a transparent template's base slot, skipping struts, phantoms and marks:
// the first or the last; null when the base is missing, empty or inside a multi-line or row box.
const ceq* first_base_child(const ceq* node);
const ceq* last_base_child(const ceq* node);
// The sum of the box lefts of a node and of each ancestor below the template.
std::int32_t offset_within(const ceq* node, const ceq* ancestor);
