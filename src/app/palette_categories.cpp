/*
 * Holds the fixed table of palette categories, two orders for walking through it, and the search
 * from a kind and group back to a category. A category is known by its row number, which the order
 * tables store and the search returns, so the tables and the rows must change together.
 */
#include "app/palette_categories.h"

namespace {

constexpr int s = palette_kind_symbol;
constexpr int t = palette_kind_template;

// Symbol rows come first, then template rows, and within each kind every group from 0 to 17
// appears once. Moving a row changes its number and breaks both order tables below.
constexpr std::array<PaletteCategory, palette_category_count> categories = {{
    {"Cup", s, 3, "Sets"},
    {"Operator", s, 10, "Operators"},
    {"ExOperator", s, 11, "Circled and Boxed Operators"},
    {"Triang", s, 7, "Triangles and Lattices"},
    {"SArrow", s, 2, "Arrows"},
    {"Relation", s, 5, "Relations"},
    {"NCup", s, 4, "Negated Sets"},
    {"RelationB", s, 12, "Logic and Letter-like Symbols"},
    {"RelationC", s, 6, "Negated Relations"},
    {"Logic", s, 9, "Equivalences"},
    {"Ellipces", s, 8, "Dots"},
    {"GreekA", s, 0, "Greek Capitals"},
    {"GreekB", s, 1, "Greek Lower Case"},
    {"GreekC", s, 13, "Miscellaneous Symbols"},
    {"Shap", s, 14, "Shapes"},
    {"Blkbd", s, 15, "Blackboard Bold"},
    {"Callig", s, 16, "Calligraphic"},
    {"Frakt", s, 17, "Fraktur"},
    {"Fence", t, 0, "Fences"},
    {"Fraction", t, 1, "Fractions"},
    {"Root", t, 5, "Roots and Divisions"},
    {"Subscript", t, 2, "Scripts"},
    {"Limit", t, 9, "Limits and Scripts on Operators"},
    {"Sum", t, 7, "Sums"},
    {"Integral", t, 6, "Integrals"},
    {"Product", t, 8, "Products and Large Operators"},
    {"Bar", t, 10, "Bars and Braces"},
    {"ArrowA", t, 11, "Arrows over Slots"},
    {"ArrowB", t, 12, "Labelled Arrows"},
    {"Matrix", t, 13, "Matrices"},
    {"Box", t, 14, "Frames"},
    {"Not", t, 4, "Strike-throughs"},
    {"Accent", t, 3, "Accents"},
    {"Align", t, 17, "Alignment Mark"},
    {"TSpace", t, 15, "Spaces and Dashes"},
    {"AlignV", t, 16, "Struts"},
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

// The references stay valid for the whole run, as the tables are static constants.
const std::array<PaletteCategory, palette_category_count>& palette_categories() { return categories; }
// Entries are row numbers, not groups: position 1 holds 6, the row of "NCup", whose group is 4.
const std::array<int, palette_category_count>& palette_save_order() { return save_order; }
const std::array<int, palette_category_count>& palette_restore_order() { return restore_order; }

// Template group 5 gives 20, the row of "Root". The kind is needed because both kinds use the same
// group numbers; an unlisted pair gives nothing.
std::optional<int> palette_category_of(int kind, int group) {
  for (int i = 0; i < palette_category_count; ++i) {
    const PaletteCategory& row = categories[static_cast<std::size_t>(i)];
    if (row.kind == kind && row.group == group) return i;
  }
  return std::nullopt;
}
