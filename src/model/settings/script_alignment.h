#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The alignment modes 0-5 of a script box, as the "Sub/Superscript box alignment" dialog offers
// them. Mode 5 shifts the baseline by a percentage within the limits below.
std::span<const char* const> script_alignment_labels();

inline constexpr std::int32_t script_alignment_shift_mode = 5;

inline constexpr std::int32_t script_alignment_shift_min = -100;
inline constexpr std::int32_t script_alignment_shift_max = 100;

// Profile keys (section "DIVevedav") where "Make Default" keeps the mode and the shift of a script
// box size.
struct script_alignment_keys {
  const char* mode;
  const char* shift;
};

// The keys of script box size 0, 1 or 2; none for another size.
std::optional<script_alignment_keys> script_alignment_profile_keys(std::int32_t box_size);
