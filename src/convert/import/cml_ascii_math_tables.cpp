/*
 * Constant vocabulary for reading AsciiMath: the words that bound the math, the spellings to
 * rewrite, the brackets, commands and font prefixes to recognise, and the numeric codes for
 * fences, accents and symbols. Data flows from one table to another, since what a rewrite writes
 * has to be recognised by a later lookup, as a font prefix or a symbol name for instance. The
 * tables are private to this file and are reached through the span functions at the end. They are
 * built at compile time and nothing changes them, so no call order is needed.
 */
#include "convert/import/cml_ascii_math_tables.h"

namespace {

// Each row pairs an opening word with its closing word. The backquote closes itself, so it cannot
// nest. "endamath" contains "amath", so a bare search for the opener also hits three characters
// into the closer.
constexpr asciimath_delimiter_row delimiter_rows[] = {
    {"`", "`"},
    {"amath", "endamath"},
};

// Longer spellings stand before their own prefixes ("nnn" before "nn", "<=>" before "<="), so a
// first-match scan does not cut them short. No replacement contains a left-hand spelling, so
// rescanning rewritten text cannot loop. For example, "NN" becomes "bbbN", which the font prefix
// "bbb" then splits into code 33 and the letter N.
constexpr asciimath_rewrite_row rewrite_rows[] = {
    {"nnn", "bigcap"},
    {"uuu", "bigcup"},
    {"nn", "cap"},
    {"uu", "cup"},
    {"times", "xx"},
    {"->", "rarr"},
    {"<-", "larr"},
    {"|->", "brarr"},
    {">->", "trarr"},
    {"...", "ldots"},
    {"CC", "bbbC"},
    {"NN", "bbbN"},
    {"QQ", "bbbQ"},
    {"RR", "bbbR"},
    {"ZZ", "bbbZ"},
    {"<=>", "hArr"},
    {"=>", "rArr"},
    {">=", "ge"},
    {"<=", "le"},
    {"to", "rarr"},
};

// "{:", "(:", "|__" and "|~" must precede "{", "(" and "|", or a first-match scan would stop at
// the single character.
constexpr std::string_view opening_rows[] = {
    "{:", "(:", "(", "[", "{", "langle", "lfloor", "lceiling", "|__", "|~", "|", "ulcorner", "llcorner",
};

// Rows mirror the opening list position by position; keep both in step when adding a pair. "|" is
// in both lists, so the word alone does not tell which side it is.
constexpr std::string_view closing_rows[] = {
    ":}", ":)", ")", "]", "}", "rangle", "rfloor", "rceiling", "__|", "~|", "|", "urcorner", "lrcorner",
};

// The number counts the operands after the command; "/" has 1 because its numerator is the element
// before it. "sinh" precedes "sin" and "//" precedes "/" for first-match scans. Each accent
// command also needs a row in accent_rows.
constexpr asciimath_command_row command_rows[] = {
    {"stackrel", 2, asciimath_stackrel},
    {"overset", 2, asciimath_stackrel},
    {"underset", 2, asciimath_underset},
    {"obrace", 1, asciimath_brace},
    {"ubrace", 1, asciimath_brace},
    {"cancel", 1, asciimath_cancel},
    {"color", 2, asciimath_color},
    {"sqrt", 1, asciimath_root},
    {"root", 2, asciimath_root},
    {"^", 1, asciimath_superscript},
    {"_", 1, asciimath_subscript},
    {"bar", 1, asciimath_accent},
    {"ul", 1, asciimath_underline},
    {"hat", 1, asciimath_accent},
    {"vec", 1, asciimath_accent},
    {"dot", 1, asciimath_accent},
    {"ddot", 1, asciimath_accent},
    {"dddot", 1, asciimath_accent},
    {"//", 1, asciimath_slash_fraction},
    {"/", 1, asciimath_fraction},
    {"\\ ", 0, asciimath_space},
    {"quad", 0, asciimath_space},
    {"qquad", 0, asciimath_space},
    {"and", 0, asciimath_function},
    {"or", 0, asciimath_function},
    {"if", 0, asciimath_function},
    {"sinh", 0, asciimath_function},
    {"cosh", 0, asciimath_function},
    {"tanh", 0, asciimath_function},
    {"sin", 0, asciimath_function},
    {"cos", 0, asciimath_function},
    {"tan", 0, asciimath_function},
    {"csc", 0, asciimath_function},
    {"sec", 0, asciimath_function},
    {"cot", 0, asciimath_function},
    {"log", 0, asciimath_function},
    {"ln", 0, asciimath_function},
    {"det", 0, asciimath_function},
    {"dim", 0, asciimath_function},
    {"lim", 0, asciimath_function},
    {"mod", 0, asciimath_function},
    {"gcd", 0, asciimath_function},
    {"lcm", 0, asciimath_function},
    {"Lim", 0, asciimath_function},
    {"min", 0, asciimath_function},
    {"max", 0, asciimath_function},
    {"text", 1, asciimath_text},
};

// "bbb" must stay ahead of "bb", or "bbbR" could be read as "bb" followed by "bR".
constexpr asciimath_named_value font_prefix_rows[] = {
    {"bbb", 33},
    {"bb", 2},
    {"cc", 34},
    {"tt", 37},
    {"fr", 35},
    {"sf", 36},
};

// Suited to whole-word comparison only: "(" stands before "(:", so a prefix scan would give 3
// instead of 9. Different spellings may share a code, as "lfloor" and "|__" do with 11. "{:" and
// ":}" have no row, so a lookup finds no code for them.
constexpr asciimath_named_value fence_rows[] = {
    {"(", 3},
    {")", 4},
    {"[", 5},
    {"]", 6},
    {"{", 7},
    {"}", 8},
    {"langle", 9},
    {"(:", 9},
    {"rangle", 10},
    {":)", 10},
    {"lfloor", 11},
    {"|__", 11},
    {"rfloor", 12},
    {"__|", 12},
    {"lceiling", 13},
    {"|~", 13},
    {"rceiling", 14},
    {"~|", 14},
    {"|", 22},
    {"ulcorner", 63},
    {"urcorner", 64},
    {"llcorner", 65},
    {"lrcorner", 66},
    {"ullcorner", 67},
    {"ulrcorner", 68},
};

constexpr asciimath_named_value accent_rows[] = {
    {"bar", 2},
    {"vec", 3},
    {"dot", 8},
    {"ddot", 9},
    {"dddot", 10},
    {"hat", 12},
};

// The names the rewrites write that the symbol dictionary does not hold, the minus sign, the
// minus-plus sign, and the names of the angle brackets, floors and ceilings where they pair with no bracket.
constexpr asciimath_named_value extra_symbol_rows[] = {
    {"bigcap", 84},
    {"bigcup", 86},
    {"cap", 128},
    {"cup", 147},
    {"brarr", 286},
    {"trarr", 556},
    {"ldots", 246},
    {"ge", 198},
    {"-", 291},
    {"-+", 293},
    {"langle", 241},
    {"rangle", 392},
    {"lfloor", 266},
    {"rfloor", 397},
    {"lceiling", 245},
    {"rceiling", 396},
};

}  // namespace

// The spans view arrays with static storage, so they stay valid for the whole run, and their
// lengths follow the tables when rows are added.
std::span<const asciimath_delimiter_row> asciimath_delimiters() { return delimiter_rows; }
std::span<const asciimath_rewrite_row> asciimath_rewrites() { return rewrite_rows; }
std::span<const std::string_view> asciimath_opening_brackets() { return opening_rows; }
std::span<const std::string_view> asciimath_closing_brackets() { return closing_rows; }
std::span<const asciimath_command_row> asciimath_commands() { return command_rows; }
std::span<const asciimath_named_value> asciimath_font_prefixes() { return font_prefix_rows; }
std::span<const asciimath_named_value> asciimath_fence_codes() { return fence_rows; }
std::span<const asciimath_named_value> asciimath_accents() { return accent_rows; }
// Compare whole names here, as "-" stands before "-+". These codes are not fence codes: "langle"
// is 241 here but 9 as a fence.
std::span<const asciimath_named_value> asciimath_extra_symbols() { return extra_symbol_rows; }
