/*
 * Holds the constant table that tells the text writers how to show an accent, and hands it out as
 * a read-only view. Writers search it by the pair of accent kind and code and take the first
 * match, so a pair should stand here once. There are no rows of kind 0, because accents before a
 * base are looked up as kind 1.
 */
#include "convert/tree/cml_accent_table.h"

namespace {

constexpr const char* upper = "special upper accent";

// Entries follow the field order of accent_row. An empty text means nothing to write at that
// place, null that the target cannot show the mark. Set latex and latexClose both or neither, and
// give rows of kind 1 their wolfram and speech texts, since the writers append these unchecked.
constexpr accent_row rows[] = {
    {2, 2, "\\bar", "", "bar", nullptr, "bar", upper},
    {2, 3, "\\vec", "", "vec", "\\[RightArrow]", "vector", upper},
    {2, 4, "\\tilde", "", nullptr, "\\[Tilde]", "tilde", upper},
    {2, 8, "\\dot", "", "dot", "\\[Bullet]", "dot", upper},
    {2, 9, "\\ddot", "", "ddot", nullptr, "double dot", upper},
    {2, 10, "\\dddot", "", "dddot", nullptr, "triple dot", upper},
    {2, 11, "\\check", "", nullptr, nullptr, nullptr, "check"},
    {2, 12, "\\hat", "", "hat", "\\[Wedge]", "hat", upper},
    {2, 13, "\\breve", "", nullptr, nullptr, nullptr, "brave"},
    {2, 14, "\\acute", "", nullptr, "'", nullptr, "acute"},
    {2, 16, "\\grave", "", nullptr, nullptr, nullptr, "grave"},
    {2, 19, nullptr, nullptr, nullptr, "\"", nullptr, "upper hacute accent"},
    {2, 20, nullptr, nullptr, nullptr, "degree", "degree", "upper circle accent"},
    {2, 25, nullptr, nullptr, nullptr, nullptr, nullptr, "frawn"},
    {2, 26, nullptr, nullptr, nullptr, "\\[LeftRightArrow]", nullptr, upper},
    {2, 27, nullptr, nullptr, nullptr, "\\[LeftArrow]", nullptr, upper},
    {2, 28, nullptr, nullptr, nullptr, "\\[RightVector]", nullptr, upper},
    {2, 29, nullptr, nullptr, nullptr, "\\[LeftVector]", nullptr, upper},
    {1, 5, "", "'", "'", "'", "prime", "script"},
    {1, 6, "", "''", "''", "''", "double prime", "script"},
    {1, 7, "", "'''", "'''", "'''", "triple prime", "script"},
    {1, 21, "\\mathop ", "\\nolimits^{\\circ}", nullptr, "Degree", "degree", "degree"},
};

}  // namespace

std::span<const accent_row> accent_table() { return rows; }
