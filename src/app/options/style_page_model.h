#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/mystring.h"
#include "model/settings/ceqn_style.h"
#include "model/settings/ceqn_table.h"

// A row of the Style page: style entry 11 x level + row.
struct style_row {
  const char* label;
  std::int32_t font_id;
  std::int32_t bold_id;
  std::int32_t italic_id;
};

inline constexpr std::array<style_row, 11> style_rows{{
    {"Math", 1032, 1370, 1371},
    {"Function", 1033, 1372, 1373},
    {"Variables", 1034, 1374, 1375},
    {"L.C. Greek", 1035, 1376, 1377},
    {"U.C. Greek", 1036, 1378, 1379},
    {"Vector", 1047, 1380, 1381},
    {"Numbers", 1039, 1382, 1384},
    {"Text", 1040, 1383, 1385},
    {"User 1", 1041, 1386, 1387},
    {"User 2", 1139, 1388, 1389},
    {"Operator + - = < >", 1140, 1390, 1391},
}};

inline constexpr std::array<const char*, 3> style_levels{"Normal boxes", "Sub boxes", "Sub-Sub boxes"};

// The choice of the 16 font names; the last keeps the names the document had when the sheet opened.
inline constexpr std::array<const char*, 4> font_set_choices{
    "Factory Setting",
    "QJ Velmorant Fonts(Legacy setting)",
    "QJa Velmorant Fonts(Same fonts in Sub/Sub-sub boxes)",
    "Document defined set of Operators & Symbols fonts",
};
inline constexpr std::int32_t document_font_set = 3;

using font_name_table = std::array<mystring, ceqn_table::font_count>;

// The first built-in font set whose 16 names all equal these, else document_font_set.
std::int32_t font_set_of(const font_name_table& names);
// The names a choice stands for: a built-in set, or the document's own for document_font_set.
font_name_table font_names_of_set(std::int32_t set, const font_name_table& document_names);

// The list entry a font name selects: the first, searching from the second entry to the end and
// then the first, whose text begins with the name, letter case ignored; -1 when none does.
std::int32_t font_entry_for(std::string_view name, std::span<const std::string> entries);

// The Style page's own copy of the 33 styles, the level shown and the font-set choice.
struct style_page_model {
  std::array<ceqn_style, ceqn_table::style_count> styles{};
  std::int32_t level = 0;
  std::int32_t font_set = document_font_set;

  const ceqn_style& row_style(std::size_t row) const { return styles[index(row)]; }
  void set_font(std::size_t row, const mystring& name) { styles[index(row)].font_name = name; }
  // The code becomes 1 x bold + 2 x italic; other bits are dropped.
  void set_bold_italic(std::size_t row, bool bold, bool italic);

 private:
  std::size_t index(std::size_t row) const { return style_rows.size() * static_cast<std::size_t>(level) + row; }
};
