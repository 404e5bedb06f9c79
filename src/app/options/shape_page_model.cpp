/*
 * Holds the arrowhead state of the Shape page and turns it into the glyphs to install.
 * show_arrowheads has to run first: it stores the document's two heads and the five values read
 * from the left one. Picking a preset row copies its values into the spins, which can be clicked
 * only on row 0. The chosen heads then come from the preset list, from the document or from a
 * build out of the spins.
 */
#include "app/options/shape_page_model.h"

#include <cstdlib>

#include "app/document/text_helpers.h"

namespace {

constexpr std::int32_t largest_height = 122;
constexpr std::int32_t largest_distance = 140;
constexpr std::int32_t smallest_thickness = 2;
constexpr std::int32_t largest_scale = 50;

std::int32_t& member(arrow_values& values, arrow_spin which) {
  switch (which) {
    case arrow_spin::height: return values.height;
    case arrow_spin::peak: return values.peak;
    case arrow_spin::center: return values.center;
    case arrow_spin::thickness: return values.thickness;
    case arrow_spin::scale: return values.scale;
  }
  return values.height;
}

}  // namespace

std::int32_t space_list_index(std::int32_t code) {
  constexpr std::int32_t unlisted_code = 27;
  constexpr std::int32_t largest_code = 29;
  return code < 0 || code > largest_code || code == unlisted_code ? 0 : space_index_from_code(code);
}

// Measures from the edge the tip points to, so both forms give the same numbers: at width 100, a
// mirrored head with point 1 at x 20 and point 0 at 45 yields peak 80 and center 55. Point 4 is
// read too, so the outline needs at least five points.
arrow_values arrow_values_of(const ceqn_glyph& left) {
  const mypoint p0 = left.point(0);
  const mypoint p1 = left.point(1);
  const bool left_form = left.point(2).x < p1.x;
  arrow_values values;
  values.height = left.height();
  values.scale = left.value();
  values.peak = left_form ? p1.x : left.width() - p1.x;
  values.center = left_form ? p0.x : left.width() - p0.x;
  values.thickness = std::abs(p0.y - left.point(4).y);
  return values;
}

ceqn_glyph left_arrowhead_of(const arrow_values& v) {
  return ceqn_glyph(make_left_arrowhead(v.height, v.peak, v.center, v.thickness, v.scale));
}

ceqn_glyph right_arrowhead_of(const arrow_values& v) {
  return ceqn_glyph(make_right_arrowhead(v.height, v.peak, v.center, v.thickness, v.scale));
}

void shape_page_model::show_arrowheads(const ceqn_glyph& left, const ceqn_glyph& right) {
  document_left = left;
  document_right = right;
  document_row = arrow_values_of(left);
  preset = 0;
  spins = document_row;
}

arrow_values shape_page_model::preset_values(std::int32_t row) const {
  if (row <= 0 || static_cast<std::size_t>(row) > arrow_preset_rows.size()) return document_row;
  return arrow_preset_rows[static_cast<std::size_t>(row - 1)].values;
}

// Going back to row 0 reloads the document's values, so earlier spin changes are lost.
void shape_page_model::pick_preset(std::int32_t row) {
  if (row < 0 || static_cast<std::size_t>(row) > arrow_preset_rows.size()) return;
  preset = row;
  spins = preset_values(row);
}

// A click that would leave the range is refused whole, not cut to the limit: height 121 stays,
// because 121 + 2 passes 122. Height and thickness bound each other, so an accepted click never
// leaves the line thicker than the head is high.
bool shape_page_model::spin(arrow_spin which, std::int32_t delta) {
  if (!spins_enabled()) return false;
  std::int32_t step = 1;
  for (const arrow_spin_row& row : arrow_spin_rows) {
    if (row.spin == which) step = row.step;
  }
  const std::int32_t next = value(which) + delta * step;
  bool accepted = false;
  switch (which) {
    case arrow_spin::height: accepted = next >= spins.thickness && next <= largest_height; break;
    case arrow_spin::peak: accepted = next >= 0 && next <= largest_distance; break;
    case arrow_spin::center: accepted = next >= 1 && next <= largest_distance; break;
    case arrow_spin::thickness: accepted = next >= smallest_thickness && next <= spins.height; break;
    case arrow_spin::scale: accepted = next >= 1 && next <= largest_scale; break;
  }
  if (accepted) member(spins, which) = next;
  return accepted;
}

std::int32_t shape_page_model::value(arrow_spin which) const {
  // member returns a writable reference, so this const method hands it a copy.
  arrow_values copy = spins;
  return member(copy, which);
}

std::string shape_page_model::label(arrow_spin which) const {
  const std::string number = std::to_string(value(which));
  return which == arrow_spin::scale ? "1/" + number : number;
}

ceqn_glyph shape_page_model::chosen_left() const {
  const auto presets = arrowhead_presets();
  if (preset > 0 && static_cast<std::size_t>(preset) <= presets.size()) {
    return ceqn_glyph(presets[static_cast<std::size_t>(preset - 1)].left);
  }
  return spins == document_row ? document_left : left_arrowhead_of(spins);
}

ceqn_glyph shape_page_model::chosen_right() const {
  const auto presets = arrowhead_presets();
  if (preset > 0 && static_cast<std::size_t>(preset) <= presets.size()) {
    return ceqn_glyph(presets[static_cast<std::size_t>(preset - 1)].right);
  }
  // document_row was read from the left head, yet it decides for both sides: one changed spin
  // rebuilds both heads, and spinning back restores both originals.
  return spins == document_row ? document_right : right_arrowhead_of(spins);
}
