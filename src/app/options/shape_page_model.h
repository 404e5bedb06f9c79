#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/settings/arrowhead.h"

// The spaces the Space and Shift+Space keys insert, in list order (codes: space_code_from_index).
inline constexpr std::array<const char*, 29> space_width_names{
    "Space char of the font", "1/16 Em Space", "1/8 Em Space", "1/6 Em Space", "1/4 Em Space",
    "1/3 Em Space", "1/2 Em Space", "Full Em Space", "'n' space", "1/2 'n' space",
    "1/16 Full Size", "1/8 Full Size", "1/6 Full Size", "1/4 Full Size", "1/3 Full Size",
    "1/2 Full Size", "Full Size", "0 pt", "0.5 pt", "1 pt",
    "2 pt", "3 pt", "4 pt", "0.5 q", "1 q",
    "2 q", "3 q", "4 q", "5 q",
};

// The list entry of a space code: entry 0 for code 27 and for any code outside 0-29.
std::int32_t space_list_index(std::int32_t code);

// Sum shapes 1-4 and integral shapes 1-3, by list index.
inline constexpr std::array<const char*, 4> sum_shape_names{"Eastern shape", "Western shape", "Western Classic shape",
                                                            "Eastern Modern shape"};
inline constexpr std::array<const char*, 3> integral_shape_names{"Normal shape", "Square shape", "Vertical shape"};

// The five values an arrowhead is built from; scale is the denominator of "1/n".
struct arrow_values {
  std::int32_t height = 0;
  std::int32_t peak = 0;
  std::int32_t center = 0;
  std::int32_t thickness = 0;
  std::int32_t scale = 0;
  friend constexpr bool operator==(const arrow_values&, const arrow_values&) = default;
};

struct arrow_preset_row {
  const char* name;
  arrow_values values;
};

// Rows 1-11 of the preset list; row 0 ("Document Setting") holds the document's own arrowhead.
inline constexpr std::array<arrow_preset_row, 11> arrow_preset_rows{{
    {"Stealth Small", {60, 80, 55, 8, 28}},
    {"Stealth Medium", {80, 100, 65, 8, 28}},
    {"Stealth Large", {100, 80, 50, 12, 28}},
    {"Triangle Small", {50, 80, 80, 6, 28}},
    {"Triangle Medium", {60, 90, 90, 8, 28}},
    {"Triangle Large", {100, 80, 80, 10, 28}},
    {"Diamond 1", {60, 70, 100, 8, 28}},
    {"Diamond 2", {60, 40, 80, 8, 28}},
    {"QJ Plexon v2.5x", {80, 120, 80, 8, 28}},
    {"QJ Plexon v2.x", {96, 76, 58, 12, 36}},
    {"QJ Plexon v1.x", {128, 69, 38, 14, 32}},
}};
inline constexpr const char* document_preset_name = "Document Setting";

enum class arrow_spin { height, peak, center, thickness, scale };

// A spin of the arrowhead: its control, its label and caption, and its step per click.
struct arrow_spin_row {
  arrow_spin spin;
  std::int32_t spin_id;
  std::int32_t label_id;
  const char* caption;
  std::int32_t step;
};

inline constexpr std::array<arrow_spin_row, 5> arrow_spin_rows{{
    {arrow_spin::height, 1102, 1167, "Arrow Height:", 2},
    {arrow_spin::peak, 1162, 1168, "Peak Distance:", 1},
    {arrow_spin::center, 1163, 1169, "Center Distance:", 1},
    {arrow_spin::thickness, 1164, 1170, "Line Thickness:", 2},
    {arrow_spin::scale, 1165, 1171, "Real size Scale:", 1},
}};

// The five values of a left arrowhead: peak and center are the x of points 1 and 0 when the tip
// (point 2) lies left of point 1, else the width less them; the thickness is the distance of
// points 0 and 4. The tip decides, not the order of points 1 and 0 in height: the built-in
// presets list their outline from the top, the built heads from the bottom.
arrow_values arrow_values_of(const ceqn_glyph& left);
ceqn_glyph left_arrowhead_of(const arrow_values& values);
ceqn_glyph right_arrowhead_of(const arrow_values& values);

// The Shape page: space codes of the two keys (list indices), sum and integral shapes (index =
// shape - 1), the arrowhead preset and the five spins.
struct shape_page_model {
  std::int32_t space_index = 0;
  std::int32_t shift_space_index = 0;
  std::int32_t sum_index = 0;
  std::int32_t integral_index = 0;
  std::int32_t preset = 0;
  arrow_values spins;
  arrow_values document_row;  // preset row 0
  ceqn_glyph document_left;   // the document's own heads, kept while the spins show them
  ceqn_glyph document_right;

  void show_arrowheads(const ceqn_glyph& left, const ceqn_glyph& right);
  bool spins_enabled() const { return preset == 0; }
  arrow_values preset_values(std::int32_t row) const;
  void pick_preset(std::int32_t row);
  // One click of a spin (delta +1 or -1 steps); false, changing nothing, when the new value
  // leaves the accepted range: height from the thickness to 122, peak 0-140, center 1-140,
  // thickness 2 to the height, scale 1-50.
  bool spin(arrow_spin which, std::int32_t delta);
  std::int32_t value(arrow_spin which) const;
  // The label beside a spin: the number, "1/n" for the scale.
  std::string label(arrow_spin which) const;
  // The arrowheads OK and Preview install: the preset's own on rows 1-11; on row 0 the document's
  // own while the spins show its values, else built from the spins.
  ceqn_glyph chosen_left() const;
  ceqn_glyph chosen_right() const;
};
