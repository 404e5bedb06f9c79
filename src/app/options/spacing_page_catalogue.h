#pragma once

#include <cstdint>
#include <span>

#include "app/options/unit_field.h"

// One field of a spacing page: an edit and its unit list (or the page's check box or choice list)
// showing one spacing entry.
enum class spacing_control { unit_field, check_box, choice };

struct spacing_field_row {
  std::int32_t field;    // the field's number, which names its picture
  std::int32_t edit_id;  // the edit, the check box or the choice list
  std::int32_t list_id;  // the unit list; 0 for a check box or a choice list
  const char* caption;
  std::int32_t setting;  // spacing entry 0-144
  unit_list_kind list;
  field_check check;
  std::int32_t low;      // bounds of a clamp
  std::int32_t high;
  std::int32_t picture;  // the illustration's resource id
  spacing_control control = spacing_control::unit_field;
};

// One tab of the spacing sheet, its fields in screen order.
struct spacing_page_entry {
  const char* class_name;
  std::int32_t template_id;
  const char* title;
  const char* note;  // a line of text under the fields, or null
  std::span<const spacing_field_row> fields;
};

// The 17 spacing pages in tab order.
std::span<const spacing_page_entry> spacing_page_catalogue();

// The choices of the baseline list (spacing 121 holds the choice + 1).
inline constexpr const char* baseline_choices[] = {
    "First line's baseline",
    "Center line's baseline",
    "Last line's baseline",
    "Bottom of equation",
    "Top of equation",
    "Baseline Displacement value",
};
// The baseline list's pictures: one for each choice, numbered from 7.
inline constexpr std::int32_t first_baseline_picture = 7;

// Spacing entries that no page shows: they pass through the sheet unchanged.
inline constexpr std::int32_t spacings_without_control[] = {38, 52, 53, 54, 123, 133, 134, 140, 141, 142};
