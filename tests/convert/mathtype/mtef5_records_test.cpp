/*
 * Checks how MTEF version 5 equation data becomes the reader's own text. Table rows hold the body
 * as hex, often built from shared macros for a line with one "x" and for a null line. The
 * parameterised test adds the header, compares the content and reads the whole document back.
 * Separate tests look at the definitions that come before the body, where the settings block
 * matters as well as the content, and at malformed data, for which the reader answers with a
 * failure text and a byte position.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/mathtype/mtef_test_support.h"

namespace {

// Content of a version-5 equation given as hex after the header (the object list and its END),
// and the own text it must give.
struct record_case {
  const char* name;
  // Here a line, character or template has an option byte of its own after the record type. For a
  // character, 01 announces embellishments, 04 a one-byte font position after the 16-bit code, and
  // 08 a nudge. These extra bytes must be consumed even if the character itself writes nothing, or
  // the next record would be read from the wrong place.
  const char* content;
  // After a SIZE record the size class in the third place is empty and the points stand in the
  // seventh. Sizes are in 1/32 point: 8001 is 0x0180, 384, so 12 points. In the short form c0 is
  // 192 - 128 = 64, or 2 points, which added to a full size of 12 gives 14.
  const char* expected;
};

// This is a macro because only literals join with the literals beside them in a row. The space at
// the end keeps its last byte apart from the next one.
#define X_LINE "01 00 02 00 83 7800 00 "
// Option 01 makes the line null. It opens no list, so no END belongs to it.
#define NULL_LINE "01 01 "
// Matches X_LINE only at full size; after a SUB or SIZE record a row has to spell out its own
// text.
#define X_TEXT "\\B[,,0,,,,,,]{\\C[,,0,2,,,,,](x)}"

constexpr record_case version5_cases[] = {
    {"only the END", "00", "\\B{}"},
    {"null line writes nothing", "01 01 00", "\\B{}"},
    {"line holding only its END", "01 00 00 00", "\\B[,,0,,,,,,]{}"},
    {"variable at full size", X_LINE "00", X_TEXT},
    {"SUB sizes lines; SIZE changes only characters", "0b 09 65 8001 01 00 02 00 83 7800 00 00",
     "\\B[,,1,,,,,,]{\\C[,,,2,,,12,,](x)}"},
    {"small SIZE form: a size class and a delta stored plus 128", "09 00 c0 02 00 83 7800 00", "\\C[,,,2,,,14,,](x)"},
    {"large SIZE form: the size class in points plus the delta", "09 64 01 c0ff 02 00 83 7800 00",
     "\\C[,,,2,,,4,,](x)"},
    {"text parenthesis", "02 00 81 2800 00", "\\C[,,0,7,,,,,](\\()"},
    {"dagger", "02 00 81 2020 00", "\\S(154)"},
    {"dot operator as the middle dot of the vocabulary", "02 00 86 c522 00", "\\S[,,0,,,,,,](129)"},
    {"crossed subset in a subscript", "0b 02 04 86 8422 cb 00", "\\A(4,0){\\S[,,1,,,,,,](437)}"},
    {"double-struck R", "02 00 8b 1d21 00", "\\C[,,,1,,,,,](R)"},
    {"MT Extra symbol", "02 04 8b 0000 4c 00", "\\S[,,,1,,,,,](130)"},
    {"space 1/3 em", "02 00 98 04ef 00", "\\SP(3)"},
    {"unknown space writes nothing", "02 00 98 03ef 00", "\\B{}"},
    {"alignment mark", "02 00 97 0000 00", "&"},
    {"explicit font after a font style definition", "08 02 01 02 00 7f 6100 00", "\\C[,,0,,,1,,2,](a)"},
    {"a positive typeface clears the font style", "08 02 01 02 00 83 7800 02 00 7f 6100 02 04 7f 6100 61 00",
     "\\C[,,0,2,,,,,](x)\\C[,,0,,,,,,](a)\\C[,,0,,,,,,](a)"},
    {"only the second font style definition counts", "08 02 01 08 03 00 02 00 7f 6100 00", "\\C[,,0,,,2,,1,](a)"},
    {"dot then prime", "02 01 83 7800 06 00 02 06 00 05 00 00", "\\A(1,5){\\A(2,8){\\C[,,0,2,,,,,](x)}}"},
    {"arrow then dot: the dot wraps the arrow", "02 01 83 7800 06 00 0c 06 00 02 00 00",
     "\\A(2,8){\\T(44){\\B{\\C[,,0,2,,,,,](x)}\\V(29)}}"},
    {"primed Greek without a mapping stays in step", "02 05 84 0000 00 06 00 05 00 02 00 83 7800 00",
     "\\C[,,0,2,,,,,](x)"},
    {"Greek letter in a text typeface", "02 00 81 b103 00", "\\S[,,0,,,,,,](57)"},
    {"accented text character", "02 00 81 e900 00", "\\u[,,0,7,,,,,](233)"},
    {"colour definitions and colours change nothing", "10 00 0000 0000 0000 0f 01 02 00 83 7800 00",
     "\\C[,,0,2,,,,,](x)"},
    {"future records are skipped", "64 02 0102 02 00 83 7800 00", "\\C[,,0,2,,,,,](x)"},
    {"nudge of 128, 128 skips six bytes", "02 08 80 80 0100 0100 83 7800 00", "\\C[,,0,2,,,,,](x)"},
    {"line spacing and ruler of a line", "01 06 0001 01 00 0000 02 00 83 7800 00 00", X_TEXT},
    {"pile without lines keeps one empty line", "04 00 02 00 00 00", "\\M[,,0,,,,,,](1,1){\\B{}}"},
    {"expanding character outside a template", "02 00 96 2800 00", "\\B{}"},
    {"pile", "04 00 02 00 " X_LINE X_LINE "00 00",
     "\\M[,,0,,,,,,](1,1){" X_TEXT X_TEXT "}"},
    {"matrix of 2 rows and 3 columns with every inner line", "05 00 00 00 00 02 03 04 14 " X_LINE X_LINE X_LINE
     NULL_LINE X_LINE X_LINE "00 00",
     "\\T(47,2,3,1,0){\\HL(23,0,0,2)\\VL(22,0,0,1)\\VL(22,1,0,1)\\R(0,1){" X_TEXT "\\B{}}\\R(0,1){" X_TEXT X_TEXT
     "}\\R(0,1){" X_TEXT X_TEXT "}}"},
    {"parenthesis fence takes the characters' attributes", "03 00 01 03 00 " X_LINE "02 00 81 2800 02 00 81 2900 00 00",
     "\\T(0,0){" X_TEXT "\\V[,,0,7,,,,,](3)\\V[,,0,7,,,,,](4)}"},
    {"fence character without attributes", "03 00 01 02 00 " X_LINE "02 00 98 0000 00 00", "\\T(2,0){" X_TEXT "\\V(4)}"},
    {"fraction writes the denominator first", "03 00 0b 00 00 01 00 02 00 88 3100 00 01 00 02 00 88 3200 00 00 00",
     "\\T(6){\\B[,,0,,,,,,]{\\C[,,0,,,,,,](2)}\\B[,,0,,,,,,]{\\C[,,0,,,,,,](1)}\\V(23)}"},
    {"slashed fraction writes the numerator first", "03 00 0b 02 00 01 00 02 00 88 3100 00 01 00 02 00 88 3200 00 00 00",
     "\\T(8){\\B[,,0,,,,,,]{\\C[,,0,,,,,,](1)}\\B[,,0,,,,,,]{\\C[,,0,,,,,,](2)}\\V(21)}"},
    {"stretchy single integral", "03 00 0f 81 01 00 " X_LINE NULL_LINE NULL_LINE "02 00 86 2b22 00 00",
     "\\T(30){" X_TEXT "\\V[,,0,,,,,,](1,1)}"},
    {"fixed contour integral with three signs", "03 00 0f 07 00 " X_LINE NULL_LINE NULL_LINE NULL_LINE
     "02 00 86 2b22 02 00 86 2b22 02 00 86 2b22 00 00",
     "\\T(30){" X_TEXT "\\I[,,0,,,,,,](1,3)}"},
    {"limit without limits keeps its main slot", "03 00 17 00 00 " X_LINE NULL_LINE NULL_LINE "00 00", X_TEXT},
    {"single arrow over its top slot", "03 00 0e 24 00 " X_LINE NULL_LINE "02 00 86 9221 00 00",
     "\\T(42){" X_TEXT "\\V[,,0,,,,,,](30)}"},
    {"single arrow without a direction points right", "03 00 0e 04 00 " X_LINE NULL_LINE "02 00 86 9221 00 00",
     "\\T(42){" X_TEXT "\\V[,,0,,,,,,](30)}"},
    {"harpoons over and under, no large-small bits: the paired harpoon sign", "03 00 0e 0e 00 " X_LINE X_LINE
     "02 00 86 9221 02 00 86 9021 00 00",
     "\\T(40){" X_TEXT X_TEXT "\\V[,,0,,,,,,](50)}"},
    {"box open at the bottom", "03 00 25 0e 00 " X_LINE "00 00", "\\T(57){" X_TEXT "\\V(38,1)}"},
    {"subscript drops its superscript slot", "03 00 1b 00 00 " X_LINE "01 00 02 00 83 7900 00 00 00",
     "\\T(16){" X_TEXT "}"},
    {"variation in two bytes", "03 00 0f 81 01 00 " X_LINE NULL_LINE NULL_LINE "02 00 86 2b22 00 00",
     "\\T(30){" X_TEXT "\\V[,,0,,,,,,](1,1)}"},
    {"encoding definition in the body", "13 4575636c696446726b00 02 00 83 7800 00", "\\C[,,0,2,,,,,](x)"},
    {"font definition in the body", "11 01 4172696100 02 00 83 7800 00", "\\C[,,0,2,,,,,](x)"},
};

class Version5Records : public testing::TestWithParam<record_case> {};

TEST_P(Version5Records, WriteTheirOwnText) {
  const record_case& c = GetParam();
  const std::vector<std::uint8_t> data = mtef5_data(c.content);
  EXPECT_EQ(mtef_content(data), c.expected);
  // The read-back covers the complete document, settings included, which the content comparison
  // above does not look at.
  EXPECT_EQ(mtef_read_back(mtef_document(data)), "");
}

// Rows are named by index, case0 onwards, since their descriptions hold spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Version5Records, testing::ValuesIn(version5_cases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The definitions before the body: fonts are listed in the settings block, preferences skipped.
TEST(Version5Records, DefinitionsBeforeTheBody) {
  // An encoding, two fonts, and preferences as MathType writes them: counts in whole bytes, the
  // nibble arrays starting and ending on whole bytes, a style byte only after a font index.
  const std::string document = mtef_document(mtef5_data(
      "13 4d6163526f6d616e00 11 05 43616d6272696100 11 03 53796d626f6c00 "
      "12 00 02 212f 458f 01 4150f0 03 0100 00 0202 02 00 83 7800 00"));
  // Fonts are numbered in the order they are defined, from 0, not by the 05 and 03 stored with
  // them. The brace right after the second entry shows that nothing else is listed. In the
  // preferences the three styles are 0100, 00 and 0202: the zero index has no style byte, and
  // taking one would swallow the start of the next.
  EXPECT_NE(document.find("\\FONT(0,Cambria)\r\n\\FONT(1,Symbol)\r\n}"), std::string::npos) << document;
  // The body follows the preferences directly, so this ending comes out right only if they were
  // skipped to the exact byte.
  EXPECT_TRUE(document.ends_with("\\CONTENT{\\B{\\C[,,0,2,,,,,](x)}}")) << document;
}

TEST(Version5Records, BadDataFailsWithItsPlace) {
  const struct {
    const char* content;
    // Positions include twelve header bytes. For the root of variation 2 that is 12, plus 5 for
    // the template's head, 8 for X_LINE and 2 for NULL_LINE: 27, the place of the template's own
    // END.
    const char* failure;
  } cases[] = {
      {"01 00 02 00 83", "!15 data ends inside a record at byte 17"},
      {"03 00 0b 00 00 01 00 02 00 83 7800 00", "!15 data ends inside a template at byte 25"},
      {"03 00 26 00 00 00 00", "!15 unknown template selector at byte 17"},
      {"05 00 00 00 00 21 01 00 00 00", "!15 matrix outside 1 to 32 rows and columns at byte 19"},
      {"05 00 00 00 00 ff 01 00 00 00", "!15 matrix outside 1 to 32 rows and columns at byte 19"},
      {"14 00", "!15 unknown record type at byte 13"},
      // A variation the selector does not take (a root of variation 2, a sum with only an upper
      // limit, a strike of no direction) would lose the template's content: it is refused.
      {"03 00 0a 02 00 " X_LINE NULL_LINE "00 02 00 83 7900 00",
       "!15 template without the objects its selector and variation take at byte 27"},
      {"03 00 10 20 00 " X_LINE NULL_LINE NULL_LINE "02 00 86 1122 00 00",
       "!15 template without the objects its selector and variation take at byte 34"},
      {"03 00 24 00 00 " X_LINE "00 00", "!15 template without the objects its selector and variation take at byte 25"},
  };
  for (const auto& c : cases) EXPECT_EQ(mtef_content(mtef5_data(c.content)), c.failure) << c.content;
  // A font definition whose name has 2048 bytes, one more than the limit; the 00 that would end
  // the name comes only after them.
  std::string long_name = "11 01 ";
  for (int i = 0; i < 2048; ++i) long_name += "41";
  // Compares the first 32 characters, the message without its position, so the test does not
  // depend on where the reader gives up.
  EXPECT_EQ(mtef_content(mtef5_data(long_name + "00 00")).substr(0, 32), "!15 name longer than 2047 bytes ");
}

}  // namespace
