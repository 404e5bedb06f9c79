#include "app/palette_categories.h"

namespace {

constexpr int s = palette_kind_symbol;
constexpr int t = palette_kind_template;

constexpr std::array<PaletteCategory, palette_category_count> categories = {{
    {"Cup", s, 3},
    {"Operator", s, 10},
    {"ExOperator", s, 11},
    {"Triang", s, 7},
    {"SArrow", s, 2},
    {"Relation", s, 5},
    {"NCup", s, 4},
    {"RelationB", s, 12},
    {"RelationC", s, 6},
    {"Logic", s, 9},
    {"Ellipces", s, 8},
    {"GreekA", s, 0},
    {"GreekB", s, 1},
    {"GreekC", s, 13},
    {"Shap", s, 14},
    {"Blkbd", s, 15},
    {"Callig", s, 16},
    {"Frakt", s, 17},
    {"Fence", t, 0},
    {"Fraction", t, 1},
    {"Root", t, 5},
    {"Subscript", t, 2},
    {"Limit", t, 9},
    {"Sum", t, 7},
    {"Integral", t, 6},
    {"Product", t, 8},
    {"Bar", t, 10},
    {"ArrowA", t, 11},
    {"ArrowB", t, 12},
    {"Matrix", t, 13},
    {"Box", t, 14},
    {"Not", t, 4},
    {"Accent", t, 3},
    {"Align", t, 17},
    {"TSpace", t, 15},
    {"AlignV", t, 16},
}};

// Member order with "NCup" (member 6) moved to second place.
constexpr std::array<int, palette_category_count> save_order = {
    0, 6, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
    18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
};

// Member order ending TSpace, AlignV, Align.
constexpr std::array<int, palette_category_count> restore_order = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
    18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 33,
};

}  // namespace

const std::array<PaletteCategory, palette_category_count>& palette_categories() { return categories; }
const std::array<int, palette_category_count>& palette_save_order() { return save_order; }
const std::array<int, palette_category_count>& palette_restore_order() { return restore_order; }

std::optional<int> palette_category_of(int kind, int group) {
  for (int i = 0; i < palette_category_count; ++i) {
    const PaletteCategory& row = categories[static_cast<std::size_t>(i)];
    if (row.kind == kind && row.group == group) return i;
  }
  return std::nullopt;
}
