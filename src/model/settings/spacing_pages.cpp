/*
 * Describes the pages of the spacing dialog as constant data. Each page has its own array of rows,
 * and the page table ties an array to a title and a class name. A row's index selects the spacing
 * entry, while its place in the array sets where it is shown, so rows can move freely but their
 * indices must stay. Entries 38, 52 to 54, 123, 133, 134 and 140 to 142 have no row.
 */
#include "model/settings/spacing_page.h"

#include <array>

namespace {

// The rows follow the page and not the entry numbers: 61 stands between 1 and 2.
constexpr spacing_label fence_labels[] = {
    {0, "Overhang adjustment", nullptr},
    {1, "Horizontal gap", nullptr},
    {61, "Line height adjustment", nullptr},
    {2, "Line horizontal gap", nullptr},
    {3, "Line thinkness", nullptr},
    {83, "Minimum field width", nullptr},
    {84, "Incremental unit for fixed fence", nullptr},
    {99, "Bold line thickness adjustment", nullptr},
};

constexpr spacing_label fract_labels[] = {
    {4, "Numerator height", nullptr},
    {5, "Denominator depth", nullptr},
    {6, "Bar overhang", nullptr},
    {7, "Bar thinkness", nullptr},
    {8, "Sub-bar thinkness", nullptr},
    {95, "Minimum gap to bar", nullptr},
    {9, "Slash/Diagonal gap", nullptr},
    {126, "Angle division width", nullptr},
    {127, "Angle division height", nullptr},
};

// A label does not identify an entry. "Minimum gap" is entry 12 here, 29 for radicals, 40 for
// accents and 44 for framed boxes.
constexpr spacing_label limit_labels[] = {
    {10, "Limit height", nullptr},
    {11, "Limit depth", nullptr},
    {12, "Minimum gap", nullptr},
};

// Scripts on the left of a character have rows of their own, 103 and 104, with labels that start
// with L.
constexpr spacing_label script_labels[] = {
    {13, "Superscript height", nullptr},
    {14, "Subscript depth", nullptr},
    {15, "Superscript Before gap", nullptr},
    {16, "Superscript After gap", nullptr},
    {62, "Subspcript Before gap", nullptr},
    {63, "Subscript After gap", nullptr},
    {103, "LSuperspcript After gap", nullptr},
    {104, "LSubscript After gap", nullptr},
};

// Several labels match those of the character page but belong to separate entries: "Superscript
// Before gap" is 89 here and 15 there.
constexpr spacing_label script2_labels[] = {
    {87, "Superscript adjustment", nullptr},
    {88, "Subscript adjustment", nullptr},
    {89, "Superscript Before gap", nullptr},
    {90, "Subspcript Before gap", nullptr},
    {118, "Sub-Superscript gap", nullptr},
    {115, "Superscript Bfr gap for curved Fences", nullptr},
    {116, "Subscript Bfr gap for curved Fences", nullptr},
    {91, "Tolerance to align with Char super/subscript", nullptr},
};

// "Min. Line gap" is entry 93 for matrix rows; the text page has the same label on entry 65.
constexpr spacing_label matrix_labels[] = {
    {17, "Row spacing", nullptr},
    {93, "Min. Line gap", nullptr},
    {18, "Column spacing", nullptr},
    {19, "Line thickness", nullptr},
    {20, "Horizontal overhang", nullptr},
    {21, "Vertical overhang", nullptr},
};

// The horizontal script gap, 25, is shown before the vertical one, 24. "Minimum field width" is
// entry 75 here and 83 on the fence page.
constexpr spacing_label root_labels[] = {
    {22, "Radical height", nullptr},
    {23, "Radical depth", nullptr},
    {25, "Script horizontal gap", nullptr},
    {24, "Script vertical gap", nullptr},
    {120, "Script gap raising ratio", nullptr},
    {26, "Radical gap", nullptr},
    {27, "Radical overhang", nullptr},
    {28, "Radical line thickness", nullptr},
    {29, "Minimum gap", nullptr},
    {75, "Minimum field width", nullptr},
};

// Continues the radical settings on a second page, so an entry belongs in one of the two arrays
// and not in both.
constexpr spacing_label root2_labels[] = {
    {74, "Tail line thickness", nullptr},
    {85, "Tail-end thickness", nullptr},
    {94, "Sub-box line thickness", nullptr},
    {76, "Tail-end elevation", nullptr},
    {77, "Tail-end height", nullptr},
    {78, "Tail-end width", nullptr},
    {79, "Tail width", nullptr},
    {80, "Slope width", nullptr},
    {81, "Width ratio factor", nullptr},
    {82, "Max width for tall radical", nullptr},
};

constexpr spacing_label sum_labels[] = {
    {30, "Over box height", nullptr},
    {31, "Under box depth", nullptr},
    {32, "Large operator gap", nullptr},
    {119, "Integral box gap", nullptr},
    {129, "Integral vertical shift", nullptr},
    {113, "Integral subbox shift", nullptr},
    {114, "Integral circle size", nullptr},
    {92, "Max height to stay inbetween script boxes", nullptr},
};

// "Italic overhang" is entry 106 here, and entry 107 is its counterpart on the arrow page.
constexpr spacing_label over_labels[] = {
    {33, "Embellishment height", nullptr},
    {34, "Embellishment depth", nullptr},
    {35, "Line thickness", nullptr},
    {36, "Minimum gap above", nullptr},
    {71, "Min. line width", nullptr},
    {73, "Left overhang", nullptr},
    {105, "Right overhang", nullptr},
    {106, "Italic overhang", nullptr},
    {124, "Minimum gap below", nullptr},
    {125, "Nested bar/arrow gap", nullptr},
};

// The last four rows carry the same heading and stand next to each other, so they form one group.
// A row added to that group needs the heading text too, and a row above it needs null.
constexpr spacing_label accent_labels[] = {
    {37, "Embellishment height", nullptr},
    {40, "Minimum gap", nullptr},
    {39, "Prime height", nullptr},
    {100, "Prime offset", nullptr},
    {101, "Left Prime offset", nullptr},
    {102, "Prime After gap", nullptr},
    {108, "Right accent offset", "Template Accents"},
    {110, "Left accent offset", "Template Accents"},
    {111, "Left/Right accent height", "Template Accents"},
    {109, "Upper accent gap", "Template Accents"},
};

constexpr spacing_label box_labels[] = {
    {41, "Height", nullptr},
    {42, "Depth", nullptr},
    {43, "Frame Side gap", nullptr},
    {44, "Minimum gap", nullptr},
    {45, "Frame thickness", nullptr},
    {137, "Corner Width", nullptr},
    {138, "Corner Height", nullptr},
    {139, "Corner Side gap", nullptr},
    {135, "Circle line thickness", nullptr},
    {136, "Circle Min. gap", nullptr},
};

constexpr spacing_label not_labels[] = {
    {46, "Top Overhang", nullptr},
    {131, "Bottom Overhang", nullptr},
    {132, "Side Overhang", nullptr},
    {47, "Through line thickness", nullptr},
};

// Entry 144, the highest index in use, sits between the over and under arrow rows that it belongs
// with.
constexpr spacing_label arrow_labels[] = {
    {48, "Over arrow height", nullptr},
    {144, "Center arrow height", nullptr},
    {49, "Under arrow depth", nullptr},
    {70, "Min. arrow width", nullptr},
    {72, "Arrow head overhang", nullptr},
    {86, "Arrow tail overhang", nullptr},
    {107, "Italic overhang", nullptr},
    {50, "Long arrow over gap", nullptr},
    {51, "Long arrow under gap", nullptr},
    {64, "Long arrow length", nullptr},
};

constexpr spacing_label text_labels[] = {
    {55, "Line spacing", nullptr},
    {56, "Sub-line spacing", nullptr},
    {65, "Min. Line gap", nullptr},
    {66, "Min. Sub line gap", nullptr},
    {128, "Line btwn Boxes Overhang", nullptr},
    {98, "Baseline displacement", nullptr},
    {96, "Min. Ascent reserve", nullptr},
    {97, "Min. Descent reserve", nullptr},
};

// The value of entry 121 is a choice from 1 to 6, whose texts are in the baseline location list
// further down, and not a free measure.
constexpr spacing_label bounding_labels[] = {
    {57, "Left Margin", nullptr},
    {58, "Right Margin", nullptr},
    {59, "Top Margin", nullptr},
    {60, "Bottom Margin", nullptr},
    {117, "Max. Equation Width", nullptr},
    {121, "Baseline Location", nullptr},
    {112, "Overpint Black Limit", nullptr},
    {122, "Fake Bold face Shift", nullptr},
    {130, "Shift the EPS Baseline", nullptr},
};

constexpr spacing_label enlarging_labels[] = {
    {67, "Vertical Fences", nullptr},
    {68, "Horizontal Fences", nullptr},
    {69, "Variable Integrals", nullptr},
};

// The spans take their lengths from the arrays, so a new row needs no change here, but a new page
// needs the count of 17 raised. A count above the number of rows would compile and leave a page
// with null texts and check box index 0, which reads as a check box for entry 0, since -1 marks a
// page without one. Entry 143 is reached through its check box and has no row in the page's array.
constexpr std::array<spacing_page, 17> pages = {{
    {"Fences and Vertical Bars", "CPageFence", fence_labels, -1, nullptr},
    {"Fractions and Divisions", "CPageFract", fract_labels, -1, nullptr},
    {"Limit and Large Operators", "CPageLimit", limit_labels, -1, nullptr},
    {"Super / Subscript to Character", "CPageScript", script_labels, -1, nullptr},
    {"Super / Subscript to Template", "CPageScript2", script2_labels, 143, "Apply Char's 'Sub/Superscript Bfr gaps' for Under/Over Bars"},
    {"Matrix", "CPageMatrix", matrix_labels, -1, nullptr},
    {"Radical Shape", "CPageRoot", root_labels, -1, nullptr},
    {"Radical Shape 2", "CPageRoot2", root2_labels, -1, nullptr},
    {"Sum, Integral, and Large Operators", "CPageSum", sum_labels, -1, nullptr},
    {"Over / Under templates", "CPageOver", over_labels, -1, nullptr},
    {"Accents", "CPageAccent", accent_labels, -1, nullptr},
    {"Framed and Circled Boxes", "CPageBox", box_labels, -1, nullptr},
    {"Negates", "CPageNot", not_labels, -1, nullptr},
    {"Vector and Long Arrows", "CPageArrow", arrow_labels, -1, nullptr},
    {"Line Spacing and Box Property", "CPageText", text_labels, -1, nullptr},
    {"Export - Margin and Others", "CPageBounding", bounding_labels, -1, nullptr},
    {"Enlarging Fence and Integral", "CPageEnlarging", enlarging_labels, -1, nullptr},
}};

// The entry's values start at 1 and this list at 0, so value 1 is "First line's baseline" and
// value 6 is the element at position 5. Subtract 1 before indexing.
constexpr std::array<const char*, 6> baseline_locations = {
    "First line's baseline",
    "Center line's baseline",
    "Last line's baseline",
    "Bottom of equation",
    "Top of equation",
    "Baseline Displacement value",
};

}  // namespace

// The span refers to constant data that lasts as long as the program, so callers may keep it.
std::span<const spacing_page> spacing_pages() { return pages; }

std::span<const char* const> baseline_location_labels() { return baseline_locations; }
