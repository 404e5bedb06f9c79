/*
 * Holds the built-in settings records and the LaTeX size tables as constants, which InitSetting
 * copies and the size lookups read in place. The header has to come first: its extern declarations
 * give these constants external linkage, which const objects would otherwise lack.
 */
#include "convert/tree/cml_preference_defaults.h"

// Keep the ids ascending, since the copying loop stops at the first id beyond its limit.
constexpr std::array<builtin_style, 11> builtin_styles = {{
    {0, "VEVizev", 0},
    {1, "VEVizev", 0},
    {2, "VEVizev", 4},
    {3, "QJa Greek", 4},
    {4, "QJa Greek", 0},
    {5, "VEVizev", 2},
    {6, "VEVizev", 0},
    {7, "Times New Roman", 0},
    {8, "Courier New", 0},
    {9, "Times New Roman", 0},
    {10, "VEVizev", 0},
}};

constexpr std::array<builtin_size, 11> builtin_sizes = {{
    {0, size_unit_point, 12},
    {1, size_unit_percent, 50},
    {2, size_unit_percent, 35},
    {3, size_unit_percent, 145},
    {4, size_unit_percent, 70},
    {5, size_unit_percent, 125},
    {6, size_unit_percent, 75},
    {7, size_unit_percent, 50},
    {8, size_unit_percent, 145},
    {9, size_unit_percent, 70},
    {10, size_unit_percent, 22},
}};

// The base size of 10.5 leads SetBaseFontSize to 11, while the 12 of the newer table leads to 12.
constexpr std::array<builtin_size, 5> builtin_sizes_before_372 = {{
    {0, size_unit_point, 10.5},
    {1, size_unit_percent, 50},
    {2, size_unit_percent, 35},
    {3, size_unit_percent, 145},
    {4, size_unit_percent, 70},
}};

constexpr std::array<GapRow, 12> builtin_gap_rows = {{
    {0, {0, 7, 1, 8, 3, 7, 0, 0, 7, 0, 0}},
    {1, {7, 0, 1, 8, 3, 7, 0, 0, 7, 7, 7}},
    {2, {1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1}},
    {3, {8, 8, 1, 0, 1, 8, 0, 1, 8, 8, 8}},
    {4, {3, 3, 1, 8, 0, 3, 0, 0, 3, 3, 3}},
    {5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {6, {7, 7, 1, 8, 3, 7, 0, 0, 7, 7, 7}},
    {7, {7, 7, 1, 8, 7, 7, 0, 7, 7, 7, 7}},
    {8, {7, 7, 1, 8, 3, 7, 0, 0, 7, 7, 7}},
    {9, {0, 7, 1, 8, 3, 7, 0, 0, 7, 0, 0}},
    {10, {0, 7, 1, 8, 3, 7, 0, 0, 7, 0, 0}},
    {11, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
}};

constexpr RootParams builtin_root_windows = {0.05, 0.6, 0.15, 0.23, 0.085};
constexpr RootParams builtin_root_mac = {0.05, 0.59, 0.17, 0.27, 0.05};

constexpr ArrowheadRecord builtin_left_arrowhead = {5, 28, 120, 80, 80, 45, 120, 80, 0, 40, 120, 0, 80, 35};
constexpr ArrowheadRecord builtin_right_arrowhead = {5, 28, 120, 80, 40, 35, 0, 0, 120, 40, 0, 80, 40, 45};

// Ordered from smallest to largest; a command's index is also its column in LatexSizeThresholds.
constexpr std::array<std::string_view, 10> LatexSizeCommands = {
    "\\tiny",
    "\\scriptsize",
    "\\footnotesize",
    "\\small",
    "\\normalsize",
    "\\large",
    "\\Large",
    "\\LARGE",
    "\\huge",
    "\\Huge",
};

// Rows must not descend, because GetSizeCommand takes the last entry that fits. The repeated 25
// makes "\huge" and "\Huge" equal in size with base 12.
constexpr std::array<std::array<int, 10>, 3> LatexSizeThresholds = {{
    {5, 7, 8, 9, 10, 12, 14, 17, 20, 25},
    {6, 8, 9, 10, 11, 12, 14, 17, 20, 25},
    {6, 8, 10, 11, 12, 14, 17, 20, 25, 25},
}};
