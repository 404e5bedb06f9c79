// The integral signs, the big operators and the texts of the operator symbols.
#include "convert/tree/cml_dictionary_tables.h"

namespace {

// Lookups take the first admitted match, so order would matter if a key were repeated; here each
// code point and each family and count pair occurs once. The last two rows need Windows 372 or Mac
// 554, the others only 200 or 440.
constexpr cml_integral_row integral_rows[] = {
    {0, 1, 1, 0x222B, 200, 440, "\\int", "?", "int"},
    {0, 2, 1, 0x222C, 200, 440, "\\iint", "?", "?"},
    {0, 3, 1, 0x222D, 200, 440, "\\iiint", "?", "?"},
    {1, 1, 1, 0x222E, 200, 440, "\\oint", "?", "oint"},
    {1, 2, 1, 0x222F, 200, 440, "\\oiint", "?", "?"},
    {1, 3, 1, 0x2230, 200, 440, "\\oiiint", "?", "?"},
    {43, 1, 0, 0x2232, 372, 554, "\\ointclockwise", "\\lcircleleftint", "?"},
    {44, 1, 0, 0x2233, 372, 554, "\\ointctrclockwise", "\\rcirclerightint", "?"},
};

// All rows share one gate, Windows 200 or Mac 440. A "?" in the last column means the operator
// cannot be found by AsciiMath text.
constexpr cml_big_operator_row big_operator_rows[] = {
    {450, 0x2211, 200, 440, "\\sum", "sum"},
    {389, 0x220F, 200, 440, "\\prod", "prod"},
    {145, 0x2210, 200, 440, "\\coprod", "?"},
    {84, 0x22C2, 200, 440, "\\bigcap", "bigcap"},
    {86, 0x22C3, 200, 440, "\\bigcup", "bigcup"},
    {90, 0x2A06, 200, 440, "\\bigsqcup", "bigsqcup"},
    {96, 0x22C0, 200, 440, "\\bigwedge", "bigwedge"},
    {95, 0x22C1, 200, 440, "\\bigvee", "bigvee"},
    {94, 0x2A04, 200, 440, "\\biguplus", "?"},
    {87, 0x2A00, 200, 440, "\\bigodot", "?"},
    {88, 0x2A01, 200, 440, "\\bigoplus", "?"},
    {89, 0x2A02, 200, 440, "\\bigotimes", "?"},
};

// These rows carry no version gate, so first_admitted_row cannot be used on them.
constexpr cml_operator_text_row operator_text_rows[] = {
    {187, "="},
    {378, "+"},
    {291, "-"},
};

}  // namespace

// The spans view static arrays, so pointers to rows stay valid throughout the run.
std::span<const cml_integral_row> integral_signs() { return integral_rows; }
std::span<const cml_big_operator_row> big_operators() { return big_operator_rows; }
std::span<const cml_operator_text_row> operator_symbol_texts() { return operator_text_rows; }
