#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "editing/insert_groups.h"

// A palette item: kind 0 template, 1 symbol; group = the editor's insert group of that kind
// (template_group or symbol_group); item = the cell in the group's sheet, row by row.
inline constexpr int palette_kind_template = 0;
inline constexpr int palette_kind_symbol = 1;
inline constexpr int palette_group_count = insert_group_count;

// One detachable palette: the profile key under which its floating window is saved, the group it
// shows, and the title its window shows the user.
struct PaletteCategory {
  std::string_view key;
  int kind;
  int group;
  std::string_view title;
};

inline constexpr int palette_category_count = 36;

// The categories in the frame's member order (bar 1 to 36).
const std::array<PaletteCategory, palette_category_count>& palette_categories();
// Member-order indexes in save order (NCup second) and in restore order (TSpace, AlignV, Align
// last).
const std::array<int, palette_category_count>& palette_save_order();
const std::array<int, palette_category_count>& palette_restore_order();
// The member-order index of the category that shows a group; none for a group outside the tables.
std::optional<int> palette_category_of(int kind, int group);
