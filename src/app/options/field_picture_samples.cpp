/*
 * Supplies the sample equations behind the pictures of the settings fields, written as small edit
 * scripts and keyed by page name and picture number. The field lookup walks the table through
 * field_samples(), and the drawing code replays the chosen row's script in a fresh editor, so the
 * same script can be laid out again at another setting value. field_picture_marked() then decides
 * whether that drawing looks for a length to mark. All of it is constant data, so there is no
 * state and no order of calls to keep. A new field needs a row in the sample table, and one in the
 * unmarked list as well if its picture is to carry no mark.
 */
#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "app/options/field_pictures.h"

namespace {

// Edit scripts of the sample equations (template groups: 0 fences, 1 fractions, 2 scripts, 3
// accents, 4 negations, 5 roots, 6 integrals, 7 sums, 9 limits, 10 bars, 11 slot arrows, 12 long
// arrows, 13 matrices, 14 boxes).
constexpr char parentheses[] = "template 0 0\ntype x+y\n";
// Each line of a script is one command, and a template takes its group and then its variant. The
// fraction is inserted with no key in between, so it lands inside the fence and makes the content
// taller than the x+y above.
constexpr char tall_parentheses[] = "template 0 0\ntemplate 1 0\ntype a\nkey Tab\ntype b\n";
// Nothing is typed after the template, so the fence is drawn around an empty slot.
constexpr char empty_parentheses[] = "template 0 0\n";
constexpr char bars[] = "template 0 4\ntype x\n";
// The key comes before the template, so what it switches on already applies when the bars and the
// x are inserted.
constexpr char bold_bars[] = "key ctrl+B\ntemplate 0 4\ntype x\n";
constexpr char fraction[] = "template 1 0\ntype a\nkey Tab\ntype b\n";
// Differs from the plain fraction only in its numerator: y has a descender and a has none, so the
// ink reaches nearer to the fraction bar.
constexpr char deep_fraction[] = "template 1 0\ntype y\nkey Tab\ntype b\n";
// No key Right stands between the two templates, so the fraction sits inside the superscript of x
// and is set at script size.
constexpr char small_fraction[] = "type x\ntemplate 2 0\ntemplate 1 0\ntype a\nkey Tab\ntype b\n";
constexpr char slash_fraction[] = "template 1 4\ntype a\nkey Tab\ntype b\n";
// Comes from the roots group, not the fractions, yet is filled like a fraction: two slots with a
// Tab between them.
constexpr char angle_division[] = "template 5 10\ntype a\nkey Tab\ntype b\n";
// The main slot is filled first and each Tab moves on to the next limit slot. Changing the order
// of the typed lines would swap the parts.
constexpr char limits[] = "template 9 2\ntype x\nkey Tab\ntype a\nkey Tab\ntype b\n";
constexpr char operator_limits[] = "template 9 10\ntype x\nkey Tab\ntype a\nkey Tab\ntype b\n";
// The key Right leaves the script before y is typed. Without it y would join the 2 in the
// superscript, and the script would have no neighbour on its right to measure a gap against.
constexpr char superscript[] = "type x\ntemplate 2 0\ntype 2\nkey Right\ntype y\n";
constexpr char subscript[] = "type x\ntemplate 2 1\ntype i\nkey Right\ntype y\n";
// A left script precedes its base, so the template comes first here and x is typed only after key
// Right has left the slot.
constexpr char left_superscript[] = "template 2 3\ntype 2\nkey Right\ntype x\n";
constexpr char left_subscript[] = "template 2 4\ntype i\nkey Right\ntype x\n";
// The key Right leaves the parentheses before the script is added, so the 2 belongs to the whole
// fence and not to the x inside it.
constexpr char template_superscript[] = "template 0 0\ntype x\nkey Right\ntemplate 2 0\ntype 2\n";
constexpr char template_subscript[] = "template 0 0\ntype x\nkey Right\ntemplate 2 1\ntype i\n";
constexpr char fraction_superscript[] = "template 1 0\ntype a\nkey Tab\ntype b\nkey Right\ntemplate 2 0\ntype 2\n";
constexpr char fraction_subscript[] = "template 1 0\ntype a\nkey Tab\ntype b\nkey Right\ntemplate 2 1\ntype i\n";
// Variant 2 of the scripts group has both a lower and an upper slot: i goes into the first, and
// Tab leads to the second for the 2.
constexpr char fence_scripts[] = "template 0 0\ntype x\nkey Right\ntemplate 2 2\ntype i\nkey Tab\ntype 2\n";
constexpr char template_scripts[] =
    "template 1 0\ntype a\nkey Tab\ntype b\nkey Right\ntemplate 2 2\ntype "
    "i\nkey Tab\ntype 2\n";
// Without a key Right the second script opens inside the first, giving two levels: a is the
// superscript of x, and 2 is the superscript of a.
constexpr char nested_scripts[] = "type x\ntemplate 2 0\ntype a\ntemplate 2 0\ntype 2\n";
constexpr char bar_superscript[] = "template 10 0\ntype x\nkey Right\ntemplate 2 0\ntype 2\n";
constexpr char square_root[] = "template 5 0\ntype x\n";
constexpr char tall_root[] = "template 5 0\ntemplate 1 0\ntype a\nkey Tab\ntype b\n";
constexpr char root_of[] = "template 5 2\ntype x\n";
constexpr char tall_root_of[] = "template 5 2\ntemplate 1 0\ntype a\nkey Tab\ntype b\n";
// The three entries a, b and c, reached by two Tabs, stand inside the radical.
constexpr char very_tall_root[] = "template 5 0\ntemplate 13 3\ntype a\nkey Tab\ntype b\nkey Tab\ntype c\n";
constexpr char empty_root[] = "template 5 0\n";
constexpr char script_root[] = "type x\ntemplate 2 0\ntemplate 5 0\ntype a\n";
constexpr char sum[] = "template 7 2\ntype x\nkey Tab\ntype i\nkey Tab\ntype n\n";
// Same slots and text as the integral below; only the variant differs, 4 here and 3 there.
constexpr char integral_scripts[] = "template 6 4\ntype f\nkey Tab\ntype a\nkey Tab\ntype b\n";
constexpr char integral[] = "template 6 3\ntype f\nkey Tab\ntype a\nkey Tab\ntype b\n";
constexpr char contour_integral[] = "template 6 15\ntype f\n";
// The last template follows n directly, so the 2 becomes a script on the limit. In sized_sum it is
// a script on the x of the main slot.
constexpr char sized_limit[] = "template 7 2\ntype x\nkey Tab\ntype i\nkey Tab\ntype n\ntemplate 2 0\ntype 2\n";
constexpr char script_sum[] = "type x\ntemplate 2 0\ntemplate 7 0\ntype k\n";
// Three script templates in a row without key Right nest three levels deep, with c at the deepest.
constexpr char third_script[] = "type x\ntemplate 2 0\ntype a\ntemplate 2 0\ntype b\ntemplate 2 0\ntype c\n";
// The key Right must come before the first Tab: it takes the caret out of the exponent 2, so that
// the Tabs step through the slots of the sum.
constexpr char sized_sum[] =
    "template 7 2\ntype x\ntemplate 2 0\ntype 2\nkey "
    "Right\nkey Tab\ntype i\nkey Tab\ntype n\n";
constexpr char matrix[] =
    "template 13 2\ntype a\nkey Tab\ntype b\nkey "
    "Tab\ntype c\nkey Tab\ntype d\n";
constexpr char over_arrow[] = "template 11 0\ntype x\n";
constexpr char center_arrow[] = "template 11 10\ntype x\n";
constexpr char under_arrow[] = "template 11 5\ntype x\n";
constexpr char empty_over_arrow[] = "template 11 0\n";
constexpr char long_arrow[] = "template 12 6\ntype a\nkey Tab\ntype b\n";
constexpr char overbar[] = "template 10 0\ntype x\n";
constexpr char underbar[] = "template 10 1\ntype x\n";
constexpr char tall_overbar[] = "template 10 0\ntemplate 1 0\ntype a\nkey Tab\ntype b\n";
constexpr char tall_underbar[] = "template 10 1\ntemplate 1 0\ntype a\nkey Tab\ntype b\n";
constexpr char empty_overbar[] = "template 10 0\n";
// The second bar opens in the slot of the first, so x carries two bars, one above the other.
constexpr char nested_bars[] = "template 10 0\ntemplate 10 0\ntype x\n";
constexpr char framed[] = "template 14 0\ntype x\n";
constexpr char rounded[] = "template 14 1\ntype x\n";
constexpr char circled[] = "template 14 6\ntype x\n";
constexpr char framed_fraction[] = "template 14 0\ntemplate 1 0\ntype a\nkey Tab\ntype b\n";
constexpr char negated[] = "template 4 7\ntype x\n";
// The x comes first and nothing is typed after the template, which acts on the character before
// it. The negated script above works the other way round and types x after its template.
constexpr char struck[] = "type x\ntemplate 4 0\n";
constexpr char accent[] = "type x\ntemplate 3 3\n";
// The x after the accent gives the primed f a neighbour on its right.
constexpr char prime[] = "type f\ntemplate 3 6\ntype x\n";
constexpr char left_prime[] = "type f\ntemplate 3 18\ntype x\n";
// As with the scripts on a fence, key Right comes first so that the accent applies to the whole
// fence and not to the x.
constexpr char right_accent[] = "template 0 0\ntype x\nkey Right\ntemplate 3 1\n";
constexpr char left_accent[] = "template 0 0\ntype x\nkey Right\ntemplate 3 18\n";
constexpr char upper_accent[] = "template 0 0\ntype x\nkey Right\ntemplate 3 3\n";
constexpr char two_lines[] = "type a\nkey Return\ntype b\n";
// Return is pressed while the caret is still in the superscript, so the line break falls inside
// the script and the main line stays single.
constexpr char script_lines[] = "type x\ntemplate 2 0\ntype a\nkey Return\ntype b\n";
// Return splits the second slot into two lines, a over b; the Tab after it moves on to the third
// slot.
constexpr char stacked[] =
    "template 9 2\ntype x\nkey Tab\ntype a\nkey "
    "Return\ntype b\nkey Tab\ntype n\n";
constexpr char tall_fence[] = "template 0 0\ntemplate 13 3\ntype a\nkey Tab\ntype b\nkey Tab\ntype c\n";
constexpr char tall_integral[] = "template 6 0\ntemplate 13 3\ntype a\nkey Tab\ntype b\nkey Tab\ntype c\n";
constexpr char brace[] = "template 10 4\ntype x+y+z\n";
// Has no template at all. A changed margin can still be marked, because the drawing code also
// compares the edges of the export frame around the equation.
constexpr char plain[] = "type a+b\n";
constexpr char spaced_parts[] = "template 10 5\ntype a+b\n";
constexpr char sum_sign[] = "template 7 0\ntype x\n";
constexpr char integral_sign[] = "template 6 0\ntype x\n";

// The lookup returns the first row whose page and picture both match, so a repeated pair would
// hide the later row. Several fields may share a script: CPageFract 1 to 4 all draw the same a
// over b, and only the setting varied for the mark differs. The picture numbers must agree with
// those field_entry_of() resolves; on CDefineSizePage, picture 3 takes the third size row. The
// trailing true on CPageAccent 2 sets ink_gap, which measures the blank rows between inked parts
// instead of comparing layout edges.
constexpr auto samples = std::to_array<field_sample>({
    {"CPageFence", 1, tall_parentheses},
    {"CPageFence", 2, parentheses},
    {"CPageFence", 3, bars},
    {"CPageFence", 4, bars},
    {"CPageFence", 5, bars},
    {"CPageFence", 6, empty_parentheses},
    {"CPageFence", 7, tall_parentheses},
    {"CPageFence", 8, bold_bars},
    {"CPageFract", 1, fraction},
    {"CPageFract", 2, fraction},
    {"CPageFract", 3, fraction},
    {"CPageFract", 4, fraction},
    {"CPageFract", 5, small_fraction},
    {"CPageFract", 6, deep_fraction},
    {"CPageFract", 7, slash_fraction},
    {"CPageFract", 8, angle_division},
    {"CPageFract", 9, angle_division},
    {"CPageLimit", 1, operator_limits},
    {"CPageLimit", 2, operator_limits},
    {"CPageLimit", 3, limits},
    {"CPageScript", 1, superscript},
    {"CPageScript", 2, subscript},
    {"CPageScript", 3, superscript},
    {"CPageScript", 4, superscript},
    {"CPageScript", 5, subscript},
    {"CPageScript", 6, subscript},
    {"CPageScript", 7, left_superscript},
    {"CPageScript", 8, left_subscript},
    {"CPageScript2", 1, template_superscript},
    {"CPageScript2", 2, template_subscript},
    {"CPageScript2", 3, fraction_superscript},
    {"CPageScript2", 4, fraction_subscript},
    {"CPageScript2", 5, fence_scripts},
    {"CPageScript2", 6, template_superscript},
    {"CPageScript2", 7, template_subscript},
    {"CPageScript2", 8, nested_scripts},
    {"CPageScript2", 9, bar_superscript},
    {"CPageRoot", 1, square_root},
    {"CPageRoot", 2, square_root},
    {"CPageRoot", 3, root_of},
    {"CPageRoot", 4, root_of},
    {"CPageRoot", 5, tall_root_of},
    {"CPageRoot", 6, square_root},
    {"CPageRoot", 7, square_root},
    {"CPageRoot", 8, square_root},
    {"CPageRoot", 9, tall_root},
    {"CPageRoot", 10, empty_root},
    {"CPageRoot2", 1, square_root},
    {"CPageRoot2", 2, square_root},
    {"CPageRoot2", 3, script_root},
    {"CPageRoot2", 4, square_root},
    {"CPageRoot2", 5, square_root},
    {"CPageRoot2", 6, square_root},
    {"CPageRoot2", 7, square_root},
    {"CPageRoot2", 8, square_root},
    {"CPageRoot2", 9, tall_root},
    {"CPageRoot2", 10, very_tall_root},
    {"CPageSum", 1, sum},
    {"CPageSum", 2, sum},
    {"CPageSum", 3, sum},
    {"CPageSum", 4, integral},
    {"CPageSum", 5, integral_scripts},
    {"CPageSum", 6, contour_integral},
    {"CPageSum", 7, integral},
    {"CPageSum", 8, integral},
    {"CPageMatrix", 1, matrix},
    {"CPageMatrix", 2, matrix},
    {"CPageMatrix", 3, matrix},
    {"CPageMatrix", 4, matrix},
    {"CPageMatrix", 5, matrix},
    {"CPageMatrix", 6, matrix},
    {"CPageArrow", 1, over_arrow},
    {"CPageArrow", 2, center_arrow},
    {"CPageArrow", 3, under_arrow},
    {"CPageArrow", 4, empty_over_arrow},
    {"CPageArrow", 5, over_arrow},
    {"CPageArrow", 6, over_arrow},
    {"CPageArrow", 7, over_arrow},
    {"CPageArrow", 8, long_arrow},
    {"CPageArrow", 9, long_arrow},
    {"CPageArrow", 10, long_arrow},
    {"CPageOver", 1, overbar},
    {"CPageOver", 2, underbar},
    {"CPageOver", 3, overbar},
    {"CPageOver", 4, tall_overbar},
    {"CPageOver", 5, empty_overbar},
    {"CPageOver", 6, overbar},
    {"CPageOver", 7, overbar},
    {"CPageOver", 8, overbar},
    {"CPageOver", 9, tall_underbar},
    {"CPageOver", 10, nested_bars},
    {"CPageBox", 1, framed},
    {"CPageBox", 2, framed},
    {"CPageBox", 3, framed},
    {"CPageBox", 4, framed_fraction},
    {"CPageBox", 5, framed},
    {"CPageBox", 6, rounded},
    {"CPageBox", 7, rounded},
    {"CPageBox", 8, rounded},
    {"CPageBox", 9, circled},
    {"CPageBox", 10, circled},
    {"CPageNot", 1, struck},
    {"CPageNot", 2, struck},
    {"CPageNot", 3, negated},
    {"CPageNot", 4, negated},
    {"CPageAccent", 1, accent},
    {"CPageAccent", 2, accent, true},
    {"CPageAccent", 3, prime},
    {"CPageAccent", 4, prime},
    {"CPageAccent", 5, left_prime},
    {"CPageAccent", 6, prime},
    {"CPageAccent", 7, right_accent},
    {"CPageAccent", 8, left_accent},
    {"CPageAccent", 9, right_accent},
    {"CPageAccent", 10, upper_accent},
    {"CPageText", 1, two_lines},
    {"CPageText", 2, script_lines},
    {"CPageText", 3, two_lines},
    {"CPageText", 4, script_lines},
    {"CPageText", 5, stacked},
    {"CPageText", 6, stacked},
    {"CPageText", 7, stacked},
    {"CPageText", 8, stacked},
    {"CPageEnlarging", 1, tall_fence},
    {"CPageEnlarging", 2, brace},
    {"CPageEnlarging", 3, tall_integral},
    {"CPageBounding", 1, plain},
    {"CPageBounding", 2, plain},
    {"CPageBounding", 3, plain},
    {"CPageBounding", 4, plain},
    {"CPageBounding", 5, plain},
    {"CPageBounding", 6, plain},
    {"CPageBounding", 7, two_lines},
    {"CPageBounding", 8, two_lines},
    {"CPageBounding", 9, two_lines},
    {"CPageBounding", 10, two_lines},
    {"CPageBounding", 11, two_lines},
    {"CPageBounding", 12, two_lines},
    {"CPageBounding", 13, plain},
    {"CPageBounding", 14, plain},
    {"CPageTeXRule", 1, spaced_parts},
    {"CDefineSizePage", 1, sized_sum},
    {"CDefineSizePage", 2, sized_sum},
    {"CDefineSizePage", 3, sized_limit},
    {"CDefineSizePage", 4, sized_sum},
    {"CDefineSizePage", 5, script_sum},
    {"CDefineSizePage", 6, third_script},
    {"CDefineSizePage", 7, plain},
    {"CDefineSizePage", 8, plain},
    {"CDefineSizePage", 9, plain},
    {"CDefineSizePage", 10, integral},
    {"CDefineSizePage", 11, integral},
    {"CDefineShapePage", 1, sum_sign},
    {"CDefineShapePage", 2, integral_sign},
});

// The fields whose picture shows no mark (see field_picture_marked).
constexpr std::pair<const char*, std::int32_t> unmarked[] = {
    {"CPageFence", 1},       {"CPageFence", 3},       {"CPageFence", 7},      {"CPageFence", 8},
    {"CPageLimit", 1},       {"CPageLimit", 2},       {"CPageScript2", 5},    {"CPageScript2", 8},
    {"CPageScript2", 9},     {"CPageRoot", 6},        {"CPageRoot", 8},       {"CPageRoot2", 1},
    {"CPageRoot2", 2},       {"CPageRoot2", 3},       {"CPageRoot2", 4},      {"CPageRoot2", 5},
    {"CPageRoot2", 6},       {"CPageRoot2", 7},       {"CPageRoot2", 8},      {"CPageRoot2", 9},
    {"CPageRoot2", 10},      {"CPageSum", 7},         {"CPageMatrix", 2},     {"CPageMatrix", 4},
    {"CPageMatrix", 5},      {"CPageMatrix", 6},      {"CPageArrow", 5},      {"CPageArrow", 7},
    {"CPageOver", 7},        {"CPageOver", 9},        {"CPageBox", 6},        {"CPageBox", 7},
    {"CPageBox", 8},         {"CPageNot", 1},         {"CPageNot", 2},        {"CPageAccent", 1},
    {"CPageAccent", 4},      {"CPageAccent", 5},      {"CPageText", 5},       {"CPageText", 6},
    {"CPageText", 7},        {"CPageText", 8},        {"CPageEnlarging", 1},  {"CPageEnlarging", 2},
    {"CPageEnlarging", 3},   {"CPageBounding", 5},    {"CPageBounding", 6},   {"CPageBounding", 13},
    {"CPageBounding", 14},   {"CDefineSizePage", 7},  {"CDefineSizePage", 8}, {"CDefineSizePage", 9},
    {"CDefineSizePage", 10}, {"CDefineSizePage", 11},
};

}  // namespace

// The span views the constant table above, so it stays valid for the whole run and nothing is
// copied. Rows come in table order.
std::span<const field_sample> field_samples() { return samples; }

// Returning false makes draw_field_picture() pass no settings entry on, so the equation is drawn
// as usual but no second layout is compared. Returning true only permits a mark: none appears when
// the field has no entry or when no distance changes with its value.
bool field_picture_marked(std::string_view page, std::int32_t picture) {
  // The page is compared by its text, not by pointer, and both parts must match. CPageFence 1 is
  // listed and gives false, CPageFence 2 is not and gives true; an unknown page also gives true.
  return std::none_of(std::begin(unmarked), std::end(unmarked),
                      [&](const auto& u) { return page == u.first && picture == u.second; });
}
