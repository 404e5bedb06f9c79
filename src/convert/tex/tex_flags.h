#pragma once

#include <cstdint>

// Bits of ceq::flags that only the TeX import and writer use.
inline constexpr std::uint32_t tex_flag_mathstyle = 0x1;     // inside \mathstyle
inline constexpr std::uint32_t tex_flag_alignment = 0x80;    // a multibox whose alignment was given
inline constexpr std::uint32_t tex_flag_takes_left = 0x100;  // an infix command, until the row pass
inline constexpr std::uint32_t tex_flag_takes_right = 0x200;
inline constexpr std::uint32_t tex_flag_takes_body = 0x400;  // a big operator, until the row pass
