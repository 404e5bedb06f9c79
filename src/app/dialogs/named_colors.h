#pragma once

#include <cstdint>
#include <span>
#include <string>

// The 147 colour keywords of SVG 1.1 with their sRGB values, numbered from 1 in the colour
// dialog's order: alphabetical, each Gray spelling just before its Grey twin.
struct named_color {
  int number;
  const char* name;
  std::uint32_t value;  // 0x00RRGGBB
};

inline constexpr int named_color_count = 147;

std::span<const named_color> named_colors();
// The first table index (from 0) with the value; -1 for none.
int find_named_color(std::uint32_t value);
// The first index at or after start with the value; -1 when none follows or start is past the table.
int find_next_named_color(int start, std::uint32_t value);

// The dialog's named-colour entry for a value (0 "Custom color", k the k-th colour) and, for a
// colour of two names, the text that shows both. The second name's entry is chosen only when the
// user's last pick was that entry.
struct named_color_match {
  int entry = 0;
  std::string alias_text;
};
named_color_match match_named_color(std::uint32_t value, int last_pick);
