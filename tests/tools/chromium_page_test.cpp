// Every construct of the conversion fixtures as headless Chromium draws it from the program's own MathML,
// compared with the screen's rendering of the same construct. Each construct is a small equation cut from a
// fixture and set in that fixture's settings; one Chromium start draws them all: their math elements stand
// one below the other on one page, each cut out again by the place it was given.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <locale>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "eqtool_test_support.h"
#include "tools/picture_ink.h"

namespace {

using namespace picture_ink;

// Both tests depend on this folder: construct_document takes the settings of a cut equation from
// its .qjf files, and the coverage test walks the folder itself. A new .qjf file here therefore
// needs at least one entry in constructs before the coverage test passes again.
const std::filesystem::path fixture_folder = std::filesystem::path(VELMORANT_TEST_DATA) / "convert" / "export";

// The screen at 200 percent and Chromium at 1.5 device pixels a CSS pixel both draw 2 pixels a point (a CSS
// pixel is 3/4 point).
constexpr int zoom = 200;
// Together with css_pixels_per_point this must keep giving the screen's scale: 1.5 * 4/3 = 2
// device pixels a point, so the 12pt of the page's math is 16 CSS pixels and 24 device pixels. A
// change here or in zoom also touches the division by 2.0 in the layout loop of the page test,
// which has the 2 pixels a point written out.
constexpr double device_pixels_per_css_pixel = 1.5;
constexpr double css_pixels_per_point = 4.0 / 3.0;

// A number as a command line takes it whatever the locale (std::to_string writes "1,500000" under a
// decimal-comma locale, which the browser does not read).
std::string decimal_text(double value) {
  // 32 characters hold the shortest form of any double, sign and exponent included, so the
  // conversion does not run out of room here.
  char text[32];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating null, so the string is built from the two ends of what was
  // written; 1.5 gives the three characters "1.5".
  return std::string(text, end.ptr);
}
// Room around each equation on the shared page, in CSS pixels.
constexpr int gap = 24;

// The page draws letters, digits and text in the faces the screen's default styles use, from the program's own
// font files, and signs in a math font with stretching variants for bars, arrows and braces.
const char* const math_face = "TeX Gyre Termes Math";

// The faces the screen sets variables, functions and numbers in, as one family of four styles.
std::string letter_faces() {
  const std::filesystem::path fonts(VELMORANT_FONT_DIR);
  const struct {
    const char* file;
    const char* weight;
    const char* style;
  } faces[] = {
      {"VUZezazarIve-Regular.ttf", "normal", "normal"},
      {"VUZezazarIve-Italic.ttf", "normal", "italic"},
      {"VUZezazarIve-Bold.ttf", "bold", "normal"},
      {"VUZezazarIve-BoldItalic.ttf", "bold", "italic"},
  };
  std::string css;
  // Giving the four files one family name and telling them apart by weight and style lets the
  // rules of page_style pick a face with font-weight and font-style alone. The browser then takes
  // the real bold or italic file instead of slanting or thickening the regular one.
  for (const auto& face : faces) {
    css += "@font-face { font-family: \"Velmorant Letters\"; src: url(\"file://" + (fonts / face.file).string() +
           "\"); font-weight: " + face.weight + "; font-style: " + face.style + "; }\n";
  }
  return css;
}

// A single Latin letter in an mi is a variable, which the screen sets italic; the page marks it so, since the
// browser's own italic of a lone letter is a mathematical code point the letter faces do not hold.
std::string marked_variables(const std::string& math) {
  // The text is copied in pieces: from is the first character not yet copied, and a hit copies all
  // before the tag, writes the new tag and moves from behind the old one. "<mi>x</mi>" becomes
  // "<mi class="variable">x</mi>", while "<mi>lim</mi>" stays as it is. An mi that already carries
  // attributes is not found, since the search asks for the bare tag.
  std::string marked;
  std::size_t from = 0;
  for (std::size_t at = math.find("<mi>"); at != std::string::npos; at = math.find("<mi>", at + 1)) {
    // The length test comes first because it guards both the read at at + 4 and the compare at at
    // + 5, which would throw for a position past the end. The cast is needed because isalpha is
    // undefined for negative char values, which UTF-8 bytes can be. A letter of two or more bytes
    // is not marked in any case: its second byte stands where "</mi>" is expected.
    const bool letter = at + 5 < math.size() && std::isalpha(static_cast<unsigned char>(math[at + 4])) != 0;
    if (!letter || math.compare(at + 5, 5, "</mi>") != 0) continue;
    marked += math.substr(from, at - from) + "<mi class=\"variable\">";
    from = at + 4;
  }
  // The rest behind the last marked tag is added here; with no hit from is still 0 and the whole
  // text comes back unchanged.
  return marked + math.substr(from);
}

// The page's own style: faces and sizes as the screen's, and the variant attributes Chromium leaves to CSS.
std::string page_style() {
  // The order of strength matters in these rules. text-transform: none on mi switches off the
  // browser's automatic italic, and font-style: normal sets letters upright; the class and
  // attribute selectors are more specific than plain mi and mn, so they can set italic and bold
  // again. The div rule fixes the left edge only, and the test writes the top of each div into the
  // element, which works because the divs are positioned absolutely.
  return letter_faces() + "body { margin: 0; }\nmath { font-family: \"" + math_face +
         "\"; font-size: 12pt; }\n"
         "mi, mn { font-family: \"Velmorant Letters\", \"" +
         math_face +
         "\"; text-transform: none; font-style: normal; }\n"
         "mtext { font-family: \"Times New Roman\", \"" +
         math_face +
         "\"; }\n"
         "mi.variable, [mathvariant=\"italic\"] { font-style: italic; }\n"
         "[mathvariant=\"bold\"] { font-weight: bold; font-style: normal; }\n"
         "[mathvariant=\"bold-italic\"] { font-weight: bold; font-style: italic; }\n"
         "div { position: absolute; left: " +
         std::to_string(gap) + "px; }\n";
}

// One construct: the own text of an equation's box, set in the settings of the fixture it is cut from.
struct construct {
  // The name does four jobs: it is the file name of the source and of the pictures in the test's
  // folder, the name of a kept picture, the trace in failures, and the key looked up in
  // drawn_otherwise. It must be unique and usable as a file name, since a repeated one would
  // overwrite the earlier files.
  const char* name;
  // The file name of a fixture without its extension. The coverage test compares it with the stems
  // it finds in the fixture folder, so the spelling has to match exactly.
  const char* fixture;
  // Goes between the braces of \CONTENT as it stands, so its own braces have to balance. Its
  // template heads count as covered for the fixture named beside it, and for no other one.
  const char* content;
};

// The templates of each fixture one by one; a template that holds others gets small contents of its own, and
// where a construct is about width its base is a few letters wide.
constexpr construct constructs[] = {
    {"characters", "elements", R"(\B{\C(y)\S(187)\C(f)\C(\()\C(x)\C(\))})"},
    {"embellishments", "elements", R"(\B{\A(1,5){\C(f)}\A[,,,,,,,,130,](2,3){\C(v)}})"},
    {"operator_signs", "elements", R"(\B{\C(a)\S(378)\L(450,1)\I(1,2)})"},
    {"wide_symbol", "elements", R"(\B{\VS[,64,,,,,,,130,](463)})"},
    {"other_scripts", "elements", R"(\B{\u(8364,12354)\C(\,)\W(ab)\C[,,,,,0,012,2,131,](F)})"},
    {"spaces_and_struts", "elements",
     R"(\B{\VP{\B{\SP(3)&}}\HP{\B{#\MS}}\SP(0)\SP[12,-8,](5)\MS\HF\MSA\MSD\MSH(3)&\C(z)})"},
    {"empty_lines", "elements",
     R"(\B[,,1,,,,,,130,,131]{\LS(1,2,3)\LS(2,4,1.5)\T(51){\B{\M(1,0){\B{}\B{}}}}\T[,,2,,,,,,,](58){\B{\T(59){\B{}}}}\T[12,-8,,,,,,,130,](59){\B{}}})"},
    {"stretchy_signs", "elements",
     R"(\B[,,1,,,,,,130,,131]{\V(3)\V(1,2)\V(43,3)\V(38,3)\V[,,,,,,,,130,](6)\V[,,,,,,,,,,131](7)\V[32,-64,,,,,,,,](22)\V[,,,,,,,2,,](33)})"},

    {"accent_over", "templates_accents", R"(\B{\T(49){\B{\C(x)}\A[,,1,,,,,,,](2,8)}})"},
    {"accent_left", "templates_accents", R"(\B{\T(48){\B{\C(x)\T(58){\B{\C(2)}}}\A(0,16)}})"},
    {"prime_beside_stack", "templates_accents", R"(\B{\T(50){\M(1,0){\B{\C(a)}\B{\C(b)}}\A(1,5)}})"},

    {"arrow_under_over_labels", "templates_arrows", R"(\B{\T(40,1){\B{\C(a)}\B{\C(b)}\V(50)}})"},
    {"arrow_over_wide_label", "templates_arrows", R"(\B{\T(40,1){\B{\C(a)}\B{\C(b)\C(c)\C(d)\C(e)\C(f)}\V(50)}})"},
    {"arrow_under_label", "templates_arrows", R"(\B{\T(41){\B{\C(a)}\V(45)}})"},
    {"arrow_over_label", "templates_arrows", R"(\B{\T(42,2){\B{\C(b)}\V(54)}})"},
    {"harpoon_over_base", "templates_arrows", R"(\B{\T(44){\B{\C(v)}\V(53)}})"},
    {"harpoon_under_stack", "templates_arrows", R"(\B{\T(43){\B{\M(1,0){\B{\C(x)}\B{\C(y)}}}\V(52)}})"},
    {"centred_arrow", "templates_arrows", R"(\B{\T[,,1,,,,,,,](63,1){\B{\C(z)}\V(31)}})"},

    {"sum_under_over", "templates_bigops", R"(\B{\T(39,1){\B{\C(x)}\B{\C(i)}\B{\C(n)}\L[,,,,,,,,3,](450,1)}})"},
    {"sum_alone", "templates_bigops", R"(\B{\T(35,0){\B{\C(x)}\L(450,1)}})"},
    {"product_sub", "templates_bigops", R"(\B{\T(36,1){\B{}\B{\C(i)}\L(389,1)}})"},
    {"union_sub_super", "templates_bigops", R"(\B{\T(37,0){\M(1,0){\B{\C(a)}\B{\C(b)}}\B{}\B{}\L(86,2)}})"},
    {"intersection_under", "templates_bigops", R"(\B{\T[,,1,,,,,,,](38,0){\B{}\B{\C(k)}\L(84,1)}})"},
    {"wedge_under_over", "templates_bigops", R"(\B{\T(39,0){\B{}\M(1,0){\B{\C(i)}\B{\C(j)}}\B{\C(n)}\L(96,1)}})"},

    {"over_brace", "templates_braces", R"(\B{\T(3){\B{\C(a)\C(b)\C(c)}\B{\C(k)}\V(15)}})"},
    {"under_brace", "templates_braces", R"(\B{\T(4,1){\B{\C(x)\C(y)\C(z)}\M(3,0){\B{\C(n)}\B{}}\V(16)}})"},
    {"wide_tilde", "templates_braces", R"(\B{\T(53){\B{\C(a)\C(b)\C(c)}\VS(463)}})"},
    {"under_parenthesis", "templates_braces", R"(\B{\T(4){\B{\C(x)\C(y)\C(z)}\B{}\V(20)}})"},

    {"long_division", "templates_divisions", R"(\B{\T(58){\B{\T(13){\B{\C(1234)}\V(32)}}}})"},
    {"long_division_stack", "templates_divisions", R"(\B{\T(13,1){\M(1,0){\B{\C(12)}\B{\C(345)}}\V(32)}})"},
    {"division_quotient", "templates_divisions", R"(\B{\T(14){\B{\C(144)}\B{\C(12)}\V(32)}})"},
    {"division_quotient_styled", "templates_divisions", R"(\B{\T(14,2){\B{\C(7)}\B{\C(1001)}\V[,,,,,,,2,,](32)}})"},
    {"right_division", "templates_divisions", R"(\B{\T(54){\B{\C(1234)}\V(35)}})"},
    {"right_division_stack", "templates_divisions", R"(\B{\T(54,2){\M(1,0){\B{\C(12)}\B{\C(345)}}\V(35)}})"},
    {"right_division_quotient", "templates_divisions", R"(\B{\T(55){\B{\C(12)}\B{\C(144)}\V(35)}})"},
    {"right_division_quotient_stack", "templates_divisions", R"(\B{\T(55,1){\B{}\M(1,0){\B{\C(1)}\B{\C(2)}}\V(35)}})"},
    {"angle_division", "templates_divisions", R"(\B{\T(60){\B{\C(ABC)}\V(55)}})"},
    {"angle_division_slashed", "templates_divisions", R"(\B{\T(60,1){\B{\C(x)}\V(56)}})"},
    {"angle_division_stack", "templates_divisions", R"(\B{\T[,,1,,,,,,,](60){\M(1,0){\B{\C(x)}\B{\C(y)}}\V(56)}})"},

    {"empty_equation_lines", "templates_equation_lines", R"(\B{\T(51){\B{\M(1,0){\B{}\B{}}}}})"},
    {"empty_explicit_level", "templates_explicit_level", R"(\B{\T[,,2,,,,,,,](58){\B{\T(59){\B{}}}}})"},

    {"parentheses", "templates_fences", R"(\B{\T(0,2){\B{\C(a)}\V(3)\V(4)}})"},
    {"left_fence", "templates_fences", R"(\B{\T(1,0){\B{\C(a)}\V(9)}})"},
    {"right_fence", "templates_fences", R"(\B{\T(2,3,-2){\B{\C(b)}\V(10)}})"},
    {"middle_bar", "templates_fences", R"(\B{\T(5,1){\B{\C(x)}\B{\C(y)}\V(24)}})"},
    {"middle_bar_tall", "templates_fences", R"(\B{\T(5,4,2){\M(3,0){\B{\C(p)}\B{}}\B{}\V(57)}})"},
    {"fences_tall", "templates_fences", R"(\B{\T(0,5,10){\M(3,0){\B{}\B{\C(q)}}\V(63)\V(68)}})"},

    {"fraction", "templates_fractions", R"(\B{\T(58){\B{\T(6){\B{\C(b)}\B{\C(a)}\V(23)}}}})"},
    {"fraction_double_bar", "templates_fractions", R"(\B{\T(6,1){\B{\C(y)}\B{\C(x)\S(378)\C(1)}\V(25)}})"},
    {"fraction_stack", "templates_fractions", R"(\B{\T(6,2){\M(1,0){\B{\C(p)}\B{\C(q)}}\B{\C(n)}\V(58)}})"},
    {"fraction_empty", "templates_fractions", R"(\B{\T[,,1,,,,,,,](6){\B{}\B{}\V(59)}})"},
    {"script_fraction", "templates_fractions", R"(\B{\T(7){\B{\C(2)}\B{\C(1)}\V(23)}})"},
    {"script_fraction_empty", "templates_fractions", R"(\B{\T(7,1){\B{}\B{}\V[,,,,,,,2,,](23)}})"},
    {"diagonal_fraction", "templates_fractions", R"(\B{\T(8){\B{\C(a)}\B{\C(b)}\V(21)}})"},
    {"diagonal_fraction_stack", "templates_fractions", R"(\B{\T(8,2){\B{}\M(1,0){\B{\C(c)}\B{\C(d)}}\V(21)}})"},
    {"script_diagonal_fraction", "templates_fractions", R"(\B{\T(9){\B{\C(1)}\B{\C(2)}\V(21)}})"},
    {"script_diagonal_fraction_empty", "templates_fractions", R"(\B{\T(9,1){\B{}\B{}\V(21)}})"},
    {"slash_fraction", "templates_fractions", R"(\B{\T(10){\B{\C(a)}\B{\C(b)}\V(21)}})"},
    {"slash_fraction_stack", "templates_fractions", R"(\B{\T(10,1){\B{\C(x)}\B{\M(1,0){\B{\C(y)}\B{\C(z)}}}\V(21)}})"},
    {"slash_fraction_stack_over", "templates_fractions", R"(\B{\T(10,2){\M(1,0){\B{\C(u)}\B{\C(v)}}\B{}\V(21)}})"},

    {"framed_box", "templates_frames", R"(\B{\T(57,2){\B{\C(x)\C(y)}\V(38,3)}})"},
    {"over_line", "templates_frames", R"(\B{\T(46,1){\B{\C(x)\C(y)\C(z)}\V(23)}})"},
    {"built_relation", "templates_frames", R"(\B{\T(52){\B{\C(x)}\B{\C(y)}}})"},
    {"slashed_box", "templates_frames", R"(\B{\T(56){\B{\C(x)}\V(21)}})"},
    {"over_hat", "templates_frames", R"(\B{\T(46){\B{\C(x)\C(y)\C(z)}\V(42)}})"},

    {"integral_under_over", "templates_integrals", R"(\B{\T(34,1){\B{\C(f)}\B{\C(a)}\B{\C(b)}\I(3,1)}})"},
    {"integral", "templates_integrals", R"(\B{\T(30,0){\B{\C(f)}\I(0,1)}})"},
    {"double_integral_sub", "templates_integrals", R"(\B{\T(31,0){\B{}\B{\C(D)}\I(0,2)}})"},
    {"expanding_integral", "templates_integrals", R"(\B{\T(32,1){\B{}\B{}\B{}\V(1,3)}})"},
    {"expanding_integral_under", "templates_integrals", R"(\B{\T(33,0){\M(1,0){\B{\C(a)}\B{\C(b)}}\B{}\V(2,1)}})"},
    {"clockwise_contour", "templates_integrals", R"(\B{\T(30,1){\B{}\V(43,1)}})"},
    {"anticlockwise_contour_sub", "templates_integrals", R"(\B{\T(31,0){\B{}\B{}\V[,,,,,,,2,,](44,2)}})"},
    {"contour_under", "templates_integrals", R"(\B{\T(33,1){\B{}\B{\C(C)}\I(1,1)}})"},
    {"clockwise_integral_sub_super", "templates_integrals", R"(\B{\T(32,0){\B{}\B{}\B{}\I(2,1)}})"},

    {"lim_under_over", "templates_limits", R"(\B{\T(27){\B{\C(lim)}\B{\C(n)}\B{\C(k)}}})"},
    {"lim_sub_super", "templates_limits", R"(\B{\T(24){\B{\C(lim)}\B{\C(a)}\B{\C(b)}}})"},
    {"lim_sub", "templates_limits", R"(\B{\T(25){\B{\C(lim)}\B{\C(a)}}})"},
    {"lim_super", "templates_limits", R"(\B{\T(26){\B{\C(lim)}\B{\C(k)}}})"},
    {"lim_under", "templates_limits", R"(\B{\T(28){\B{\C(lim)}\M(1,0){\B{\C(a)}\B{\C(b)}}}})"},
    {"lim_over", "templates_limits", R"(\B{\T(29){\B{\C(lim)}\B{\C(k)}}})"},

    {"matrix", "templates_matrix",
     R"(\B{\T(47,3,2,1,2,3){\HL(23,0,0,1)\HL(23,2,1,1,5)\VL(22,0,0,2,3)\R(2,1){\B{\C(a)}\B{}\M(1,0){\B{\C(x)}\B{}}}\R(2,1){\B{\T(47,1,1,0,1){\R(1,0){\B{}}}}\B{\C(b)}\B{}}}})"},

    {"cube_root", "templates_roots", R"(\B{\T(12,1){\B{\C(x)}\B{\C(3)}\V(0)}})"},
    {"square_root", "templates_roots", R"(\B{\T(11,0){\B{\C(x)}\V(0)}})"},
    {"square_root_stack", "templates_roots", R"(\B{\T(11,0){\M(1,0){\B{\C(a)}\B{\C(b)}}\V(0)}})"},
    {"right_square_root", "templates_roots", R"(\B{\T(61,2){\B{\C(y)}\V(62)}})"},
    {"right_root", "templates_roots", R"(\B{\T[,,1,,,,,,,](62,0){\B{\C(y)}\B{\C(n)}\V(62)}})"},

    {"subscript", "templates_scripts", R"(\B{\T(58){\B{\C(x)\T(16){\B{\C(i)}}}}})"},
    {"superscript", "templates_scripts", R"(\B{\T(58){\B{\C(y)\T(17,3){\B{\C(2)}}}}})"},
    {"sub_superscript", "templates_scripts", R"(\B{\T(58){\B{\C(z)\T(15,5,-20){\B{\C(i)}\B{\C(2)}}}}})"},
    {"prescripts", "templates_scripts",
     R"(\B{\T(58){\B{\T(19,1){\B{\C(a)}}\T(20,4){\B{\C(b)}}\T(18,2){\B{\C(c)}\M(2,0){\B{\C(d)}\B{\C(e)}}}\C(f)}}})"},
    {"empty_scripts", "templates_scripts",
     R"(\B{\T(58){\B{\T(17,5,0){\B{}}\T[,,1,,,,,,,](16){\B{}}\T(15,1){\B{}\B{}}\T(18){\B{}\B{}}\T(19){\B{}}\T(20,5,100){\B{}}\T(16,2){\B{}}}}})"},

    {"under_over_script", "templates_underover", R"(\B{\T(21){\B{\C(x)}\B{\C(a)}\B{\C(b)}}})"},
    {"under_script", "templates_underover", R"(\B{\T(22,2){\B{\C(x)}\B{\C(i)}}})"},
    {"under_script_plain", "templates_underover", R"(\B{\T(22){\B{\C(y)}\B{\C(j)}}})"},
    {"over_script", "templates_underover", R"(\B{\T(23){\B{\C(x)}\B{\C(n)}}})"},
    {"over_script_stack", "templates_underover", R"(\B{\T(23,1){\M(1,0){\B{\C(a)}\B{\C(b)}}\B{\C(n)}}})"},
    {"under_brace_mark", "templates_underover", R"(\B{\T(45){\B{\C(x)\C(y)\C(z)}\V(16)}})"},
    {"under_bracket_mark", "templates_underover", R"(\B{\T(45,1){\B{\C(x)\C(y)\C(z)}\V(18)}})"},
    {"under_parenthesis_mark", "templates_underover", R"(\B{\T(45){\B{\C(x)\C(y)\C(z)}\V(20)}})"},
    {"under_line", "templates_underover", R"(\B{\T(45,2){\B{\C(z)}\V(23)}})"},
    {"under_double_line", "templates_underover", R"(\B{\T[,,2,,,,,,,](45){\B{\C(z)}\V(25)}})"},
};

// Why Chromium draws a construct otherwise, as seen in the screenshots.
namespace drawn {
// These texts have no part in the comparison. One is printed when a listed construct unexpectedly
// comes within the tolerance, to tell the reader which difference was expected there. Several
// constructs may share a text, so a change of wording has to stay true for all entries of
// drawn_otherwise that point to it.
const char* const accent = "the accent stands at the font's accent height, the screen's is set higher";
const char* const arrow_width =
    "the math font stretches an arrow to its label only; the screen's arrow is never shorter than its own least "
    "length";
const char* const braces =
    "the math font's brace, bracket or parenthesis reaches past the letters' ink and stands at its own distance from "
    "them";
const char* const display_fraction =
    "a full-size fraction takes the math font's display gaps, wider than the screen's, and its bar is only as wide "
    "as its parts";
const char* const divisions =
    "the long division's bar and the right-hand forms: MathML Core has neither menclose nor bevelled, the page's "
    "borders stand apart from the screen's";
const char* const embellishment_marks =
    "the math font's prime stands farther from its letter and its vector arrow is wider than the screen's";
const char* const empty_bar =
    "a small fraction of empty slots: the browser's bar spans the slots' room at script size, the screen's is its own "
    "least width";
const char* const fences =
    "fences and middle bars grow by the math font's size variants, the screen's by its own steps; corner brackets "
    "and the triple bar have no variants and keep their size";
const char* const fractions =
    "bevelled, diagonal and double-bar forms are drawn stacked: MathML Core has no bevelled fraction nor a double bar";
const char* const frames = "menclose is drawn by the page's borders, which MathML Core does not place as the screen";
const char* const hinted_width =
    "the screen's hinted advances set \"lim\" 3 pixels wider than the browser, just past the tolerance on the box";
const char* const integral_forms =
    "the screen sets its integrals large with limits beside the sign, and draws the contour rings and expanding signs "
    "MathML Core has not";
const char* const left_out = "the writer leaves the construct out with a warning: it has no MathML form";
const char* const lim_scripts = "the scripts of lim follow the font's script shifts, not the screen's";
const char* const limits_gap = "the browser sets the stacked limits farther from the operator than the screen";
const char* const matrix = "the partition lines of a matrix: MathML Core has no rowlines or columnlines";
const char* const operator_count =
    "the screen draws the union as often as the operator's count says, the writer writes one sign";
const char* const operator_glyphs =
    "the big operator is the math font's display glyph, of another size than the screen's";
const char* const operator_own_size =
    "the intersection sign has no larger form in the math font: the browser sets it at the template's own size, the "
    "screen at the operator size of that level";
const char* const other_chars = "the Unicode and double-byte characters come from the browser's fallback faces";
const char* const prime = "a prime beside a tall base stands on the line, the screen raises it to the base's top";
const char* const roots =
    "the radical sign is the font's, the screen draws its own sign with another slope and the long and right-to-left "
    "forms";
const char* const scripts = "scripts follow the font's script scale and shifts, not the screen's";
const char* const struck_rules = "the struck character, the slashed box and the vertical rules have no MathML form";
const char* const text_size =
    "an operator without limits stays a bare operator, which inline math sets at text size; the screen sets it large";
const char* const line_gap =
    "the line stretches over or under its base at the math font's gap and as wide as the base's advance; the "
    "screen's rule stands farther from the letters and reaches a little past them";
const char* const merged_double_line =
    "at the template's sub-subscript size the double line is the math font's \"=\", whose two strokes merge into one "
    "at this resolution; the screen keeps its two rules apart";
const char* const wide =
    "the math font's tilde does not widen: it stands small over the middle of the base, higher than the screen's";
}  // namespace drawn

// Constructs that Chromium cannot draw as the screen does, each with its reason. Every other construct is
// held to the picture tests' tolerance; a listed construct that comes within it is taken off the list.
const std::map<std::string, const char*> drawn_otherwise = {
    {"embellishments", drawn::embellishment_marks},
    {"operator_signs", drawn::left_out},
    {"wide_symbol", drawn::left_out},
    {"other_scripts", drawn::other_chars},
    {"stretchy_signs", drawn::struck_rules},
    {"accent_over", drawn::accent},
    {"accent_left", drawn::accent},
    {"prime_beside_stack", drawn::prime},
    {"arrow_under_over_labels", drawn::arrow_width},
    {"arrow_over_wide_label", drawn::arrow_width},
    {"arrow_under_label", drawn::arrow_width},
    {"arrow_over_label", drawn::arrow_width},
    {"harpoon_over_base", drawn::arrow_width},
    {"harpoon_under_stack", drawn::arrow_width},
    {"centred_arrow", drawn::left_out},
    {"sum_under_over", drawn::limits_gap},
    {"sum_alone", drawn::text_size},
    {"product_sub", drawn::operator_glyphs},
    {"union_sub_super", drawn::operator_count},
    {"intersection_under", drawn::operator_own_size},
    {"wedge_under_over", drawn::operator_glyphs},
    {"over_brace", drawn::braces},
    {"under_brace", drawn::braces},
    {"wide_tilde", drawn::wide},
    {"under_parenthesis", drawn::braces},
    {"long_division", drawn::divisions},
    {"long_division_stack", drawn::divisions},
    {"division_quotient", drawn::divisions},
    {"division_quotient_styled", drawn::divisions},
    {"right_division", drawn::divisions},
    {"right_division_stack", drawn::divisions},
    {"right_division_quotient", drawn::divisions},
    {"right_division_quotient_stack", drawn::divisions},
    {"angle_division", drawn::divisions},
    {"angle_division_slashed", drawn::divisions},
    {"angle_division_stack", drawn::divisions},
    {"parentheses", drawn::fences},
    {"left_fence", drawn::fences},
    {"right_fence", drawn::fences},
    {"middle_bar", drawn::fences},
    {"middle_bar_tall", drawn::fences},
    {"fences_tall", drawn::fences},
    {"fraction", drawn::display_fraction},
    {"fraction_double_bar", drawn::fractions},
    {"fraction_stack", drawn::fractions},
    {"script_fraction", drawn::fractions},
    {"script_fraction_empty", drawn::empty_bar},
    {"diagonal_fraction", drawn::fractions},
    {"diagonal_fraction_stack", drawn::fractions},
    {"script_diagonal_fraction", drawn::fractions},
    {"script_diagonal_fraction_empty", drawn::empty_bar},
    {"slash_fraction", drawn::fractions},
    {"slash_fraction_stack", drawn::fractions},
    {"slash_fraction_stack_over", drawn::fractions},
    {"framed_box", drawn::frames},
    {"over_line", drawn::line_gap},
    {"built_relation", drawn::frames},
    {"slashed_box", drawn::struck_rules},
    {"over_hat", drawn::accent},
    {"integral_under_over", drawn::integral_forms},
    {"integral", drawn::integral_forms},
    {"double_integral_sub", drawn::integral_forms},
    {"expanding_integral", drawn::integral_forms},
    {"expanding_integral_under", drawn::integral_forms},
    {"clockwise_contour", drawn::integral_forms},
    {"anticlockwise_contour_sub", drawn::integral_forms},
    {"contour_under", drawn::integral_forms},
    {"clockwise_integral_sub_super", drawn::integral_forms},
    {"lim_under_over", drawn::hinted_width},
    {"lim_sub_super", drawn::lim_scripts},
    {"lim_sub", drawn::lim_scripts},
    {"lim_super", drawn::lim_scripts},
    {"lim_under", drawn::lim_scripts},
    {"lim_over", drawn::hinted_width},
    {"matrix", drawn::matrix},
    {"cube_root", drawn::roots},
    {"square_root", drawn::roots},
    {"square_root_stack", drawn::roots},
    {"right_square_root", drawn::roots},
    {"right_root", drawn::roots},
    {"subscript", drawn::scripts},
    {"superscript", drawn::scripts},
    {"sub_superscript", drawn::scripts},
    {"prescripts", drawn::scripts},
    {"under_over_script", drawn::scripts},
    {"under_script", drawn::scripts},
    {"under_script_plain", drawn::scripts},
    {"over_script", drawn::scripts},
    {"over_script_stack", drawn::scripts},
    {"under_brace_mark", drawn::braces},
    {"under_bracket_mark", drawn::braces},
    {"under_parenthesis_mark", drawn::braces},
    {"under_line", drawn::line_gap},
    {"under_double_line", drawn::merged_double_line},
};

std::string fixture_text(const std::string& fixture) { return read_bytes(fixture_folder / (fixture + ".qjf")); }

// The fixture's document with its equation replaced by the construct's.
std::string construct_document(const construct& c) {
  // Everything before the first "\CONTENT" is kept, which is what carries the fixture's settings
  // over to the construct; the old equation and all that follows it are dropped. A fixture without
  // "\CONTENT" gives an empty string, which the coverage test reports under the construct's name.
  const std::string text = fixture_text(c.fixture);
  const std::size_t content = text.find("\\CONTENT");
  if (content == std::string::npos) return {};
  return text.substr(0, content) + "\\CONTENT{" + c.content + "}\r";
}

// The template commands of an own text with their style and parameter groups: "\T[,,1,,,,,,,](38,0)".
std::set<std::string> template_heads(const std::string& text) {
  // The heads are compared as plain text, so "\T(21)" and "\T(21,0)" are two different heads. A
  // template used several times is held once.
  std::set<std::string> heads;
  // The search goes on one character behind the last hit and not behind the template's end, so
  // templates nested in the contents of another one are found as well.
  for (std::size_t at = text.find("\\T"); at != std::string::npos; at = text.find("\\T", at + 1)) {
    std::size_t end = at + 2;
    if (end >= text.size() || (text[end] != '[' && text[end] != '(')) continue;  // "\\TITLE"
    // The style group may hold any text but a closing bracket, so it is skipped whole before the
    // closing parenthesis is looked for. In "\T[,,1,,,,,,,](38,0){" end moves from "[" to "]" and
    // then to ")", and the head ends there, before the contents. If a closing sign is missing, end
    // becomes npos, the steps after it are passed over and no head is stored.
    if (text[end] == '[') end = text.find(']', end);
    if (end != std::string::npos) end = text.find(')', end);
    if (end != std::string::npos) heads.insert(text.substr(at, end + 1 - at));
  }
  return heads;
}

// The math element of an XHTML page, and the page's style sheet.
std::string element_between(const std::string& page, const std::string& open, const std::string& close) {
  // The opening text is given without its ">", so that a tag with attributes is found too. The
  // first closing tag behind it ends the piece, and both tags are part of the result.
  const std::size_t start = page.find(open);
  const std::size_t end = page.find(close, start == std::string::npos ? 0 : start);
  // Either tag missing gives an empty string, which the page test treats as a failed conversion in
  // the case of the math element.
  if (start == std::string::npos || end == std::string::npos) return {};
  // The closing tag's length is added because end points to its start: in "<p><math>x</math>"
  // start is 3 and end is 10, so 10 + 7 - 3 = 14 characters are taken, the whole math element.
  return page.substr(start, end + close.size() - start);
}

// The verdict and the figures behind it travel together, so that the test can print the figures
// for a construct that passes as well as for one that fails. The verdict starts as false, so a
// measure that nobody filled in does not count as a match.
struct ink_measure {
  bool within = false;
  std::string text;
};

// How far the browser's ink and the screen's are apart, and whether that is within the picture tests'
// tolerance.
ink_measure measured(const ink_image& browser, const ink_image& screen) {
  // A browser band without ink fails here at once. The opposite case, a screen without ink, has to
  // be settled by the caller before this call, as the page test does.
  if (browser.width == 0) return {false, "no ink"};
  // The images are matched in both orders and both results have to reach the limits, so that
  // neither image can pass merely because it fits the other one in a single direction.
  const match browser_in_screen = matched(browser, screen);
  const match screen_in_browser = matched(screen, browser);
  // The size limits are relative to the screen's picture, not the browser's: at a screen width of
  // 40 pixels the widths may differ by 40 * max_stretch. A good share over the whole picture is
  // not enough either, because the worst tile has a minimum of its own in both orders.
  const bool within = std::abs(browser.width - screen.width) <= max_stretch * screen.width &&
                      std::abs(browser.height - screen.height) <= max_stretch * screen.height &&
                      browser_in_screen.share >= min_matched && screen_in_browser.share >= min_matched &&
                      browser_in_screen.worst_tile >= min_tile_matched &&
                      screen_in_browser.worst_tile >= min_tile_matched;
  // These figures are for reading only. std::to_string writes them with the decimal sign of the
  // test's locale, so they must not be parsed or passed on to another program.
  return {within, "size " + std::to_string(browser.width) + "x" + std::to_string(browser.height) + " against " +
                      std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", matched " +
                      std::to_string(browser_in_screen.share) + " and " + std::to_string(screen_in_browser.share) +
                      ", worst tiles " + std::to_string(browser_in_screen.worst_tile) + " and " +
                      std::to_string(screen_in_browser.worst_tile)};
}

// The screen's ink above the browser's, black on white, for a person to compare.
void save_pair(const ink_image& screen, const ink_image& browser, const std::filesystem::path& png) {
  // The picture is as wide as the wider of the two images, and at least one pixel wide so that a
  // surface can be made even when neither has ink.
  const int width = std::max(std::max(screen.width, browser.width), 1);
  // The gap serves here as a number of picture rows between the images. A screen image 30 rows
  // high over a browser image of 32 gives 30 + 24 + 32 = 86 rows, and the browser's first row
  // lands on row 54.
  const int height = screen.height + gap + browser.height;
  const std::unique_ptr<cairo_surface_t, surface_deleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, std::max(height, 1)));
  // Cairo asks for a flush before its pixels are written directly and for mark_dirty afterwards;
  // without the second call it may go on using what it knew of the surface before the loop.
  cairo_surface_flush(surface.get());
  unsigned char* const pixels = cairo_image_surface_get_data(surface.get());
  // Rows are found by cairo's own stride, which may be larger than four bytes times the width.
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      // The loop runs over the full common width and through the gap, so it asks for points
      // outside the images: a narrower image is read past its right edge, and the gap rows give
      // the browser image a y from -24 to -1. This relies on at() answering such points with no
      // ink.
      const bool ink = y < screen.height ? screen.at(x, y) : browser.at(x, y - screen.height - gap);
      row[x] = ink ? 0x000000 : 0xFFFFFF;
    }
  }
  cairo_surface_mark_dirty(surface.get());
  cairo_surface_write_to_png(surface.get(), png.string().c_str());
}

// Every template of a fixture, with its style and parameters, stands in one of the constructs cut from it, so
// that a template added to a fixture is not left out of the comparison.
TEST(ChromiumConstructs, CoverEveryTemplateOfTheFixtures) {
  // The heads are collected by fixture, since a template has to be covered with the settings of
  // the fixture it stands in. The same head in a construct cut from another fixture does not
  // count.
  std::map<std::string, std::set<std::string>> covered;
  for (const construct& c : constructs) {
    ASSERT_FALSE(construct_document(c).empty()) << c.name;
    covered[c.fixture].merge(template_heads(c.content));
  }
  // The check runs in one direction, from the fixtures to the constructs: a head in a construct
  // that its fixture does not hold is not reported.
  for (const auto& entry : std::filesystem::directory_iterator(fixture_folder)) {
    if (entry.path().extension() != ".qjf") continue;
    const std::string fixture = entry.path().stem().string();
    SCOPED_TRACE(fixture);
    // This has to stop the test and not just note a failure, because the lookup with operator[]
    // below would otherwise add an empty set for the unknown fixture and report all its templates
    // one by one.
    ASSERT_TRUE(covered.contains(fixture));
    for (const std::string& head : template_heads(fixture_text(fixture))) {
      EXPECT_TRUE(covered[fixture].contains(head)) << head;
    }
  }
}

class ChromiumPages : public eqtool_fixture {
 protected:
  // The checks come before the base class is set up, and GTEST_SKIP returns from this method at
  // once, so a machine without the browser or the font skips the test without preparing anything.
  // GoogleTest leaves out the test body after a skip in SetUp but still calls TearDown.
  void SetUp() override {
    if (std::system("chromium --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "chromium is not installed";
    // With -q fc-list prints nothing and tells by its exit status whether a font matched. Without
    // this check the browser would silently take another math font, and the differences noted in
    // drawn_otherwise would no longer describe what is drawn. The quotes keep the name with its
    // spaces one argument.
    if (std::system((std::string("fc-list -q \"") + math_face + "\"").c_str()) != 0) {
      GTEST_SKIP() << math_face << " is not installed";
    }
    eqtool_fixture::SetUp();
  }
};

// What the first loop of the page test learns about a construct and the last loop needs again
// after the screenshot. The entries stand in the order of their top, which lets the last loop take
// the next entry's top as the lower end of a band.
struct placed_construct {
  // Points into the constant array constructs, which outlives the test, so nothing has to be
  // copied or freed.
  const construct* what;
  std::string math;
  ink_image screen_ink;
  int top = 0;  // CSS pixels from the top of the shared page
};

// The test runs in three passes. The first converts and renders each construct with the tool and
// gives it a place on the page, sized by the screen's picture. The second writes the page and
// takes one screenshot of it. The third cuts the screenshot at the places given before, measures
// each band against the screen's ink and holds the result against drawn_otherwise. The places are
// computed once and used for both layout and cutting, so the two cannot drift apart.
TEST_F(ChromiumPages, DrawEveryConstructOnOnePageAsTheScreenDoes) {
  std::vector<placed_construct> placed;
  std::string style;
  // Starts at the gap and not at 0, because the first band is cut from half a gap above its top.
  int top = gap;
  int width = 0;
  for (const construct& c : constructs) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path source = folder / (std::string(c.name) + ".qjf");
    {
      // The inner block closes the stream, so the whole document is on disk before the tool reads
      // it. Binary mode keeps the fixture's bytes and the final "\r" as they are.
      std::ofstream out(source, std::ios::binary);
      out << construct_document(c);
    }
    ASSERT_EQ(run({"convert", "--to", "mathml", source.string()}), 0) << err.str();
    // The math is taken out of the converter's output before the render run below uses the same
    // fixture again. The first math element found is used, so the output has to begin with this
    // construct's page.
    placed.push_back({&c, element_between(out.str(), "<math", "</math>"), {}, top});
    ASSERT_FALSE(placed.back().math.empty()) << out.str();
    // The first page's style sheet serves the shared page for all constructs, which holds as long
    // as the converter writes the same sheet whatever the settings of the fixture.
    if (style.empty()) style = element_between(out.str(), "<style", "</style>");
    const std::filesystem::path screen_png = folder / (std::string(c.name) + ".png");
    ASSERT_EQ(run({"render", source.string(), screen_png.string(), "--zoom", std::to_string(zoom)}), 0) << err.str();
    const ink_image screen = load_ink(screen_png, paper::corner);
    // The screen's picture goes through band() over its full height, so that it is cut by the same
    // step as the browser's bands and the two sizes can be compared.
    placed.back().screen_ink = screen.band(0, screen.height);
    // The screen's size in points, at 2 pixels a point, with room for a browser that sets it larger.
    const auto css = [](int pixels) { return static_cast<int>(std::ceil(pixels / 2.0 * css_pixels_per_point * 1.5)); };
    // The factors cancel out to one CSS pixel for each screen pixel, half as much again as the
    // true size. A screen picture 60 pixels high is 30 points or 40 CSS pixels, times 1.5 is 60,
    // so the next construct starts 60 + 24 = 84 CSS pixels further down.
    top += css(screen.height) + gap;
    // Two gaps are added, one for the left offset of the divs and one as a margin at the right, so
    // that the widest construct is not cut off by the window.
    width = std::max(width, css(screen.width) + 2 * gap);
  }

  // The .xhtml ending makes Chromium read the page as XML, so markup in one construct that is not
  // well formed would spoil the page for the others too.
  const std::filesystem::path sheet = folder / "pages.xhtml";
  {
    std::ofstream out(sheet, std::ios::binary);
    out.imbue(std::locale::classic());  // "top: 1234px", not the test locale's "1.234px"
    // The sheet of page_style comes after the converter's own, so that its rules win wherever two
    // selectors are equally specific.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html "
           "xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
        << style << "\n<style type=\"text/css\">\n"
        << page_style() << "</style>\n</head>\n<body>\n";
    for (const placed_construct& p : placed) {
      out << "<div style=\"top: " << p.top << "px\">" << marked_variables(p.math) << "</div>\n";
    }
    out << "</body>\n</html>\n";
  }
  const std::filesystem::path shot = folder / "chromium.png";
  int status = 0;
  // The window is made exactly as large as the layout, because the screenshot covers the window
  // and not the whole page: what lies outside it would be missing in the bands. Window sizes are
  // CSS pixels, so the picture comes out 1.5 times as large in each direction. The scale goes
  // through decimal_text, while the integers are written the same under any locale by
  // std::to_string.
  const std::string log = shell(
      "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
      "--force-device-scale-factor=" +
          decimal_text(device_pixels_per_css_pixel) + " --window-size=" + std::to_string(width) + "," +
          std::to_string(top) + " --screenshot=" + shot.string() + " file://" + sheet.string(),
      status);
  ASSERT_EQ(status, 0) << log;
  const ink_image drawn = load_ink(shot, paper::corner);
  // An empty picture ends the test here with the browser's log, instead of a failure for each
  // construct later on.
  ASSERT_GT(drawn.width, 0) << log;
  // The screen's ink over the browser's for each construct, for a person to look at.
  const char* const keep = std::getenv("VELMORANT_SCREENSHOTS");
  // The path stays empty when the variable is not set; the uses below all ask for keep first.
  const std::filesystem::path kept = keep != nullptr ? std::filesystem::path(keep) / "chromium" : "";
  if (keep != nullptr) {
    std::filesystem::create_directories(kept);
    // Overwriting is allowed so that a second run with the same folder replaces the earlier
    // pictures instead of failing.
    std::filesystem::copy_file(shot, kept / "pages.png", std::filesystem::copy_options::overwrite_existing);
  }

  for (std::size_t i = 0; i < placed.size(); ++i) {
    const placed_construct& p = placed[i];
    SCOPED_TRACE(p.what->name);
    // The last construct has no successor, so its band ends by the final top, which the layout
    // loop left one gap below its room.
    const int bottom = i + 1 < placed.size() ? placed[i + 1].top : top;
    const auto device = [](int css) { return static_cast<int>(std::lround(css * device_pixels_per_css_pixel)); };
    // Each band is shifted up by half a gap, so ink that rises up to 12 CSS pixels above its div
    // still counts for its own construct, and neighbouring bands meet without overlap. With tops
    // of 24 and 108 the band runs from 12 to 96 CSS pixels, which is 18 to 144 device pixels. The
    // lower end is held to the height of the screenshot in case that is shorter than the layout.
    const ink_image browser = drawn.band(device(p.top - gap / 2), std::min(drawn.height, device(bottom - gap / 2)));
    if (keep != nullptr) save_pair(p.screen_ink, browser, kept / (std::string(p.what->name) + ".png"));
    // Where the screen draws nothing the browser must draw nothing too.
    const ink_measure ink = p.screen_ink.width == 0
                                ? ink_measure{browser.width == 0, "the screen draws nothing, the browser " +
                                                                      std::to_string(browser.width) + " pixels wide"}
                                : measured(browser, p.screen_ink);
    // Printed for passing constructs too, so that a run shows how near each one is to the limits.
    std::cout << p.what->name << ": " << ink.text << '\n';
    const auto otherwise = drawn_otherwise.find(p.what->name);
    if (otherwise == drawn_otherwise.end()) {
      EXPECT_TRUE(ink.within) << ink.text;
    } else {
      // The expectation is turned round for listed constructs, so the test fails in both
      // directions: when an unlisted one such as "characters" leaves the tolerance, and when a
      // listed one enters it. A change to the fonts, the converter or the tolerances can therefore
      // require an edit of the list.
      EXPECT_FALSE(ink.within) << "within the tolerance, though listed as drawn otherwise: " << otherwise->second;
    }
  }
  // A listed name that matches no construct would never be looked up by the loop above and would
  // go unnoticed, for instance after a construct is renamed. The names are compared by content,
  // since the key is a std::string.
  for (const auto& [name, reason] : drawn_otherwise) {
    EXPECT_TRUE(std::any_of(std::begin(constructs), std::end(constructs),
                            [&name](const construct& c) { return name == c.name; }))
        << "listed but no construct: " << name;
  }
}

}  // namespace
