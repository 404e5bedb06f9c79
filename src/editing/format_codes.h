#pragma once

#include <cstdint>

// Style codes the Style menu passes (style indices of the equation's style table).
inline constexpr std::uint32_t style_function = 1;
inline constexpr std::uint32_t style_variable = 2;
inline constexpr std::uint32_t style_vector = 5;
inline constexpr std::uint32_t style_number = 6;
inline constexpr std::uint32_t style_text = 7;
inline constexpr std::uint32_t style_user_1 = 8;
inline constexpr std::uint32_t style_user_2 = 9;
inline constexpr std::uint32_t style_blackboard_bold = 33;
inline constexpr std::uint32_t style_calligraphic = 34;
inline constexpr std::uint32_t style_fraktur = 35;
inline constexpr std::uint32_t style_sans_serif = 36;
inline constexpr std::uint32_t style_monospace = 37;
