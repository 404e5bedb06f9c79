#pragma once

#include <cstdint>

// The spacing settings of the radical signs.
namespace radical_setting {
inline constexpr std::int32_t height = 22;                 // "Radical height"
inline constexpr std::int32_t depth = 23;                  // "Radical depth"
inline constexpr std::int32_t gap = 26;                    // "Radical gap"
inline constexpr std::int32_t overhang = 27;               // "Radical overhang"
inline constexpr std::int32_t line_thickness = 28;         // "Radical line thickness"
inline constexpr std::int32_t minimum_gap = 29;            // "Minimum gap"
inline constexpr std::int32_t tail_thickness = 74;         // "Tail line thickness"
inline constexpr std::int32_t minimum_field_width = 75;    // "Minimum field width"
inline constexpr std::int32_t tail_end_elevation = 76;     // "Tail-end elevation", a ratio
inline constexpr std::int32_t tail_end_height = 77;        // "Tail-end height", a ratio
inline constexpr std::int32_t tail_end_width = 78;         // "Tail-end width", a ratio
inline constexpr std::int32_t tail_width = 79;             // "Tail width", a ratio
inline constexpr std::int32_t slope_width = 80;            // "Slope width", a ratio
inline constexpr std::int32_t width_ratio_factor = 81;     // "Width ratio factor", a ratio
inline constexpr std::int32_t max_tall_width = 82;         // "Max width for tall radical"
inline constexpr std::int32_t tail_end_thickness = 85;     // "Tail-end thickness"
inline constexpr std::int32_t sub_box_thickness = 94;      // "Sub-box line thickness", a ratio
}  // namespace radical_setting

// The size index of the smallest script size, where strokes thin once more.
inline constexpr std::uint32_t smallest_script_index = 10;

// Subscript, sub-subscript and sub-sub-subscript sizes: strokes thin by "Sub-box line thickness".
constexpr bool is_script_size_index(std::uint32_t index) { return index == 1 || index == 2 || index == smallest_script_index; }
