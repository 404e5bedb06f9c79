/*
 * Checks how equation data of MTEF version 3, and of the older versions with a one-byte header, is
 * turned into the reader's own text. Each table row pairs hex records with the text they must
 * give. The parameterised test puts a version 3 header before the records, compares the content
 * and then sends the whole document through a read-back. The plain tests take data with another
 * header, and bad data, whose failure text comes back where the content would be. Rows share no
 * state, so their order is free.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "convert/mathtype/mtef_test_support.h"

namespace {

// Content of a version 3 equation (16-bit characters) given as hex after the header, and the
// own text it must give. "x" stands for the line \B[,,0,,,,,,]{\C[,,0,2,,,,,](x)}.
struct record_case {
  const char* name;
  // Spaces only group the digits. The low four bits of a record's first byte give its kind and the
  // high four its options: 02 is a character, 22 a character followed by embellishments, 11 a null
  // line. Two-byte values have the low byte first, so 7800 is 0x0078, "x". Each 00 in a record's
  // place closes the innermost open list.
  const char* content;
  // In the square brackets the third place is the size and the fourth the style: typeface 83 gives
  // style 2, 81 gives 7, and a SUB record makes size 0 into 1. A place left empty is an attribute
  // that is not written.
  const char* expected;
};

constexpr const char* x_line = "01 02 83 7800 00";

constexpr record_case version3_cases[] = {
    {"embellished character in a line", "01 22 83 6600 06 0500 00 00 00",
     "\\B[,,0,,,,,,]{\\A(1,5){\\C[,,0,2,,,,,](f)}}"},
    {"null line writes nothing", "11 00", "\\B{}"},
    {"null line with a nudge is still a placeholder", "91 01 01 00", "\\B{}"},
    {"line holding only its END", "01 00 00", "\\B[,,0,,,,,,]{}"},
    {"SUB before a line sizes the line and what follows", "0b 01 02 83 7800 00 02 83 7900 00",
     "\\B[,,1,,,,,,]{\\C[,,1,2,,,,,](x)}\\C[,,1,2,,,,,](y)"},
    {"text parenthesis is escaped", "01 02 81 2800 00 00", "\\B[,,0,,,,,,]{\\C[,,0,7,,,,,](\\()}"},
    {"variable bracket is escaped", "01 02 83 5b00 00 00", "\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](\\[)}"},
    {"automatic style leaves the style out", "01 12 83 7800 00 00", "\\B[,,0,,,,,,]{\\C[,,0,,,,,,](x)}"},
    {"number style", "02 88 3700 00", "\\C[,,0,6,,,,,](7)"},
    {"Greek by font position", "02 84 6100 00", "\\S[,,0,,,,,,](57)"},
    {"Greek by Unicode value", "02 84 b103 00", "\\S[,,0,,,,,,](57)"},
    {"Symbol by font position", "02 86 a300 00", "\\S[,,0,,,,,,](257)"},
    {"accented text character keeps its character", "02 81 e900 00", "\\u[,,0,7,,,,,](233)"},
    {"Greek letter in a text typeface", "02 81 b103 00", "\\S[,,0,,,,,,](57)"},
    {"space typeface", "02 98 04eb 02 98 03eb 00", "\\SP(7)"},
    {"alignment mark", "02 97 0000 00", "&"},
    {"two embellishments: the second read is outermost", "22 83 7800 06 0200 06 0500 00 00",
     "\\A(1,5){\\A(2,8){\\C[,,0,2,,,,,](x)}}"},
    {"a character that writes nothing takes no accent", "22 84 0100 06 0500 00 02 83 7800 00",
     "\\C[,,0,2,,,,,](x)"},
    {"long nudge form", "01 82 80 80 0100 0200 83 7800 00 00", "\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](x)}"},
    {"font, size and ruler records write nothing", "08 83 01 4100 09 64 02 0000 07 01 01 0000 02 83 7800 00",
     "\\C[,,0,2,,,,,](x)"},
    {"pile of two lines", "04 02 00 01 02 83 6100 00 01 02 83 6200 00 00 00",
     "\\M[,,0,,,,,,](1,1){\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](a)}\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](b)}}"},
    // The line before row 1 is the line under row 0: "\HL", across the columns.
    {"matrix with an inner row line",
     "05 00 01 01 02 02 04 00 01 02 83 6100 00 01 02 83 6200 00 01 02 83 6300 00 01 02 83 6400 00 00 00",
     "\\T(47,2,2,0,1){\\HL(23,0,0,1)\\R(1,0){\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](a)}\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](c)}}"
     "\\R(1,0){\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](b)}\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](d)}}}"},
    {"matrix with an inner column line", "05 00 00 00 01 02 00 04 01 02 83 6100 00 01 02 83 6200 00 00 00",
     "\\T(47,1,2,1,0){\\VL(22,0,0,0)\\R(0,1){\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](a)}}"
     "\\R(0,1){\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](b)}}}"},
    {"null-line cell keeps its place", "05 00 00 00 02 01 00 00 11 01 02 83 6100 00 00 00",
     "\\T(47,2,1,1,0){\\R(0,1){\\B{}\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](a)}}}"},
    {"parenthesis template", "03 01 00 00 01 02 83 7800 00 02 96 2800 02 96 2900 00 00",
     "\\T(0,0){\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](x)}\\V(3)\\V(4)}"},
    {"fence characters the map lacks take the template's fences", "03 04 00 00 01 00 02 96 07ec 02 96 08ec 00 00",
     "\\T(0,0){\\B[,,0,,,,,,]{}\\V(22)\\V(22)}"},
    {"ceiling from the bracket pieces' private-use codes", "03 07 00 00 01 00 02 96 eef8 02 96 f9f8 00 00",
     "\\T(0,0){\\B[,,0,,,,,,]{}\\V(13)\\V(14)}"},
    {"square root with a null index", "03 0d 00 00 01 02 83 7800 00 11 00 00",
     "\\T(11,0){\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](x)}\\V(0)}"},
    {"square root whose index has content becomes an n-th root", "03 0d 00 00 01 02 83 7800 00 01 02 88 3300 00 00 00",
     "\\T(12,0){\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](x)}\\B[,,0,,,,,,]{\\C[,,0,6,,,,,](3)}\\V(0)}"},
    {"fraction writes the second object first", "03 0e 00 00 01 02 88 3100 00 01 02 88 3200 00 00 00",
     "\\T(6){\\B[,,0,,,,,,]{\\C[,,0,6,,,,,](2)}\\B[,,0,,,,,,]{\\C[,,0,6,,,,,](1)}\\V(23)}"},
    {"stretchy contour integral takes the sign's attributes", "03 15 03 01 01 02 83 7800 00 11 11 02 86 f200 00 00",
     "\\T(30){\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](x)}\\V[,,0,,,,,,](2,1)}"},
    {"operator with limits puts the operator first", "03 2a 01 00 11 01 02 83 6900 00 11 02 86 f200 00 00",
     "\\T(25){\\B{\\S[,,0,,,,,,](423)}\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](i)}}"},
    {"sum with both limits", "03 1d 01 00 01 00 01 00 01 00 02 86 e500 00 00",
     "\\T(39){\\B[,,0,,,,,,]{}\\B[,,0,,,,,,]{}\\B[,,0,,,,,,]{}\\L[,,0,,,,,,](450,1)}"},
    {"the end of the data closes the open lists", "01 02 83 7800", "\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](x)}"},
    {"text angle bracket is a plain character", "02 81 3e00 00", "\\C[,,0,7,,,,,](>)"},
    {"characters in place of slots and fences go into boxes and the template's fences",
     "03 01 00 00 02 83 6200 02 83 6f00 02 83 7500 00 00",
     "\\T(0,0){\\B{\\C[,,0,2,,,,,](b)}\\V(3)\\V(4)}"},
    {"arrow under a slot", "03 2e 01 00 01 02 83 7800 00 00 00",
     "\\T(43){\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](x)}\\V(30)}"},
};

// The instantiation registers this suite with the prefix "Cases/", so the plain tests below can
// use the same suite name without their different fixture clashing with it.
class Version3Records : public testing::TestWithParam<record_case> {};

TEST_P(Version3Records, WriteTheirOwnText) {
  const record_case& c = GetParam();
  const std::vector<std::uint8_t> data = mtef3_data(c.content);
  EXPECT_EQ(mtef_content(data), c.expected);
  // EXPECT does not stop the test, so a row whose content differs still has its whole document
  // read back, and one run reports both results.
  EXPECT_EQ(mtef_read_back(mtef_document(data)), "");
}

// GoogleTest takes only letters, digits and underscores in a generated name, which the worded case
// names would break. The index is the row's place from 0, so a row put in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Cases, Version3Records, testing::ValuesIn(version3_cases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Versions 1 and 2 have a header of one byte, 8-bit characters and 8-bit embellishment types.
TEST(Version3Records, MacVersionsReadByteCharacters) {
  // The leading 02 is the header. The rest is the first row of the table with 66 and 05 in one
  // byte each instead of 6600 and 0500, and it must give the same text.
  EXPECT_EQ(mtef_content(mtef_bytes("02 01 22 83 66 06 05 00 00 00")),
            "\\B[,,0,,,,,,]{\\A(1,5){\\C[,,0,2,,,,,](f)}}");
  EXPECT_EQ(mtef_content(mtef_bytes("65 02 83 78 00")), "\\C[,,0,2,,,,,](x)");
}

// Bad data fails with the format error and the place where the reading stopped.
TEST(Version3Records, BadDataFailsWithItsPlace) {
  const struct {
    const char* content;
    // The position counts from the start of the data, five header bytes included: "01 02 83" runs
    // out at 5 + 3 = 8.
    const char* failure;
  } cases[] = {
      {"01 02 83", "!15 data ends inside a record at byte 8"},
      {"0f 00", "!15 unknown record type at byte 6"},
      {"05 00 00 00 21 01 00 00 00", "!15 matrix outside 1 to 32 rows and columns at byte 11"},
      {"05 00 00 00 01 01 00 00 00 00", "!15 matrix cell missing at byte 14"},
      {"05 00 00 00 00 01 00 00 00", "!15 matrix outside 1 to 32 rows and columns at byte 11"},
      {"03 31 00 00 00 00", "!15 unknown template selector at byte 9"},
      {"03 01 0b 00 00 00", "!15 unknown template variation at byte 9"},
      // A parenthesis of variation 3 stops after its first object: what follows is no record.
      {"03 01 03 00 01 00 00 02 83 7800 00",
       "!15 template without the objects its selector and variation take at byte 11"},
  };
  // A failure is returned as text, so it is compared like any content; the hex is added because
  // the rows share this one assertion.
  for (const auto& c : cases) EXPECT_EQ(mtef_content(mtef3_data(c.content)), c.failure) << c.content;
  std::string deep;
  // Each 01 opens a line inside the one before. Missing ENDs alone are no error, as the table
  // shows, so only the depth limit can refuse this data.
  for (int i = 0; i < 200; ++i) deep += "01 ";
  // The 29 characters stop before the byte position, so the test holds no exact depth limit, only
  // that 200 levels are past it.
  EXPECT_EQ(mtef_content(mtef3_data(deep)).substr(0, 29), "!15 records nested too deep a");
}

}  // namespace
