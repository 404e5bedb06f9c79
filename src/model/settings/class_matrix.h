#pragma once

#include <array>
#include <cstdint>

// Space codes between spacing classes: rows are the left class 0-11, columns the right class 0-10.
// Row 11 is no class of a node: column 0 is the space beside a function name, column 1 the space
// between its letters, columns 2-9 one switch per size index 0-7 and column 10 the option bits.
inline constexpr std::int32_t class_matrix_rows = 12;
inline constexpr std::int32_t class_matrix_columns = 11;
using class_matrix = std::array<std::array<std::int32_t, class_matrix_columns>, class_matrix_rows>;

// Spacing option bits, kept in row 11, column 10.
inline constexpr std::int32_t class_option_separate_letters_digits = 0x2;
inline constexpr std::int32_t class_option_no_function_space_in_scripts = 0x4;
inline constexpr std::int32_t class_option_decimal_comma = 0x8;

// The built-in matrix that a new equation copies.
const class_matrix& default_class_matrix();

// The space code between a left and a right class at a size index: 0 when the size index's switch
// in row 11 is 1; otherwise letters and digits (classes 9 and 10) count as ordinary characters and
// the code is the cell [left][right]. Classes outside the matrix answer 0. Only size indices 0-8
// have a switch cell in row 11; size index 10 (Subsub-Subscript) never gets class spacing, other
// indices have no switch.
std::int32_t class_space_code(const class_matrix& matrix, std::int32_t left, std::int32_t right,
                              std::int32_t size_index);
