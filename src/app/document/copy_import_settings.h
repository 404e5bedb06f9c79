#pragma once

#include <cstdint>

class ceqn;
struct ceqn_settings;

// Which tables of parsed settings an equation takes over; the font names, the class spacing
// table, the operator variants, the background colour and the arrowheads always come along.
inline constexpr std::uint32_t import_spacings = 0x000F;
inline constexpr std::uint32_t import_styles = 0x00F0;
inline constexpr std::uint32_t import_sizes = 0x0F00;
inline constexpr std::uint32_t import_colors = 0xF000;
inline constexpr std::uint32_t import_everything = 0xFFFFFFFF;

// Copies what a parse of own text produced into the equation's tables. Always true.
bool copy_import_settings(ceqn& equation, const ceqn_settings& parsed, std::uint32_t parts);
