/*
 * Holds the constant table that tells the LaTeX, AsciiMath, Wolfram and speech writers what to put
 * around a base for one pair of template id and line code. Rows stand in ascending order of
 * template id, 43 to 46, and of line code within each template. The table is built at compile
 * time, so the span handed out stays valid for the whole run and can be read from several threads.
 */
#include "convert/tree/cml_under_over_table.h"

#include "convert/tree/cml_params.h"

namespace {

// A shorter name for the package bit, so that the rows stay readable.
constexpr std::uint32_t ams = latex_package_ams;
// Needed by the two rows whose harpoon has a LaTeX command, 44/51 and 44/53. Both also carry a
// harpoon sign as the other way to draw it.
constexpr std::uint32_t mnsymbol = 0x80;

constexpr under_over_row rows[] = {
    {43, 29, "\\underleftarrow", "", ams, false, nullptr, nullptr, "\\[LeftArrow]", "left arrow", "under left arrow"},
    {43, 30, "\\underrightarrow", "", ams, false, nullptr, nullptr, "\\[RightArrow]", "right arrow", "under right arrow"},
    {43, 31, "\\underleftrightarrow", "", ams, false, nullptr, nullptr, "\\[LeftRightArrow]", "right left arrow", "under left right arrow"},
    {43, 52, nullptr, nullptr, 0, false, "\\leftharpoondown", nullptr, "\\[DownLeftVector]", "left harpoon down", "under left down harpoon"},
    {43, 54, nullptr, nullptr, 0, false, "\\rightharpoondown", nullptr, "\\[DownRightVector]", "right harpoon down", "under right down harpoon"},
    {44, 29, "\\overleftarrow", "", 0, true, nullptr, nullptr, "\\[LeftArrow]", "left arrow", "over left arrow"},
    {44, 30, "\\overrightarrow", "", 0, true, nullptr, "vec", "\\[RightArrow]", "right arrow", "over right arrow"},
    {44, 31, "\\overleftrightarrow", "", ams, false, nullptr, nullptr, "\\[LeftRightArrow]", "right left arrow", "over left right arrow"},
    {44, 51, "\\overleftharpoon", "", mnsymbol, false, "\\leftharpoonup", nullptr, "\\[LeftVector]", "left harpoon up", "over left harpoon up"},
    {44, 53, "\\overrightharpoon", "", mnsymbol, false, "\\rightharpoonup", nullptr, "\\[RightVector]", "right harpoon up", "over right harpoon up"},
    {45, 16, "\\underbrace", "", 0, true, nullptr, "ubrace", "\\[UnderBrace]", "under curly bracket", "under brace"},
    {45, 18, nullptr, nullptr, 0, false, nullptr, nullptr, "\\[UnderBracket]", "under bracket", "under bracket"},
    {45, 20, nullptr, nullptr, 0, false, nullptr, nullptr, "\\[UnderParenthesis]", "under parenthesis", "under parenthesis"},
    {45, 23, "\\underline", "", 0, true, nullptr, "ul", "_", "bar", "under line"},
    {45, 25, "\\underline{\\underline", "}", 0, true, nullptr, nullptr, nullptr, nullptr, "under double line"},
    {46, 15, "\\overbrace", "", 0, true, nullptr, "obrace", "\\[OverBrace]", "over curly bracket", "over brace"},
    {46, 17, nullptr, nullptr, 0, false, nullptr, nullptr, "\\[OverBracket]", "over bracket", "over bracket"},
    {46, 19, nullptr, nullptr, 0, false, nullptr, nullptr, "\\[OverParenthesis]", "over parenthesis", "over parentheses"},
    {46, 23, "\\overline", "", 0, true, nullptr, "bar", "_", "bar", "over line"},
    {46, 25, "\\overline{\\overline", "}", 0, true, nullptr, nullptr, nullptr, nullptr, "over double line"},
    {46, 41, "\\widetilde", "", 0, false, nullptr, nullptr, "\\[Tilde]", "tilda", "over tilde"},
    {46, 42, "\\widehat", "", 0, true, nullptr, "hat", "^", "hat", "over hat"},
};

}  // namespace

std::span<const under_over_row> under_over_table() { return rows; }
