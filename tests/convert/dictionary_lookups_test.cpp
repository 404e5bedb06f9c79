// Lookups over the stretchy, accent, operator-sign, character-to-code, space-character, integral,
// big-operator, code-page and letter tables, with their version gates.

#include <string>

#include <gtest/gtest.h>

#include "convert/tree/cml_dictionary_codepage.h"
#include "convert/tree/cml_dictionary_lookups.h"

namespace {

// The platform numbers the lookups take. Tests below also pass 2 and 3, which no row admits
// whatever the version.
constexpr int windows = 0;
constexpr int mac = 1;

// The second argument picks the form: 0 gives the number, 2 the name if there is one, and 1 the
// name only where the row's flag allows it. So with 1, code 11 gives "lfloor" but code 9 still
// gives "#x27e8". A code without a row gives "?".
TEST(DictionaryLookups, StretchyAndAccentCodesTakeTheirLastRow) {
  EXPECT_EQ(stretchy_to_entity(9, 0), "#x27e8");
  EXPECT_EQ(stretchy_to_entity(9, 1), "#x27e8");  // flag 2 on the last row
  EXPECT_EQ(stretchy_to_entity(9, 2), "lang");
  EXPECT_EQ(stretchy_to_entity(33, 0), "#x27e6");
  EXPECT_EQ(stretchy_to_entity(11, 1), "lfloor");
  EXPECT_EQ(stretchy_to_entity(0, 0), "?");
  EXPECT_EQ(stretchy_to_entity(0, 2), "?");
  EXPECT_EQ(stretchy_to_entity(69, 2), "?");
  // Two characters lead to code 9, but code 9 is written only as 0x27E8, so 0x2329 does not
  // survive a round trip. A miss is -1, and 0 is a miss like any other.
  EXPECT_EQ(find_stretchy_by_unicode(0x2329), 9);
  EXPECT_EQ(find_stretchy_by_unicode(0x27E8), 9);
  EXPECT_EQ(find_stretchy_by_unicode(0x2016), 24);
  EXPECT_EQ(find_stretchy_by_unicode(0x21C4), 45);
  EXPECT_EQ(find_stretchy_by_unicode(0x1234), -1);
  EXPECT_EQ(find_stretchy_by_unicode(0), -1);

  EXPECT_EQ(accent_to_entity(2, 1), "macr");
  EXPECT_EQ(accent_to_entity(11, 1), "#x2713");
  EXPECT_EQ(accent_to_entity(11, 2), "check");
  EXPECT_EQ(accent_to_entity(24, 2), "?");
  EXPECT_EQ(accent_to_entity(25, 2), "?");
  // Operator signs are looked up by character instead of by code, with the same forms and the same
  // "?" for a character without a row.
  EXPECT_EQ(operator_sign_to_entity(0x222C, 1), "#x222c");
  EXPECT_EQ(operator_sign_to_entity(0x222C, 2), "Int");
  EXPECT_EQ(operator_sign_to_entity(0x2190, 1), "larr");
  EXPECT_EQ(operator_sign_to_entity(0x2191, 2), "?");
}

// The double vertical bar is named as a double vertical bar wherever it stands.
TEST(DictionaryLookups, EveryStretchyDoubleBarHasTheEntityOfItsCharacter) {
  // Three codes share this character, while the search by character gives 24 for it, so codes 55
  // and 56 cannot be recovered from the text.
  for (const int code : {24, 55, 56}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(stretchy_to_entity(code, 0), "#x2016");
    EXPECT_EQ(stretchy_to_entity(code, 2), "Vert");
  }
}

// Written by name, each bracket is the character of its code: white square brackets are "lobrk", tortoise
// shell brackets "lbbrk", and the triple bar, which has no name, is written by number.
TEST(DictionaryLookups, StretchyEntityNamesNameTheirCharacter) {
  EXPECT_EQ(stretchy_to_entity(33, 2), "lobrk");
  EXPECT_EQ(stretchy_to_entity(34, 2), "robrk");
  EXPECT_EQ(stretchy_to_entity(39, 2), "lbbrk");
  EXPECT_EQ(stretchy_to_entity(40, 2), "rbbrk");
  EXPECT_EQ(stretchy_to_entity(57, 2), "#x2980");
  EXPECT_EQ(stretchy_to_entity(57, 0), "#x2980");
}

TEST(DictionaryLookups, SpecialCharactersGiveTheirText) {
  EXPECT_EQ(special_char_to_text(0x2146), "d");
  // 0x2062 is the invisible times: it is known, and its text is empty. That differs from "?",
  // which means there is no text for the character.
  EXPECT_EQ(special_char_to_text(0x2062), "");
  EXPECT_EQ(special_char_to_text(0x2145), "D");
  EXPECT_EQ(special_char_to_text(0x2149), "?");
}

TEST(DictionaryLookups, CharacterToCodeTablesSkipRowsTheTargetDoesNotKnow) {
  // The searches share one signature, code point, platform and version, so a single table can
  // drive them all through a function pointer.
  struct char_case {
    int (*lookup)(int, int, int);
    int code_point;
    int platform;
    int version;
    int expected;
  };
  // Pairs of neighbouring versions pin the gates, which include their first version: 0x02DC gives
  // 41 from 372 on Windows and from 554 on Mac, and -1 at 371 and 553. Older rows are open
  // earlier, such as 0x0305 at Windows 200. Platform 2 gets -1 even at version 900.
  const char_case cases[] = {
      {find_over_template_by_char, 0x02DC, windows, 372, 41},
      {find_over_template_by_char, 0x02DC, windows, 371, -1},
      {find_over_template_by_char, 0x02DC, mac, 553, -1},
      {find_over_template_by_char, 0x02DC, mac, 554, 41},
      {find_over_template_by_char, 0x02DC, 2, 900, -1},
      {find_over_template_by_char, 0x0305, windows, 200, 23},
      {find_under_template_by_char, 0x23DF, windows, 200, 16},
      {find_wide_symbol_by_char, 0x25B3, windows, 200, 525},
      {find_under_arrow_by_char, 0x21C1, mac, 440, 54},
      {find_under_arrow_by_char, 0x21C1, windows, 371, -1},
      {find_over_arrow_by_char, 0x20D6, windows, 200, 29},
      {find_accent_arrow_by_char, 0x21CC, windows, 372, 50},
      {find_script_arrow_by_char, 0x2194, mac, 440, 31},
      {find_long_arrow_by_char, 0x21C4, mac, 553, -1},
      {find_long_arrow_by_char, 0, windows, 372, -1},  // the rows without a character are found by code only
      {find_accent_by_char, 0x0301, windows, 200, 14},
      {find_accent_by_char, 0x2032, windows, 200, -1},
      {find_prime_by_char, 0x2034, windows, 200, 7},
      {find_prime_by_char, 0x00B0, mac, 440, 21},
      {find_reversed_prime_by_char, 0x2035, windows, 200, 16},
  };
  for (const auto& c : cases) {
    // The code point is printed in decimal, so a failure for 0x02DC on Windows reads "732 on
    // 0/372".
    SCOPED_TRACE(std::to_string(c.code_point) + " on " + std::to_string(c.platform) + "/" + std::to_string(c.version));
    EXPECT_EQ(c.lookup(c.code_point, c.platform, c.version), c.expected);
  }
}

// These checks start from the result instead of the character and keep the same gates: 41, which
// 0x02DC gives above, is supported at Windows 372 but not at 371. A kind without a row for the
// platform and version is refused.
TEST(DictionaryLookups, KindChecksAskForAnAdmittedRowWithTheResult) {
  EXPECT_TRUE(is_over_char_kind_supported(41, windows, 372));
  EXPECT_FALSE(is_over_char_kind_supported(41, windows, 371));
  EXPECT_TRUE(is_under_arrow_kind_supported(52, mac, 440));
  EXPECT_FALSE(is_under_arrow_kind_supported(52, windows, 200));
  EXPECT_TRUE(is_over_arrow_kind_supported(51, mac, 554));
  EXPECT_TRUE(is_script_arrow_kind_supported(45, windows, 372));
  EXPECT_FALSE(is_long_arrow_kind_supported(45, windows, 371));
  EXPECT_TRUE(is_over_brace_kind_supported(15, windows, 200));
  EXPECT_FALSE(is_under_brace_kind_supported(18, windows, 371));
  EXPECT_FALSE(is_under_brace_kind_supported(18, 3, 999));
}

TEST(DictionaryLookups, SpaceCharactersGiveTheirKind) {
  // No space kind is expected to be -7, so the value shows whether a call wrote to kind.
  int kind = -7;
  EXPECT_TRUE(find_space_by_char(0x2009, windows, 200, kind));
  EXPECT_EQ(kind, 2);
  EXPECT_TRUE(find_space_by_char(0x00A0, mac, 440, kind));
  EXPECT_EQ(kind, 4);
  // Set again because the successful calls above left 4 behind. Both failing calls must leave kind
  // alone, so a caller may set a default beforehand but has to check the return value before
  // trusting a new kind.
  kind = -7;
  EXPECT_FALSE(find_space_by_char(0x2009, mac, 439, kind));
  EXPECT_FALSE(find_space_by_char(0x0020, windows, 900, kind));
  EXPECT_EQ(kind, -7);
}

TEST(DictionaryLookups, IntegralAndBigOperatorRowsAreCopiedWhole) {
  cml_integral_row integral{};
  // ASSERT stops the test on a miss, so the fields below are read only from a row that was found.
  ASSERT_TRUE(find_integral_by_unicode(0x222F, windows, 200, integral));
  EXPECT_EQ(integral.family, 1);
  EXPECT_EQ(integral.count, 2);
  EXPECT_EQ(integral.flag, 1);
  EXPECT_EQ(integral.latex, "\\oiint");
  // Reuses the struct from the search above: flag goes from 1 to 0, which shows that the earlier
  // row's values are overwritten.
  ASSERT_TRUE(find_integral_by_latex("\\rcirclerightint", mac, 554, integral));
  EXPECT_EQ(integral.family, 44);
  EXPECT_EQ(integral.flag, 0);
  EXPECT_FALSE(find_integral_by_latex("\\ointclockwise", windows, 371, integral));
  // "?" marks a row without a name in that notation, so a search for it must find nothing rather
  // than the first unnamed row.
  EXPECT_FALSE(find_integral_by_latex("?", windows, 900, integral));
  ASSERT_TRUE(find_integral_by_asciimath("oint", windows, 200, integral));
  EXPECT_EQ(integral.code_point, 0x222E);
  EXPECT_FALSE(find_integral_by_asciimath("?", windows, 900, integral));
  EXPECT_TRUE(is_integral_kind_supported(0, 3, windows, 200));
  // Refused even at version 900, so here the combination itself is missing and not held back by a
  // version gate.
  EXPECT_FALSE(is_integral_kind_supported(0, 4, windows, 900));
  EXPECT_FALSE(is_integral_kind_supported(43, 1, windows, 371));

  cml_big_operator_row big{};
  ASSERT_TRUE(find_big_operator_by_unicode(0x2210, windows, 200, big));
  EXPECT_EQ(big.id, 145);
  EXPECT_EQ(big.asciimath, "?");
  ASSERT_TRUE(find_big_operator_by_latex("\\bigvee", mac, 440, big));
  EXPECT_EQ(big.id, 95);
  ASSERT_TRUE(find_big_operator_by_asciimath("prod", windows, 200, big));
  EXPECT_EQ(big.code_point, 0x220F);
  // The row for 0x2210 does hold "?" as its AsciiMath text, as checked above, and is still not
  // found by it.
  EXPECT_FALSE(find_big_operator_by_asciimath("?", windows, 200, big));
  EXPECT_FALSE(find_big_operator_by_unicode(0x2211, 2, 900, big));
}

// Windows-1252's upper half in byte order without its five unassigned bytes, then the 25 Mac characters.
TEST(DictionaryLookups, CodePageTableHoldsBothUpperHalves) {
  const auto rows = codepage_characters();
  // The bytes 0x80 to 0xFF are 128; less five unassigned that is 123, and 25 Mac rows make 148.
  // ASSERT also guards the fixed indexes below, up to 147.
  ASSERT_EQ(rows.size(), 148u);
  // Starting at 0x7F forces the first byte to be 0x80 or higher, and the strict comparison rules
  // out duplicates as well as wrong order.
  int previous = 0x7F;
  for (std::size_t n = 0; n < 123; ++n) {
    EXPECT_GT(rows[n].windows_code, previous) << n;
    previous = rows[n].windows_code;
  }
  EXPECT_EQ(rows[0].code, 0x20AC);
  EXPECT_EQ(rows[122].code, 0x00FF);
  EXPECT_EQ(rows[122].windows_code, 0xFF);
  // A windows_code of 0 means the character has no Windows byte, which is why the next test gets 0
  // for 0x2260 on Windows.
  for (std::size_t n = 123; n < rows.size(); ++n) {
    EXPECT_EQ(rows[n].windows_code, 0) << n;
    EXPECT_NE(rows[n].mac_code, 0) << n;
  }
  EXPECT_EQ(rows[123].code, 0x2260);
  EXPECT_EQ(rows[147].code, 0x02C7);
}

// A result of 0 means no byte, whether the version is too old, the platform unknown, the character
// missing on that platform or, like 0x0041, not in the table at all. The gates are 372 on Windows
// and 585 on Mac, later than the Mac 554 of the template characters.
TEST(DictionaryLookups, CodePageCharactersKnowTheirBytesFromFixedVersions) {
  EXPECT_EQ(unicode_to_platform_char(0x20AC, windows, 372), 128);
  EXPECT_EQ(unicode_to_platform_char(0x20AC, mac, 585), 219);
  EXPECT_EQ(unicode_to_platform_char(0x20AC, windows, 371), 0);
  EXPECT_EQ(unicode_to_platform_char(0x20AC, mac, 584), 0);
  EXPECT_EQ(unicode_to_platform_char(0x20AC, 2, 900), 0);
  EXPECT_EQ(unicode_to_platform_char(0x2260, windows, 900), 0);  // Mac only
  EXPECT_EQ(unicode_to_platform_char(0x2260, mac, 900), 0xAD);
  EXPECT_EQ(unicode_to_platform_char(0x0041, windows, 900), 0);

  EXPECT_EQ(codepage_char_to_entity(0x00E9, 1), "eacute");
  EXPECT_EQ(codepage_char_to_entity(0x00E9, 0), "#xe9");
  EXPECT_EQ(codepage_char_to_entity(0xFB01, 1), "#xfb01");  // flag 2
  EXPECT_EQ(codepage_char_to_entity(0xFB01, 2), "filig");
  // This row has no entity name, so even form 2 gives the number; "?" is left for characters
  // outside the table.
  EXPECT_EQ(codepage_char_to_entity(0x2206, 2), "#x2206");
  EXPECT_EQ(codepage_char_to_entity(0x0041, 2), "?");

  // Starts at -1 so that the 0 expected after the first call proves the function wrote it.
  int packages = -1;
  EXPECT_EQ(codepage_char_to_latex(0x00C4, 0, packages), "\\text{\\\"{A}}");
  EXPECT_EQ(packages, 0);
  EXPECT_EQ(codepage_char_to_latex(0x0160, 0, packages), "\\text{\\v{S}}");
  // The second argument holds the packages allowed. 0x00A2 needs 0x400, so with only 0x1 the text
  // is "?" and packages reports what was needed; with 0x400 allowed the command is written.
  EXPECT_EQ(codepage_char_to_latex(0x00A2, 0x1, packages), "?");
  EXPECT_EQ(packages, 0x400);
  EXPECT_EQ(codepage_char_to_latex(0x00A2, 0x400, packages), "\\text{\\textcent}");
  EXPECT_EQ(codepage_char_to_latex(0x00A3, 0, packages), "\\pounds");
  // In TeX text the pair ?` is the ligature for the inverted question mark, so this is a real
  // result and not the "?" of a miss.
  EXPECT_EQ(codepage_char_to_latex(0x00BF, 0, packages), "\\text{?`}");

  EXPECT_EQ(find_codepage_char_by_latex("\\pounds", windows, 372), 0x00A3);
  EXPECT_EQ(find_codepage_char_by_latex("\\pounds", windows, 371), 0);
  EXPECT_EQ(find_codepage_char_by_latex("\\ne", mac, 585), 0x2260);
  // The placeholder is not searchable here either, and a miss gives 0 as code point.
  EXPECT_EQ(find_codepage_char_by_latex("?", mac, 900), 0);

  // The trailing space belongs to the text; code that joins or compares these names has to expect
  // it.
  EXPECT_EQ(codepage_char_to_asciimath(0x2265), "ge ");
  EXPECT_EQ(codepage_char_to_asciimath(0x2260), "!=");  // not the Wolfram name
  EXPECT_EQ(codepage_char_to_asciimath(0x00B2), "sup");
  // 0x00E9 has a row but no AsciiMath text, and 0x0041 has no row; the caller sees "?" for both.
  EXPECT_EQ(codepage_char_to_asciimath(0x00E9), "?");
  EXPECT_EQ(codepage_char_to_asciimath(0x0041), "?");
}

TEST(DictionaryLookups, LetterAlphabetsGiveEntitiesAndFindCapitalsByTheirCode) {
  struct letter_case {
    std::string (*lookup)(char, int);
    char letter;
    int mode;
    const char* expected;
  };
  // Unicode placed some of these letters among the letterlike symbols before the mathematical
  // alphabets existed, so they break the run: double-struck C is 0x2102 and not 0x1D538 + 2. Small
  // letters follow the capitals, so 'a' is 0x1D538 + 26 = 0x1D552.
  const letter_case cases[] = {
      {double_struck_to_entity, 'C', 0, "#x2102"},
      {double_struck_to_entity, 'A', 0, "#x1d538"},
      {double_struck_to_entity, 'A', 1, "Aopf"},
      {double_struck_to_entity, 'Z', 2, "Zopf"},
      {script_to_entity, 'B', 0, "#x212c"},
      {script_to_entity, 'A', 2, "Ascr"},
      {fraktur_to_entity, 'Z', 0, "#x2128"},
      {fraktur_to_entity, 'Y', 1, "Yfr"},
      // Small letters keep their alphabet through the mathematical alphanumeric code points.
      {double_struck_to_entity, 'a', 0, "#x1d552"},
      {double_struck_to_entity, 'a', 1, "aopf"},
      {script_to_entity, 'e', 0, "#x212f"},
      {script_to_entity, 'o', 2, "oscr"},
      {script_to_entity, 'b', 0, "#x1d4b7"},
      {fraktur_to_entity, 'z', 0, "#x1d537"},
      {fraktur_to_entity, 'z', 1, "zfr"},
      {double_struck_to_entity, '1', 1, "?"},
      {fraktur_to_entity, '\0', 1, "?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + " mode " + std::to_string(c.mode));
    EXPECT_EQ(c.lookup(c.letter, c.mode), c.expected);
  }

  // The search takes two kinds of code: a private-use one for most capitals, and the letterlike
  // one where Unicode has it, as for Z. Both answer with the plain capital, and a miss or a closed
  // gate gives 0.
  EXPECT_EQ(find_double_struck_letter(0xEF8C, windows, 842), 'A');
  EXPECT_EQ(find_double_struck_letter(0x2124, windows, 842), 'Z');
  EXPECT_EQ(find_double_struck_letter(0xEF8C, windows, 371), 0);
  EXPECT_EQ(find_double_struck_letter(0xEF8C, mac, 584), 0);
  EXPECT_EQ(find_script_letter(0xEF35, mac, 585), 'A');
  EXPECT_EQ(find_script_letter(0x212C, mac, 585), 'B');
  EXPECT_EQ(find_fraktur_letter(0xEF5D, windows, 372), 'A');
  // The private-use run leaves out the five Fraktur capitals that have letterlike codes, C, H, I,
  // R and Z, so 26 - 5 = 21 letters remain. Offset 20 is therefore Y, although Y stands 24 places
  // after A; adding the offset to 'A' would give the wrong letter.
  EXPECT_EQ(find_fraktur_letter(0xEF5D + 20, windows, 372), 'Y');  // the last of 21 private-use letters
  EXPECT_EQ(find_fraktur_letter(0, windows, 372), 0);               // small letters have no 16-bit code
  EXPECT_EQ(find_fraktur_letter(0x41, windows, 372), 0);
}

}  // namespace
