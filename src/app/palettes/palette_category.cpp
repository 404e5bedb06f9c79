/*
 * Holds one fixed table of the detachable palettes and two permutations of its row numbers. A
 * row's position is its identity: both permutations and the group lookup speak in these indexes,
 * and the layout code uses the same number to index its own per-palette array. Saving walks the
 * table in one order and reopening in the other, so either order can change without moving a row.
 * The data is constexpr, so the references handed out stay valid for the whole run.
 */
#include "app/palettes/palette_category.h"

namespace {

constexpr int s = palette_kind_symbol;
constexpr int t = palette_kind_template;

// The index arrays below count on this row order, so inserting or moving a row means revising
// both. Change the rows and palette_category_count together, because std::array accepts too few
// initialisers and would leave the last rows with an empty key. The key is also the stem of
// profile entries: renaming "Cup" would orphan a saved "Cup", "Cup x" and "Cup y".
constexpr std::array<PaletteCategory, palette_category_count> categories = {{
    {"Cup", s, symbol_group_cup, "Sets"},
    {"Operator", s, symbol_group_pm, "Operators"},
    {"ExOperator", s, symbol_group_oplus, "Circled and Boxed Operators"},
    {"Triang", s, symbol_group_triangle, "Triangles and Lattices"},
    {"SArrow", s, symbol_group_arrow, "Arrows"},
    {"Relation", s, symbol_group_leq, "Relations"},
    {"NCup", s, symbol_group_ncup, "Negated Sets"},
    {"RelationB", s, symbol_group_therefore, "Logic and Letter-like Symbols"},
    {"RelationC", s, symbol_group_nleq, "Negated Relations"},
    {"Logic", s, symbol_group_doteqdot, "Equivalences"},
    {"Ellipces", s, symbol_group_dddot, "Dots"},
    {"GreekA", s, symbol_group_ugreek, "Greek Capitals"},
    {"GreekB", s, symbol_group_lgreek, "Greek Lower Case"},
    {"GreekC", s, symbol_group_etc, "Miscellaneous Symbols"},
    {"Shap", s, symbol_group_shap, "Shapes"},
    {"Blkbd", s, symbol_group_mathbb, "Blackboard Bold"},
    {"Callig", s, symbol_group_mathcal, "Calligraphic"},
    {"Frakt", s, symbol_group_mathfrak, "Fraktur"},
    {"Fence", t, template_group_fence, "Fences"},
    {"Fraction", t, template_group_fraction, "Fractions"},
    {"Root", t, template_group_root, "Roots and Divisions"},
    {"Subscript", t, template_group_sbspscript, "Scripts"},
    {"Limit", t, template_group_limit, "Limits and Scripts on Operators"},
    {"Sum", t, template_group_sum, "Sums"},
    {"Integral", t, template_group_integral, "Integrals"},
    {"Product", t, template_group_largeop, "Products and Large Operators"},
    {"Bar", t, template_group_overbar, "Bars and Braces"},
    {"ArrowA", t, template_group_overarrow, "Arrows over Slots"},
    {"ArrowB", t, template_group_longarrow, "Labelled Arrows"},
    {"Matrix", t, template_group_matrix, "Matrices"},
    {"Box", t, template_group_box, "Frames"},
    {"Not", t, template_group_negate, "Strike-throughs"},
    {"Accent", t, template_group_accent, "Accents"},
    {"Align", t, template_group_align, "Alignment Mark"},
    {"TSpace", t, template_group_space, "Spaces and Dashes"},
    {"AlignV", t, template_group_phantom, "Struts"},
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

// Kind and group must match together, since both kinds number their groups over the same range.
// The first match wins, so a second row for the same pair would not be found. The result is a
// position in the table, not in the save order: "NCup" gives 6 although it is saved second.
std::optional<int> palette_category_of(int kind, int group) {
  for (int i = 0; i < palette_category_count; ++i) {
    const PaletteCategory& row = categories[static_cast<std::size_t>(i)];
    if (row.kind == kind && row.group == group) return i;
  }
  // No row shows this group, so callers must test the result before indexing with it.
  return std::nullopt;
}
