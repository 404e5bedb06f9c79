#pragma once

#include <array>
#include <cstdint>
#include <span>

class ceq;
class ceqn_editor;

// The template families the Format commands look for, by template id.
inline constexpr std::array<std::uint32_t, 4> family_fences = {0, 1, 2, 5};
inline constexpr std::array<std::uint32_t, 3> family_fence_types = {0, 1, 2};
inline constexpr std::array<std::uint32_t, 4> family_horizontal_fences = {45, 46, 3, 4};
inline constexpr std::array<std::uint32_t, 6> family_scripts = {15, 16, 17, 18, 19, 20};
inline constexpr std::array<std::uint32_t, 21> family_aligned = {6,  7,  8,  9,  10, 11, 12, 13, 14, 45, 46,
                                                                 43, 44, 54, 55, 60, 3,  4,  57, 61, 62};
inline constexpr std::array<std::uint32_t, 10> family_large_operators = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
inline constexpr std::array<std::uint32_t, 5> family_integrals = {30, 31, 32, 33, 34};
inline constexpr std::array<std::uint32_t, 14> family_limits = {31, 32, 33, 34, 36, 37, 38, 39, 25, 26, 24, 28, 29, 27};
inline constexpr std::array<std::uint32_t, 1> family_matrix = {47};

// The template a command acts on: from the caret element (else the caret box) upward, the first
// template of the family; null when there is none.
ceq* target_template(const ceqn_editor& editor, std::span<const std::uint32_t> family);

// The first, second and third values of a template's alignment record (0 without one).
std::int32_t template_align_value(const ceq* tmpl, int which);
