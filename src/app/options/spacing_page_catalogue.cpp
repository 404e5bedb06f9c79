/*
 * Describes the spacing pages of the style sheet as constant data: one table of field rows per
 * page, and a page list that ties each table to a class name, a number, a title and an optional
 * note. A row joins its controls on screen to an index in the settings and names the units and the
 * check that apply. Callers get everything through one span and walk from page to row. Each of the
 * 135 rows has a setting index of its own, so no two rows edit the same entry.
 */
#include "app/options/spacing_page_catalogue.h"

#include <array>

namespace {

// Short names that keep each row on one line. Of the eight rows limited to percent, seven are also
// the only ones that use clamp.
constexpr auto units = unit_list_kind::all_units;
constexpr auto percent = unit_list_kind::percent_only;
// Used by three rows: the fence overhang, the check box and the baseline choice.
constexpr auto none = field_check::none;
constexpr auto range = field_check::range;
// Only clamp rows carry real bounds, such as 0 and 100 for the bold line thickness. Rows with
// another check hold 0 and 0 as a filler, not as a range that admits zero alone.
constexpr auto clamp = field_check::clamp;
constexpr auto width = field_check::width;
// The control kind is the last value of a row and is written only where it is not a plain unit
// field. The values are positional, so a member added earlier in the row type shifts every column
// after it.
constexpr auto check_box = spacing_control::check_box;
constexpr auto choice = spacing_control::choice;

// field, edit, list, caption, setting, list kind, check, clamp bounds, illustration; rows in screen order.

constexpr spacing_field_row fence_fields[] = {
    {1, 1020, 1032, "Overhang adjustment", 0, units, none, 0, 0, 244},
    {2, 1027, 1033, "Horizontal gap", 1, units, range, 0, 0, 245},
    {3, 1028, 1034, "Line height adjustment", 61, units, range, 0, 0, 1500},
    {4, 1029, 1035, "Line horizontal gap", 2, units, range, 0, 0, 288},
    {5, 1030, 1036, "Line thinkness", 3, units, range, 0, 0, 287},
    {6, 1031, 1047, "Minimum field width", 83, units, range, 0, 0, 1600},
    {7, 1037, 1039, "Incremental unit for fixed fence", 84, units, range, 0, 0, 1601},
    {8, 1038, 1040, "Bold line thickness adjustment", 99, percent, clamp, 0, 100, 1602},
};

// The setting column does not follow the position: row 6 jumps to 95 between 8 and 9, and the last
// two rows use 126 and 127. Renumbering the column to look regular would point rows at other
// lengths.
constexpr spacing_field_row fract_fields[] = {
    {1, 1020, 1032, "Numerator height", 4, units, range, 0, 0, 251},
    {2, 1027, 1033, "Denominator depth", 5, units, range, 0, 0, 252},
    {3, 1028, 1034, "Bar overhang", 6, units, range, 0, 0, 253},
    {4, 1029, 1035, "Bar thinkness", 7, units, range, 0, 0, 254},
    {5, 1030, 1036, "Sub-bar thinkness", 8, units, range, 0, 0, 255},
    {6, 1031, 1047, "Minimum gap to bar", 95, units, range, 0, 0, 1603},
    {7, 1037, 1039, "Slash/Diagonal gap", 9, units, range, 0, 0, 289},
    {8, 1038, 1040, "Angle division width", 126, units, range, 0, 0, 1673},
    {9, 1021, 1041, "Angle division height", 127, units, range, 0, 0, 1674},
};

// The three rows use the control pairs 1020/1032, 1027/1033 and 1028/1034. These ids come back on
// the other pages, so a control id identifies a field only together with its page.
constexpr spacing_field_row limit_fields[] = {
    {1, 1020, 1032, "Limit height", 10, units, range, 0, 0, 256},
    {2, 1027, 1033, "Limit depth", 11, units, range, 0, 0, 257},
    {3, 1028, 1034, "Minimum gap", 12, units, range, 0, 0, 258},
};

// Each gap has its own entry: the superscript uses 15 before and 16 after, the subscript 62 and
// 63. The LSuperscript and LSubscript rows have an after gap only, 103 and 104.
constexpr spacing_field_row script_fields[] = {
    {1, 1020, 1032, "Superscript height", 13, units, range, 0, 0, 259},
    {2, 1027, 1033, "Subscript depth", 14, units, range, 0, 0, 260},
    {3, 1028, 1034, "Superscript Before gap", 15, units, range, 0, 0, 1502},
    {4, 1029, 1035, "Superscript After gap", 16, units, range, 0, 0, 1498},
    {5, 1030, 1036, "Subspcript Before gap", 62, units, range, 0, 0, 1501},
    {6, 1031, 1047, "Subscript After gap", 63, units, range, 0, 0, 1499},
    {7, 1037, 1039, "LSuperspcript After gap", 103, units, range, 0, 0, 1604},
    {8, 1038, 1040, "LSubscript After gap", 104, units, range, 0, 0, 1605},
};

// Repeats several captions of the character page with separate settings, so editing the
// superscript before gap here (89) leaves the one there (15) alone. Row 9 is a check box: it has a
// control of its own, 1370, no unit list (0) and no check, yet it still belongs to a setting, 143.
constexpr spacing_field_row script2_fields[] = {
    {1, 1020, 1032, "Superscript adjustment", 87, units, range, 0, 0, 1606},
    {2, 1027, 1033, "Subscript adjustment", 88, units, range, 0, 0, 1607},
    {3, 1028, 1034, "Superscript Before gap", 89, units, range, 0, 0, 1608},
    {4, 1029, 1035, "Subspcript Before gap", 90, units, range, 0, 0, 1609},
    {5, 1030, 1036, "Sub-Superscript gap", 118, units, range, 0, 0, 1610},
    {6, 1031, 1047, "Superscript Bfr gap for curved Fences", 115, units, range, 0, 0, 1611},
    {7, 1037, 1039, "Subscript Bfr gap for curved Fences", 116, units, range, 0, 0, 1612},
    {8, 1038, 1040, "Tolerance to align with Char super/subscript", 91, units, range, 0, 0, 1613},
    {9, 1370, 0, "Apply Char's 'Sub/Superscript Bfr gaps' for Under/Over Bars", 143, units, none, 0, 0, 1689, check_box},
};

// Rows 3 and 4 hold settings 25 and 24 in that order, as rows follow the screen. Sorting the two
// numbers without their captions would exchange the horizontal and the vertical gap.
constexpr spacing_field_row root_fields[] = {
    {1, 1020, 1032, "Radical height", 22, units, range, 0, 0, 263},
    {2, 1027, 1033, "Radical depth", 23, units, range, 0, 0, 264},
    {3, 1028, 1034, "Script horizontal gap", 25, units, range, 0, 0, 267},
    {4, 1029, 1035, "Script vertical gap", 24, units, range, 0, 0, 266},
    {5, 1030, 1036, "Script gap raising ratio", 120, units, range, 0, 0, 1614},
    {6, 1031, 1047, "Radical gap", 26, units, range, 0, 0, 268},
    {7, 1037, 1039, "Radical overhang", 27, units, range, 0, 0, 286},
    {8, 1038, 1040, "Radical line thickness", 28, units, range, 0, 0, 269},
    {9, 1021, 1041, "Minimum gap", 29, units, range, 0, 0, 265},
    {10, 1022, 1139, "Minimum field width", 75, units, range, 0, 0, 1615},
};

// Both radical pages have ten rows and end with the pair 1022/1139, the highest numbered slot the
// spacing pages use, so an eleventh field would need further controls. Row 3 is the only one here
// limited to percent.
constexpr spacing_field_row root2_fields[] = {
    {1, 1020, 1032, "Tail line thickness", 74, units, range, 0, 0, 1616},
    {2, 1027, 1033, "Tail-end thickness", 85, units, range, 0, 0, 1617},
    {3, 1028, 1034, "Sub-box line thickness", 94, percent, clamp, 0, 100, 1618},
    {4, 1029, 1035, "Tail-end elevation", 76, units, range, 0, 0, 1619},
    {5, 1030, 1036, "Tail-end height", 77, units, range, 0, 0, 1620},
    {6, 1031, 1047, "Tail-end width", 78, units, range, 0, 0, 1621},
    {7, 1037, 1039, "Tail width", 79, units, range, 0, 0, 1622},
    {8, 1038, 1040, "Slope width", 80, units, range, 0, 0, 1623},
    {9, 1021, 1041, "Width ratio factor", 81, units, range, 0, 0, 1624},
    {10, 1022, 1139, "Max width for tall radical", 82, units, range, 0, 0, 1625},
};

// Field number and position part here: field 8 stands fifth and keeps the controls 1038/1040 that
// go with number 8. Index 4 therefore gives field 8 with setting 129, so search for a field by its
// number instead of using number minus one. The circle size is the one clamp row whose lower bound
// is not 0; it runs from 50 to 200 percent.
constexpr spacing_field_row sum_fields[] = {
    {1, 1020, 1032, "Over box height", 30, units, range, 0, 0, 270},
    {2, 1027, 1033, "Under box depth", 31, units, range, 0, 0, 271},
    {3, 1028, 1034, "Large operator gap", 32, units, range, 0, 0, 272},
    {4, 1029, 1035, "Integral box gap", 119, units, range, 0, 0, 1626},
    {8, 1038, 1040, "Integral vertical shift", 129, units, range, 0, 0, 1680},
    {5, 1030, 1036, "Integral subbox shift", 113, units, range, 0, 0, 1627},
    {6, 1031, 1047, "Integral circle size", 114, percent, clamp, 50, 200, 1628},
    {7, 1037, 1039, "Max height to stay inbetween script boxes", 92, units, range, 0, 0, 1629},
};

// The minimum line gap is shown next to the row spacing although its setting, 93, lies far from
// 17.
constexpr spacing_field_row matrix_fields[] = {
    {1, 1020, 1032, "Row spacing", 17, units, range, 0, 0, 261},
    {2, 1027, 1033, "Min. Line gap", 93, units, range, 0, 0, 1630},
    {3, 1028, 1034, "Column spacing", 18, units, range, 0, 0, 262},
    {4, 1029, 1035, "Line thickness", 19, units, range, 0, 0, 290},
    {5, 1030, 1036, "Horizontal overhang", 20, units, range, 0, 0, 291},
    {6, 1031, 1047, "Vertical overhang", 21, units, range, 0, 0, 292},
};

// Over and under rows pair up in neighbouring settings, 48 with 49 and 50 with 51, while the
// center height shown inside the first pair has 144.
constexpr spacing_field_row arrow_fields[] = {
    {1, 1020, 1032, "Over arrow height", 48, units, range, 0, 0, 276},
    {2, 1027, 1033, "Center arrow height", 144, units, range, 0, 0, 1690},
    {3, 1028, 1034, "Under arrow depth", 49, units, range, 0, 0, 277},
    {4, 1029, 1035, "Min. arrow width", 70, units, range, 0, 0, 1631},
    {5, 1030, 1036, "Arrow head overhang", 72, units, range, 0, 0, 1632},
    {6, 1031, 1047, "Arrow tail overhang", 86, units, range, 0, 0, 1633},
    {7, 1037, 1039, "Italic overhang", 107, units, range, 0, 0, 1634},
    {8, 1038, 1040, "Long arrow over gap", 50, units, range, 0, 0, 278},
    {9, 1021, 1041, "Long arrow under gap", 51, units, range, 0, 0, 279},
    {10, 1022, 1139, "Long arrow length", 64, units, range, 0, 0, 1497},
};

// Field 4 is shown eighth, which puts the minimum gaps above (36) and below (124) side by side. It
// keeps the controls 1029/1035 of number 4, and index 3 holds field 5.
constexpr spacing_field_row over_fields[] = {
    {1, 1020, 1032, "Embellishment height", 33, units, range, 0, 0, 280},
    {2, 1027, 1033, "Embellishment depth", 34, units, range, 0, 0, 281},
    {3, 1028, 1034, "Line thickness", 35, units, range, 0, 0, 282},
    {5, 1030, 1036, "Min. line width", 71, units, range, 0, 0, 1635},
    {6, 1031, 1047, "Left overhang", 73, units, range, 0, 0, 1636},
    {7, 1037, 1039, "Right overhang", 105, units, range, 0, 0, 1637},
    {8, 1038, 1040, "Italic overhang", 106, units, range, 0, 0, 1638},
    {4, 1029, 1035, "Minimum gap above", 36, units, range, 0, 0, 283},
    {9, 1021, 1041, "Minimum gap below", 124, units, range, 0, 0, 1677},
    {10, 1022, 1139, "Nested bar/arrow gap", 125, units, range, 0, 0, 1678},
};

// Illustrations do not run with the settings: corner width is 137 with picture 1687, corner height
// 138 with 1686. Neither column can be worked out from the other.
constexpr spacing_field_row box_fields[] = {
    {1, 1020, 1032, "Height", 41, units, range, 0, 0, 295},
    {2, 1027, 1033, "Depth", 42, units, range, 0, 0, 296},
    {3, 1028, 1034, "Frame Side gap", 43, units, range, 0, 0, 297},
    {4, 1029, 1035, "Minimum gap", 44, units, range, 0, 0, 298},
    {5, 1030, 1036, "Frame thickness", 45, units, range, 0, 0, 299},
    {6, 1031, 1047, "Corner Width", 137, units, range, 0, 0, 1687},
    {7, 1037, 1039, "Corner Height", 138, units, range, 0, 0, 1686},
    {8, 1038, 1040, "Corner Side gap", 139, units, range, 0, 0, 1688},
    {9, 1021, 1041, "Circle line thickness", 135, units, range, 0, 0, 1684},
    {10, 1022, 1139, "Circle Min. gap", 136, units, range, 0, 0, 1685},
};

// The top and bottom overhangs are separate entries, 46 and 131, so both need setting for an even
// line.
constexpr spacing_field_row not_fields[] = {
    {1, 1020, 1032, "Top Overhang", 46, units, range, 0, 0, 293},
    {2, 1027, 1033, "Bottom Overhang", 131, units, range, 0, 0, 1682},
    {3, 1028, 1034, "Side Overhang", 132, units, range, 0, 0, 1683},
    {4, 1029, 1035, "Through line thickness", 47, units, range, 0, 0, 294},
};

// Row 9 is the only percentage in the catalogue checked with range instead of clamp, hence its 0
// and 0 bounds. Turning it into a clamp row means supplying real bounds as well.
constexpr spacing_field_row accent_fields[] = {
    {1, 1020, 1032, "Embellishment height", 37, units, range, 0, 0, 273},
    {2, 1027, 1033, "Minimum gap", 40, units, range, 0, 0, 275},
    {3, 1028, 1034, "Prime height", 39, units, range, 0, 0, 274},
    {4, 1029, 1035, "Prime offset", 100, units, range, 0, 0, 1639},
    {5, 1030, 1036, "Left Prime offset", 101, units, range, 0, 0, 1640},
    {6, 1031, 1047, "Prime After gap", 102, units, range, 0, 0, 1641},
    {7, 1037, 1039, "Right accent offset", 108, units, range, 0, 0, 1642},
    {8, 1038, 1040, "Left accent offset", 110, units, range, 0, 0, 1643},
    {9, 1021, 1041, "Left/Right accent height", 111, percent, range, 0, 0, 1644},
    {10, 1022, 1139, "Upper accent gap", 109, units, range, 0, 0, 1645},
};

// The page's note gives 0 a meaning for settings 65 and 66: lines may then overlap, so a check
// that refused 0 there would take that choice away. Field 8 stands fifth, ahead of the three
// percentages, whose upper bounds are 50, 100 and 50.
constexpr spacing_field_row text_fields[] = {
    {1, 1020, 1032, "Line spacing", 55, units, range, 0, 0, 284},
    {2, 1027, 1033, "Sub-line spacing", 56, units, range, 0, 0, 285},
    {3, 1028, 1034, "Min. Line gap", 65, units, range, 0, 0, 1646},
    {4, 1029, 1035, "Min. Sub line gap", 66, units, range, 0, 0, 1647},
    {8, 1038, 1040, "Line btwn Boxes Overhang", 128, units, range, 0, 0, 1679},
    {5, 1030, 1036, "Baseline displacement", 98, percent, clamp, 0, 50, 1648},
    {6, 1031, 1047, "Min. Ascent reserve", 96, percent, clamp, 0, 100, 1649},
    {7, 1037, 1039, "Min. Descent reserve", 97, percent, clamp, 0, 50, 1650},
};

// By the page's note 0 asks for an automatic choice, so a check on these rows has to let it
// through.
constexpr spacing_field_row enlarging_fields[] = {
    {1, 1020, 1032, "Vertical Fences", 67, units, range, 0, 0, 1651},
    {2, 1027, 1033, "Horizontal Fences", 68, units, range, 0, 0, 1652},
    {3, 1028, 1034, "Variable Integrals", 69, units, range, 0, 0, 1653},
};

// Fields run 1 to 4, 13, 7, 5, 6, 14, and fields 13 and 14 use the controls that numbers 8 and 9
// have on other pages. The baseline choice sits on control 1039, which elsewhere is the unit list
// of field 7, and has no list itself (0).
constexpr spacing_field_row bounding_fields[] = {
    {1, 1020, 1032, "Left Margin", 57, units, range, 0, 0, 1467},
    {2, 1027, 1033, "Right Margin", 58, units, range, 0, 0, 1468},
    {3, 1028, 1034, "Top Margin", 59, units, range, 0, 0, 1469},
    {4, 1029, 1035, "Bottom Margin", 60, units, range, 0, 0, 1470},
    {13, 1038, 1040, "Max. Equation Width", 117, units, width, 0, 0, 1471},
    {7, 1039, 0, "Baseline Location", 121, units, none, 0, 0, 1656, choice},
    {5, 1030, 1036, "Overpint Black Limit", 112, percent, clamp, 0, 100, 1654},
    {6, 1031, 1047, "Fake Bold face Shift", 122, units, range, 0, 0, 1655},
    {14, 1021, 1041, "Shift the EPS Baseline", 130, units, range, 0, 0, 1681},
};

// Picture samples refer to a page by the same class name, so a rename here must be made there too.
// The note is null on eleven pages and has to be tested before use. The count of 17 is part of the
// type: an extra page does not compile, and a missing one leaves a blank entry at the end.
constexpr std::array<spacing_page_entry, 17> pages{{
    {"CPageFence", 245, "Fences and Vertical Bars", nullptr, fence_fields},
    {"CPageFract", 254, "Fractions and Divisions", nullptr, fract_fields},
    {"CPageLimit", 255, "Limit and Large Operators", nullptr, limit_fields},
    {"CPageScript", 256, "Super / Subscript to Character", "These fields are for super/subscripts that come left or right to a 'character'.", script_fields},
    {"CPageScript2", 1256, "Super / Subscript to Template", "These fields are for super/subscripts that come after a template, like fence, fraction, ...", script2_fields},
    {"CPageRoot", 244, "Radical Shape", nullptr, root_fields},
    {"CPageRoot2", 1244, "Radical Shape 2", nullptr, root2_fields},
    {"CPageSum", 246, "Sum, Integral, and Large Operators", "(0: auto calculation, small value: stay outside)", sum_fields},
    {"CPageMatrix", 247, "Matrix", nullptr, matrix_fields},
    {"CPageArrow", 248, "Vector and Long Arrows", nullptr, arrow_fields},
    {"CPageOver", 249, "Over / Under templates", nullptr, over_fields},
    {"CPageBox", 250, "Framed and Circled Boxes", nullptr, box_fields},
    {"CPageNot", 251, "Negates", nullptr, not_fields},
    {"CPageAccent", 252, "Accents", nullptr, accent_fields},
    {"CPageText", 253, "Line Spacing and Box Property", "If 'Min. Line gap' or 'Min. Sub line gap' is 0, it allows overlapping between two lines.", text_fields},
    {"CPageEnlarging", 1253, "Enlarging Fence and Integral", "(Set 0 to let Velmorant decide automatically for the best result)", enlarging_fields},
    {"CPageBounding", 1466, "Export - Margin and Others", "(0%: No Overprint command, 1~limit: OFF, limit~: Overprint ON)", bounding_fields},
}};

}  // namespace

// The span views constants with static storage, so callers may keep it, and pointers to its pages,
// for the whole run.
std::span<const spacing_page_entry> spacing_page_catalogue() { return pages; }
