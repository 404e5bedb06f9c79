// The two MTEF roads, the direct reader into the own text and the reader into the conversion tree,
// give the same equation or both refuse the data (the equations compared as mtef_own_equation
// gives them).

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/cml_test_context.h"
#include "convert/entry/cml_convert.h"
#include "convert/mathtype/mtef_own_equation.h"
#include "convert/mathtype/mtef_test_support.h"
#include "convert/tree/cml_error.h"

namespace {

constexpr const char* refused = "refused";

std::string direct_road(const std::vector<std::uint8_t>& mtef) {
  const std::string document = mtef_document(mtef);
  return document.starts_with("!") ? std::string(refused) : mtef_own_equation(document);
}

std::string tree_road(const std::vector<std::uint8_t>& mtef) {
  std::string qjf;
  const ImportParams params = linked(ImportParams());
  if (!ConvertMtefToQjf(mtef.data(), mtef.size(), qjf, &params)) return std::string(refused);
  return mtef_own_equation(qjf);
}

std::vector<std::uint8_t> v4_data(std::string_view content_hex) {
  return mtef_bytes("04 01 00 04 00 " + std::string(content_hex));
}
std::vector<std::uint8_t> v2_data(std::string_view content_hex) { return mtef_bytes("02 " + std::string(content_hex)); }
std::vector<std::uint8_t> v101_data(std::string_view content_hex) {
  return mtef_bytes("65 " + std::string(content_hex));
}

// Small inputs, many of them a sound equation with one fault put in; expected "refused" or the
// equation both roads give.
struct road_case {
  const char* what;
  std::vector<std::uint8_t> data;
  const char* equation;
};

// x in a line, in each header; a character of version 3 is typeface 3 and a 16-bit code.
const std::string v3_x_line = "01 02 83 78 00 00 00";
const std::string v2_x_line = "01 02 83 78 00 00";
const std::string v5_x_line = "01 00 02 00 83 78 00 00 00";
// x over 2 in version 5: a fraction template holding two lines.
const std::string v5_fraction = "03 00 0b 00 00 01 00 02 00 83 78 00 00 01 00 02 00 88 32 00 00 00";

TEST(MtefRoads, SmallAndDamagedInputsGiveOneEquationOrBothRefuse) {
  const road_case cases[] = {
      // Headers: the version byte chooses the record layout.
      {"version 3 header", mtef3_data(v3_x_line), "\\CONTENT{\\C(x)}"},
      {"version 4 header", v4_data(v3_x_line), "\\CONTENT{\\C(x)}"},
      {"version 5 header", mtef5_data(v5_x_line), "\\CONTENT{\\C(x)}"},
      {"version 2 one-byte header and byte codes", v2_data(v2_x_line), "\\CONTENT{\\C(x)}"},
      {"version 101 one-byte header", v101_data(v2_x_line), "\\CONTENT{\\C(x)}"},
      {"version 101 template", v101_data("03 01 00 00 01 02 83 78 00 02 96 28 02 96 29 00"),
       "\\CONTENT{\\T(0){\\B{\\C(x)}\\V(3)\\V(4)}}"},
      {"version 7", mtef_bytes("07 01 00 06 09 00 00 " + v5_x_line), refused},
      {"version 0", mtef_bytes("00 01 02 83 78 00 00"), refused},
      {"header cut short", mtef_bytes("05 01 00"), refused},
      {"version 5 application key without its end", mtef_bytes("05 01 00 06 09 44 53 4d"), refused},
      // An equation without objects, or whose data ends after the header, is empty.
      {"version 5 equation of one END", mtef5_data("00"), "\\CONTENT{}"},
      {"version 5 data ending after the header", mtef5_data(""), "\\CONTENT{}"},
      {"version 3 null line", mtef3_data("11 00"), "\\CONTENT{}"},
      // Truncations: the end of the data closes open lists, but not a record or a template.
      {"version 5 without the closing ENDs", mtef5_data("01 00 02 00 83 78 00"), "\\CONTENT{\\C(x)}"},
      {"version 5 inside a character", mtef5_data("01 00 02 00 83 78"), refused},
      {"version 5 inside a template's options", mtef5_data("03 00 0b"), refused},
      {"version 5 fraction without its denominator", mtef5_data("03 00 0b 00 00 01 00 02 00 83 78 00 00"), refused},
      {"version 3 inside a nudge", mtef3_data("01 82 83"), refused},
      {"version 3 fraction without its denominator", mtef3_data("03 0e 00 00 01 02 83 78 00 00"), refused},
      {"version 5 embellishment list cut by the end", mtef5_data("01 00 02 01 83 78 00 06 00 02"),
       "\\CONTENT{\\A(2,8){\\C(x)}}"},
      {"version 5 character with an embellishment list the data ends", mtef5_data("01 00 02 01 83 78 00"),
       "\\CONTENT{\\C(x)}"},
      // The embellishments are the EMBELL records that open the list: a prime after a character
      // of the list is read over.
      {"version 5 embellishment list with a character in it",
       mtef5_data("01 00 02 01 83 78 00 06 00 02 02 00 83 79 00 06 00 05 00 00 00"), "\\CONTENT{\\A(2,8){\\C(x)}}"},
      // Embellishments: each wraps all before it, an arrow too; one outside a character's list
      // stands over a "%" of its own. Version 1-3 data knows the arrows but not the frown.
      {"version 5 arrow over an arrow", mtef5_data("01 00 02 01 83 78 00 06 00 0c 06 00 21 00 00 00"),
       "\\CONTENT{\\T(43){\\B{\\T(44){\\B{\\C(x)}\\V(29)}}\\V(30)}}"},
      {"version 3 arrow embellishment", mtef3_data("01 22 83 78 00 06 0c 00 00 00 00"),
       "\\CONTENT{\\T(44){\\B{\\C(x)}\\V(29)}}"},
      {"version 3 frown", mtef3_data("01 22 83 78 00 06 13 00 00 00 00"), "\\CONTENT{\\C(x)}"},
      {"version 5 lone embellishment", mtef5_data("06 00 02 00"), "\\CONTENT{\\A(2,8){\\C(%)}}"},
      {"version 3 lone embellishment in a line", mtef3_data("01 06 02 00 00 00"), "\\CONTENT{\\A(2,8){\\C(%)}}"},
      {"version 5 lone arrow embellishment", mtef5_data("01 00 06 00 0c 00 00"),
       "\\CONTENT{\\T(44){\\B{\\C(%)}\\V(29)}}"},
      // A square root keeps an index that has content.
      {"version 3 square root with an index", mtef3_data("03 0d 00 00 01 02 83 78 00 00 01 02 83 79 00 00 00"),
       "\\CONTENT{\\T(12,0){\\B{\\C(x)}\\B{\\C(y)}\\V(0)}}"},
      {"version 3 square root", mtef3_data("03 0d 00 00 01 02 83 78 00 00 11 00"),
       "\\CONTENT{\\T(11,0){\\B{\\C(x)}\\V(0)}}"},
      // Characters of an explicit font: a code-page byte is its character, a control byte none.
      {"version 5 explicit-font code 0x83", mtef5_data("01 00 02 00 78 83 00 00 00"), "\\CONTENT{\\u(402)}"},
      {"version 5 explicit-font code 0x7f", mtef5_data("01 00 02 00 78 7f 00 00 00"), "\\CONTENT{}"},
      // A character with both font-position options carries the 8-bit position only.
      {"version 5 character with both font positions", mtef5_data("01 00 02 14 83 78 00 41 02 00 83 79 00 00 00"),
       "\\CONTENT{\\C(xy)}"},
      // The user typefaces keep their characters.
      {"version 3 user typeface", mtef3_data("01 02 89 78 00 02 8a 79 00 00 00"), "\\CONTENT{\\C(xy)}"},
      // A symbol font's positions 0x80 to 0x9F hold no code-page characters.
      {"version 2 MT Extra position 0x86", v2_data("01 02 8b 86 02 83 78 00 00"), "\\CONTENT{\\C(x)}"},
      // MT Extra's double-struck capitals are plain letters in the function style, in version 3 as in 5.
      {"version 3 MT Extra double-struck R", mtef3_data("01 02 8b 1d 21 00 00"), "\\CONTENT{\\C(R)}"},
      // A version 3 symbol typeface reads a one-byte code at its font position.
      {"version 3 summation sign at its Symbol position", mtef3_data("01 02 86 e5 00 00 00"), "\\CONTENT{\\S(450)}"},
      {"version 3 summation sign by its Unicode value", mtef3_data("01 02 86 11 22 00 00"), "\\CONTENT{\\S(450)}"},
      // A byte the typeface's map lacks is the code page's character, a symbol where one has it.
      {"version 2 upper-case Greek ± at 0xB1", v2_data("02 85 b1"), "\\CONTENT{\\S(379)}"},
      // A line holding only a line is that line.
      {"version 3 line in a line in a slot", mtef3_data("03 0e 00 00 01 01 02 83 78 00 02 83 79 00 00 00 01 02 83 79 00 00 00"),
       "\\CONTENT{\\T(6){\\B{\\C(y)}\\B{\\C(xy)}\\V(23)}}"},
      // Objects standing at the top level without a line of their own.
      // The objects after a pile that opens the equation, empty lines too, are kept.
      {"version 3 pile and a line at the top level", mtef3_data("04 00 00 01 02 83 78 00 00 00 01 02 83 79 00 00 00"),
       "\\CONTENT{\\M(0,1){\\B{\\C(x)}}\\B{\\C(y)}}"},
      {"version 3 pile and an empty line at the top level", mtef3_data("04 00 00 01 02 83 78 00 00 00 01 00 00"),
       "\\CONTENT{\\M(0,1){\\B{\\C(x)}}\\B{}}"},
      {"version 5 two characters at the top level", mtef5_data("02 00 83 78 00 02 00 83 79 00 00"),
       "\\CONTENT{\\C(xy)}"},
      // A ruler's count of tab stops is signed: below 1 no stops follow.
      {"version 3 ruler whose count reads as negative", mtef3_data("01 27 dc 02 83 78 00 00 00"), "\\CONTENT{\\C(x)}"},
      // A nudge is an attribute: it splits no run of characters in the comparison.
      {"version 3 nudged character", mtef3_data("01 82 c2 c2 83 78 00 02 83 79 00 00 00"), "\\CONTENT{\\C(xy)}"},
      // Unknown records and values.
      {"version 3 record type 15", mtef3_data("01 0f 00 00"), refused},
      {"version 5 record tag 50", mtef5_data("01 00 32 00"), refused},
      {"version 5 typeface 0", mtef5_data("01 00 02 00 80 78 00 00"), refused},
      // An explicit size the own text holds (0 to 1000 points), and ones it does not.
      {"version 5 size of 24 points", mtef5_data("01 00 09 65 00 03 02 00 83 78 00 00 00"), "\\CONTENT{\\C(x)}"},
      {"version 5 size of 1001 points", mtef5_data("01 00 09 65 20 7d 02 00 83 78 00 00 00"), refused},
      {"version 5 size whose 16 bits read as negative", mtef5_data("01 00 09 65 20 80 02 00 83 78 00 00 00"), refused},
      {"version 3 size of 1001 points", mtef3_data("01 09 65 20 7d 02 83 78 00 00 00"), refused},
      // A size class plus a delta is taken in whole points from the own text's size table: class 10
      // is 25% of 12 points and class 8 is 160%, whatever size table the equation's target keeps.
      {"version 2 size class 10 three points smaller, 0 points", mtef_bytes("02 29 0a 02"), "\\CONTENT{}"},
      {"version 2 x at size class 10 three points smaller", v2_data("01 09 0a 02 02 83 78 00 00"), "\\CONTENT{\\C(x)}"},
      {"version 2 size class 10 four points smaller, -1 points", mtef_bytes("02 29 0a 00"), refused},
      {"version 5 size class 8 plus 981 points, 1000 points", mtef5_data("01 00 09 64 08 a0 7a 02 00 83 78 00 00 00"),
       "\\CONTENT{\\C(x)}"},
      {"version 5 size class 8 plus 982 points, 1001 points", mtef5_data("01 00 09 64 08 c0 7a 02 00 83 78 00 00 00"),
       refused},
      {"version 5 future record skipped by its length", mtef5_data("01 00 64 03 aa bb cc 02 00 83 78 00 00 00"),
       "\\CONTENT{\\C(x)}"},
      {"version 5 future record of tag 200", mtef5_data("01 00 c8 01 aa 02 00 83 78 00 00 00"), "\\CONTENT{\\C(x)}"},
      // Such a record holds no object: it fills no slot and ends no embellishment list.
      {"version 5 future record before a slot",
       mtef5_data("03 00 0b 00 00 64 01 aa 01 00 02 00 83 78 00 00 01 00 02 00 88 32 00 00 00"),
       "\\CONTENT{\\T(6){\\B{\\C(2)}\\B{\\C(x)}\\V(23)}}"},
      {"version 5 future record in an embellishment list",
       mtef5_data("01 00 02 01 83 78 00 06 00 02 64 00 06 00 0c 00 00 00"),
       "\\CONTENT{\\T(44){\\B{\\A(2,8){\\C(x)}}\\V(29)}}"},
      {"version 5 font definition in an embellishment list",
       mtef5_data("01 00 02 01 83 78 00 06 00 02 11 01 41 00 06 00 0c 00 00 00"),
       "\\CONTENT{\\T(44){\\B{\\A(2,8){\\C(x)}}\\V(29)}}"},
      {"version 5 future record longer than the data", mtef5_data("01 00 64 09 aa 00"), refused},
      {"version 5 selector 38", mtef5_data("03 00 26 00 00 01 00 00 00"), refused},
      {"version 3 selector 49", mtef3_data("03 31 00 00 01 00 00"), refused},
      {"version 3 variation 11", mtef3_data("03 01 0b 00 01 02 83 78 00 00 02 96 28 00 02 96 29 00 00"), refused},
      {"version 3 parenthesis of variation 3", mtef3_data("03 01 03 00 01 02 83 78 00 00 02 96 28 00 00"), refused},
      {"version 5 root of variation 2", mtef5_data("03 00 0a 02 00 01 00 02 00 83 78 00 00 11 00 00"), refused},
      {"version 5 integral without a sign", mtef5_data("03 00 0f 00 00 01 00 00 00"), refused},
      {"version 5 matrix of 33 rows", mtef5_data("05 00 00 00 00 21 01"), refused},
      {"version 5 matrix cell missing", mtef5_data("05 00 00 00 00 01 02 00 00 01 00 02 00 83 78 00 00 00"), refused},
      // A template's objects need not be lines: another object stands in a box of its own.
      {"version 5 fraction of bare characters", mtef5_data("03 00 0b 00 00 02 00 83 78 00 02 00 88 32 00 00"),
       "\\CONTENT{\\T(6){\\B{\\C(2)}\\B{\\C(x)}\\V(23)}}"},
      {"version 5 template at the top level", mtef5_data(v5_fraction), "\\CONTENT{\\T(6){\\B{\\C(2)}\\B{\\C(x)}\\V(23)}}"},
      {"version 5 fraction in a fraction's slot",
       mtef5_data("03 00 0b 00 00 " + v5_fraction + " 01 00 02 00 88 33 00 00 00"),
       "\\CONTENT{\\T(6){\\B{\\C(3)}\\B{\\T(6){\\B{\\C(2)}\\B{\\C(x)}\\V(23)}}\\V(23)}}"},
      // An arrow over a slot without a direction points right; one over no slot is refused.
      {"version 5 arrow without a direction",
       mtef5_data("03 00 0e 04 00 01 00 02 00 83 61 00 00 01 00 00 02 00 86 92 21 00 00"),
       "\\CONTENT{\\T(42){\\B{\\C(a)}\\V(30)}}"},
      {"version 5 arrow over no slot", mtef5_data("03 00 0e 00 00 01 00 02 00 83 61 00 00 01 00 00 02 00 86 92 21 00 00"),
       refused},
      // Expanding characters: a template's fence or integral sign, elsewhere the character itself.
      {"version 3 expanding character in a line", mtef3_data("01 02 96 f2 00 00 00"), "\\CONTENT{\\u(242)}"},
      {"version 3 expanding parenthesis in a line", mtef3_data("01 02 96 28 00 00 00"), "\\CONTENT{\\C(\\()}"},
      // A mixed bracket takes the variation as the parentheses do.
      {"version 3 mixed bracket with its left side only",
       mtef3_data("03 0a 01 00 01 02 83 78 00 00 02 96 5d 00 00"), "\\CONTENT{\\T(1){\\B{\\C(x)}\\V(6)}}"},
      // A code of 0x80 to 0x9F is the code page's byte there.
      {"version 3 explicit-font character 0x83", mtef3_data("02 78 83 00 00"), "\\CONTENT{\\u(402)}"},
      {"version 1 code 0x83 after a parenthesis", mtef_bytes("01 01 02 78 29 02 78 83 00 00"), "\\CONTENT{\\C(\\))\\u(402)}"},
      {"version 2 code 0xFE", v2_data("01 02 83 fe 00 00"), "\\CONTENT{\\u(254)}"},
      {"version 2 code 0xFE without a typeface", v2_data("01 02 02 fe 00 00"), "\\CONTENT{\\u(254)}"},
      // Ñ, ĭ, ǐ and Ǒ share their codes with the model's dashes: each is its letter under its accent,
      // whether it comes as a byte, a 16-bit code or an explicit font's code, and under an embellishment.
      {"version 2 byte code 0xD1", v2_data("01 02 83 d1 00 00"), "\\CONTENT{\\A(2,4){\\C(N)}}"},
      {"version 3 code 0x012D", mtef3_data("01 02 83 2d 01 00 00"), "\\CONTENT{\\A(2,13){\\C(i)}}"},
      {"version 5 text typeface Ñ between letters", mtef5_data("01 00 02 00 81 41 00 02 00 81 d1 00 02 00 81 6f 00 00 00"),
       "\\CONTENT{\\C(A)\\A(2,4){\\C(N)}\\C(o)}"},
      {"version 5 variable typeface ǐ and Ǒ", mtef5_data("01 00 02 00 83 d0 01 02 00 83 d1 01 00 00"),
       "\\CONTENT{\\A(2,11){\\C(i)}\\A(2,11){\\C(O)}}"},
      {"version 5 explicit-font Ñ", mtef5_data("01 00 02 00 78 d1 00 00 00"), "\\CONTENT{\\A(2,4){\\C(N)}}"},
      {"version 5 Ñ under a dot embellishment", mtef5_data("01 00 02 01 81 d1 00 06 00 02 00 00 00"),
       "\\CONTENT{\\A(2,8){\\A(2,4){\\C(N)}}}"},
      // Ð, which has no accent form, is wide text of the Korean code page; a Japanese face has no Ð.
      {"version 2 byte code 0xD0", v2_data("01 02 83 d0 00 00"), "\\CONTENT{\\W(\xA8\xA2)}"},
      {"version 5 text typeface Ð after a letter", mtef5_data("01 00 02 00 81 41 00 02 00 81 d0 00 00 00"),
       "\\CONTENT{\\C(A)\\W(\xA8\xA2)}"},
      {"version 5 Ð of an explicit Japanese font",
       mtef5_data("11 01 4d53204d696e63686f00 08 01 00 01 00 02 00 78 d0 00 00 00"), "\\CONTENT{\\u(208)}"},
      // The integral-style coproduct takes the variation as the other integral-style operators.
      // Double and triple integrals of the sum style: bit 0 clear is the contour form, whatever the
      // variation's other bits.
      {"version 3 sum-style double integral of variation 2",
       mtef3_data("03 19 02 00 01 02 83 78 00 00 01 02 83 79 00 00 11 02 86 2b 22 02 86 2b 22 00 00"),
       "\\CONTENT{\\T(33,0){\\B{\\C(x)}\\B{\\C(y)}\\I(1,2)}}"},
      {"version 3 sum-style triple integral of variation 3",
       mtef3_data("03 1a 03 00 01 02 83 78 00 00 01 02 83 79 00 00 11 02 86 2b 22 02 86 2b 22 02 86 2b 22 00 00"),
       "\\CONTENT{\\T(33,0){\\B{\\C(x)}\\B{\\C(y)}\\I(0,3)}}"},
      {"version 3 integral-style coproduct of variation 2",
       mtef3_data("03 22 02 00 01 02 83 78 00 00 01 02 83 79 00 00 11 02 86 50 00 00"),
       "\\CONTENT{\\T(36,0){\\B{\\C(x)}\\B{\\C(y)}\\L(145,1)}}"},
      {"version 3 integral-style coproduct of variation 3",
       mtef3_data("03 22 03 00 01 02 83 78 00 00 01 02 83 79 00 00 01 02 83 7a 00 00 02 86 50 00 00"),
       "\\CONTENT{\\T(37,0){\\B{\\C(x)}\\B{\\C(y)}\\B{\\C(z)}\\L(145,1)}}"},
      {"version 1 code 0x81, which the code page lacks", mtef_bytes("01 01 02 78 41 02 78 81 00 00"), "\\CONTENT{\\C(A)}"},
      {"version 3 parentheses of expanding characters",
       mtef3_data("03 01 00 00 01 02 83 78 00 00 02 96 28 00 02 96 29 00 00"),
       "\\CONTENT{\\T(0){\\B{\\C(x)}\\V(3)\\V(4)}}"},
      {"version 3 fence template without its right fence",
       mtef3_data("03 15 f4 00 01 26 83 78 00 00 11 11 02 96 f2 00 00 03 01 00 00 01 00 02 96 02 00 00 00 00"),
       refused},
      {"version 5 integral with the expanding sign",
       mtef5_data("03 00 0f 81 01 00 01 00 02 00 83 78 00 00 01 01 01 01 02 00 86 2b 22 00 00"),
       "\\CONTENT{\\T(30,0){\\B{\\C(x)}\\V(1,1)}}"},
      {"version 5 integral with the fixed sign",
       mtef5_data("03 00 0f 01 00 01 00 02 00 83 78 00 00 01 01 01 01 02 00 86 2b 22 00 00"),
       "\\CONTENT{\\T(30,0){\\B{\\C(x)}\\I(0,1)}}"},
      {"version 5 contour integral with the expanding sign",
       mtef5_data("03 00 0f 85 01 00 01 00 02 00 83 78 00 00 01 01 01 01 02 00 86 2e 22 02 00 86 2b 22 00 00"),
       "\\CONTENT{\\T(30,0){\\B{\\C(x)}\\V(2,1)}}"},
      // "-" is the minus sign in every typeface, an explicit font's too.
      {"version 3 minus between letters", mtef3_data("01 02 83 78 00 02 83 2d 00 02 83 79 00 00 00"),
       "\\CONTENT{\\C(x)\\S(291)\\C(y)}"},
      {"version 5 minus of the text typeface", mtef5_data("01 00 02 00 81 2d 00 00 00"), "\\CONTENT{\\S(291)}"},
      {"version 5 minus of an explicit font", mtef5_data("01 00 02 00 78 2d 00 00 00"), "\\CONTENT{\\S(291)}"},
      // What a template reads over (a fence side, a slot its form leaves out, an operator or arrow
      // character) loses nothing: a damaged template or character there passes.
      {"version 3 fence of form 3 as a fence side",
       mtef3_data("03 01 00 00 01 02 83 78 00 00 03 01 03 00 11 11 00 02 96 29 00 00"),
       "\\CONTENT{\\T(0){\\B{\\C(x)}\\V(3)\\V(4)}}"},
      {"version 5 box of no frame as a fence side",
       mtef5_data("03 00 01 03 00 01 00 02 00 83 78 00 00 03 00 25 00 00 01 01 00 02 00 86 29 00 00"),
       "\\CONTENT{\\T(0){\\B{\\C(x)}\\V(3)\\V(4)}}"},
      {"version 5 fence side of typeface 0", mtef5_data("03 00 01 01 00 01 00 02 00 83 78 00 00 02 00 80 28 00 00"),
       "\\CONTENT{\\T(1){\\B{\\C(x)}\\V(3)}}"},
      {"version 3 script of form 3 in the slot a superscript leaves out",
       mtef3_data("03 0f 00 00 03 0f 03 00 11 11 00 01 02 83 32 00 00 00"), "\\CONTENT{\\T(17){\\B{\\C(2)}}}"},
      {"version 3 fence of form 3 in a line", mtef3_data("01 03 01 03 00 11 11 00 00"), refused},
      // The selector names a fence template's fences, whatever characters its sides hold.
      {"version 3 bracket template of parenthesis characters",
       mtef3_data("03 03 00 00 01 02 83 78 00 00 02 96 28 00 02 96 29 00 00"),
       "\\CONTENT{\\T(0){\\B{\\C(x)}\\V(5)\\V(6)}}"},
      // An expanding character in a slot is the character it is; only one a template reads over
      // stands for a fence.
      {"version 3 expanding bracket in a fence's slot", mtef3_data("03 01 01 00 02 96 5b 00 02 96 28 00 00"),
       "\\CONTENT{\\T(1){\\B{\\C(\\[)}\\V(3)}}"},
      // An arrow keeps its slot over a character that writes nothing; an accent is left out.
      {"version 3 arrow embellishment of a control character", mtef3_data("01 22 83 07 00 06 0c 00 00 00 00"),
       "\\CONTENT{\\T(44){\\B{}\\V(29)}}"},
      {"version 3 accent embellishment of a control character", mtef3_data("01 22 83 07 00 06 02 00 00 00 00"),
       "\\CONTENT{}"},
      // In a pile too: an accent over nothing makes no line of its own, an arrow over nothing does.
      {"version 3 pile of x and an accent over a control character",
       mtef3_data("04 00 00 01 02 83 78 00 00 22 83 07 00 06 02 00 00 00"), "\\CONTENT{\\M(0,1){\\B{\\C(x)}}}"},
      {"version 5 pile of x and an accent over a control character",
       mtef5_data("04 00 00 00 01 00 02 00 83 78 00 00 02 01 83 07 00 06 00 02 00 00 00"),
       "\\CONTENT{\\M(0,1){\\B{\\C(x)}}}"},
      {"version 3 pile of x and an arrow over an accent over a control character",
       mtef3_data("04 00 00 01 02 83 78 00 00 22 83 07 00 06 02 00 06 0c 00 00 00"),
       "\\CONTENT{\\M(0,1){\\B{\\C(x)}\\B{\\T(44){\\B{}\\V(29)}}}}"},
      // An operator that came as a line is that line in the operator template's first slot.
      {"version 3 integral operator whose operator is a line",
       mtef3_data("03 2a 01 00 11 01 02 83 78 00 00 11 01 02 83 79 00 00 00"),
       "\\CONTENT{\\T(25){\\B{\\C(y)}\\B{\\C(x)}}}"},
      {"version 1 integral operator of empty lines", mtef_bytes("01 03 2a 01 00 01 00 01 00 01 00 01 00"),
       "\\CONTENT{\\T(25){\\B{}\\B{}}}"},
      // A limit template without either limit keeps its main slot.
      {"version 5 limit without limits", mtef5_data("01 00 02 00 83 61 00 03 00 17 00 00 01 00 02 00 83 78 00 02 00 83 79 00 00 01 01 01 01 00 00"),
       "\\CONTENT{\\C(a)\\B{\\C(xy)}}"},
      // A version 3 code past the byte range that names a symbol is that symbol, in a text
      // typeface and an explicit font, a dagger too.
      {"version 3 dagger of the variable typeface", mtef3_data("01 02 83 20 20 00 00"), "\\CONTENT{\\S(154)}"},
      {"version 3 dagger of an explicit font", mtef3_data("02 02 20 20 00"), "\\CONTENT{\\S(154)}"},
      // Symbols that attribute lists alone keep apart are one run.
      {"version 3 one symbol by a typeface and by an explicit font", mtef3_data("02 83 22 22 02 78 22 22 00"),
       "\\CONTENT{\\S(428,428)}"},
      // A code-page character beyond ASCII is one character whether the saved text holds it in a
      // run of text or as a Unicode element: the direct road leaves out the nudge of the "&" that
      // keeps the two apart on the tree's road.
      {"version 2 nudged text \"&\" before an explicit font's ±", v2_data("e2 dd 28 81 26 00 02 03 b1"),
       "\\CONTENT{\\C(&)\\u(177)}"},
      {"version 2 nudged text \"&\" before an explicit font's \"±x\"", v2_data("e2 dd 28 81 26 00 02 03 b1 02 03 78"),
       "\\CONTENT{\\C(&)\\u(177)\\C(x)}"},
      // A 16-bit code that names a symbol is the symbol in the number and user typefaces, though the code page
      // has it; in an explicit font it is the code page's text.
      {"version 5 per mille of the second user typeface",
       mtef_bytes("05 00 f3 89 01 96 96 96 38 96 96 04 00 00 02 00 8a 30 20"), "\\CONTENT{\\S(573)}"},
      {"version 5 left double quote of an explicit font", mtef_bytes("05 5c 42 7b 40 00 01 02 40 01 1c 20"),
       "\\CONTENT{\\u(8220)}"},
      // Wide text that attribute lists alone keep apart is one run: two Ð of version 2 data.
      {"version 2 two Ð kept apart by their attribute lists", v2_data("42 3d d0 a2 29 7d 3d d0"),
       "\\CONTENT{\\W(\xA8\xA2\xA8\xA2)}"},
      // An interval's fences are its variation's low byte; bits above it choose nothing.
      {"version 5 interval of variation 0x100",
       mtef5_data("03 00 09 80 01 00 01 00 02 00 83 78 00 00 02 00 86 28 00 02 00 86 29 00 00"),
       "\\CONTENT{\\T(0){\\B{\\C(x)}\\V(3)\\V(3)}}"},
  };
  for (const road_case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string direct = direct_road(c.data);
    EXPECT_EQ(direct, tree_road(c.data));
    EXPECT_EQ(direct, c.equation);
  }
}

TEST(MtefRoads, EveryFixtureGivesOneEquationByBothRoads) {
  const std::filesystem::path corpora = mtef_corpora();
  if (!std::filesystem::exists(corpora / "mtef")) GTEST_SKIP() << "no corpora at " << corpora;
  std::set<std::filesystem::path> files;
  for (const char* folder : {"mathtype/mathtype3", "mathtype/mathtype5", "mathtype_to_mathml"}) {
    const std::filesystem::path path = corpora / "mtef" / folder;
    if (!std::filesystem::exists(path)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (entry.path().extension() == ".bin") files.insert(entry.path());
    }
  }
  int compared = 0;
  for (const auto& path : files) {
    const std::string name = path.parent_path().filename().string() + "/" + path.filename().string();
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> mtef = mtef_of_equation_object(path);
    const std::string direct = direct_road(mtef);
    const std::string tree = tree_road(mtef);
    ASSERT_NE(direct, refused);
    ASSERT_NE(tree, refused);
    ++compared;
    EXPECT_EQ(direct, tree);
  }
  EXPECT_EQ(compared, 69);
}

}  // namespace
