// The character-to-code tables of the MathML reader and the MathType reader, and the space characters.
#include "convert/tree/cml_dictionary_tables.h"

namespace {

// Codes repeat but characters do not: 0x2500, 0x00AF and 0x0332 all give 23, so a search by
// character meets one row and a search by code may meet several.
constexpr cml_char_code_row under_character_rows[] = {
    {23, 0x2500, 200, 440},
    {23, 0x00AF, 200, 440},
    {23, 0x0332, 200, 440},
    {25, 0x003D, 200, 440},
    {16, 0xFE38, 200, 440},
    {16, 0x23DF, 200, 440},
    {18, 0x23B5, 200, 440},
    {20, 0xFE36, 200, 440},
    {20, 0x23DD, 200, 440},
};

// Codes belong to their table: 0x0302 is 42 here but 12 among the accents, so a code must be kept
// with the table it came from.
constexpr cml_char_code_row over_character_rows[] = {
    {23, 0x2500, 200, 440},
    {23, 0x00AF, 200, 440},
    {23, 0x0305, 200, 440},
    {23, 0x203E, 200, 440},
    {23, 0x0332, 200, 440},
    {25, 0x003D, 200, 440},
    {25, 0x033F, 200, 440},
    {15, 0xFE37, 200, 440},
    {15, 0x23DE, 200, 440},
    {17, 0x23B4, 200, 440},
    {19, 0xFE35, 200, 440},
    {19, 0x23DC, 200, 440},
    {41, 0x02DC, 372, 554},
    {41, 0x0303, 372, 554},
    {42, 0x0302, 372, 554},
};

constexpr cml_char_code_row wide_accent_rows[] = {
    {523, 0x2227, 200, 440},
    {525, 0x25B3, 200, 440},
};

// The harpoons under a base have their barbs down (0x21C1, 0x21BD); those in the over table have
// them up and use other codes.
constexpr cml_char_code_row under_arrow_rows[] = {
    {30, 0x2192, 200, 440},
    {29, 0x2190, 200, 440},
    {31, 0x2194, 200, 440},
    {54, 0x21C1, 372, 440},
    {52, 0x21BD, 372, 440},
};

// Spacing and combining forms share a code: 0x2192 and 0x20D7 both give 30.
constexpr cml_char_code_row over_arrow_rows[] = {
    {30, 0x2192, 200, 440},
    {30, 0x20D7, 200, 440},
    {29, 0x2190, 200, 440},
    {29, 0x20D6, 200, 440},
    {31, 0x2194, 200, 440},
    {31, 0x20E1, 200, 440},
    {53, 0x21C0, 372, 554},
    {53, 0x20D1, 372, 554},
    {51, 0x21BC, 372, 554},
};

// The last four rows have no character, only a code. A search for character 0 would stop at 45, so
// these rows can be told apart by code alone.
constexpr cml_char_code_row long_arrow_rows[] = {
    {30, 0x2192, 200, 440},
    {29, 0x2190, 200, 440},
    {31, 0x2194, 200, 440},
    {47, 0x21C4, 372, 554},
    {50, 0x21CC, 372, 554},
    {45, 0x0000, 372, 554},
    {46, 0x0000, 372, 554},
    {48, 0x0000, 372, 554},
    {49, 0x0000, 372, 554},
};

// Narrower than the over-character table: 0x23DE gives 15 there but has no row here.
constexpr cml_char_code_row over_brace_rows[] = {
    {15, 0xFE37, 200, 440},
    {17, 0x23B4, 372, 440},
};

constexpr cml_char_code_row under_brace_rows[] = {
    {16, 0xFE38, 200, 440},
    {18, 0x23B5, 372, 440},
};

// 0x2035 and the combining grave 0x0300 share code 16, and 0x2035 has the same code in the
// reversed prime table.
constexpr cml_char_code_row accent_character_rows[] = {
    {2, 0x00AF, 200, 440},
    {2, 0x02C9, 200, 440},
    {3, 0x2192, 200, 440},
    {4, 0x02DC, 200, 440},
    {8, 0x02D9, 200, 440},
    {8, 0x0307, 200, 440},
    {9, 0x00A8, 200, 440},
    {9, 0x0308, 200, 440},
    {10, 0x20DB, 200, 440},
    {11, 0x2713, 200, 440},
    {11, 0x030C, 200, 440},
    {12, 0x0302, 200, 440},
    {13, 0x02D8, 200, 440},
    {13, 0x0306, 200, 440},
    {14, 0x00B4, 200, 440},
    {14, 0x0301, 200, 440},
    {16, 0x2035, 200, 440},
    {16, 0x0300, 200, 440},
    {19, 0x02DD, 200, 440},
    {20, 0x00B0, 200, 440},
};

// The degree sign is 21 here and 20 among the accents, so the table searched first decides its
// code.
constexpr cml_char_code_row prime_rows[] = {
    {5, 0x2032, 200, 440},
    {6, 0x2033, 200, 440},
    {7, 0x2034, 200, 440},
    {21, 0x00B0, 200, 440},
};

constexpr cml_char_code_row reversed_prime_rows[] = {
    {16, 0x2035, 200, 440},
};

// These rows have another layout: the character comes first and the value that differs from row to
// row comes last. 0xEEF2 lies in the private use area, so Unicode gives it no meaning.
constexpr cml_space_char_row space_rows[] = {
    {0x200B, 200, 440, 0},
    {0x200A, 200, 440, 7},
    {0x2009, 200, 440, 2},
    {0x2005, 200, 440, 8},
    {0xEEF2, 200, 440, 3},
    {0x00A0, 200, 440, 4},
};

}  // namespace

// The arrays are private to this file and are reached through these functions. Each span takes its
// length from its array, so a new row needs no count changed, and it stays valid for the whole run
// of the program.
std::span<const cml_char_code_row> under_character_table() { return under_character_rows; }
std::span<const cml_char_code_row> over_character_table() { return over_character_rows; }
std::span<const cml_char_code_row> wide_accent_table() { return wide_accent_rows; }
std::span<const cml_char_code_row> under_arrow_table() { return under_arrow_rows; }
std::span<const cml_char_code_row> over_arrow_table() { return over_arrow_rows; }
std::span<const cml_char_code_row> long_arrow_table() { return long_arrow_rows; }
std::span<const cml_char_code_row> over_brace_table() { return over_brace_rows; }
std::span<const cml_char_code_row> under_brace_table() { return under_brace_rows; }
std::span<const cml_char_code_row> accent_character_table() { return accent_character_rows; }
std::span<const cml_char_code_row> prime_table() { return prime_rows; }
std::span<const cml_char_code_row> reversed_prime_table() { return reversed_prime_rows; }
std::span<const cml_space_char_row> space_characters() { return space_rows; }
