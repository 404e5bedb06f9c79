/*
 * Checks the small text helpers with tables of inputs and expected results: character tests,
 * trimming, comparison, hashing, and the mappings for space codes and Mac Roman bytes. The last
 * test installs a fixed clock, so that the date stamp has a known value.
 */
#include "app/document/text_helpers.h"

#include <gtest/gtest.h>

#include "app/local_time.h"
#include "platform/platform_doubles.h"

namespace {

TEST(TextHelpers, ReservedCharsBlanksAndCase) {
  EXPECT_TRUE(contains_reserved_chars(nullptr));
  EXPECT_FALSE(contains_reserved_chars(""));
  EXPECT_FALSE(contains_reserved_chars("Times New Roman"));
  for (const char* text : {"a,b", "(x", "y)"}) EXPECT_TRUE(contains_reserved_chars(text)) << text;

  // Only spaces are trimmed: the leading tab of "\tx " stays, and so do spaces between words.
  const struct {
    const char* text;
    const char* trimmed;
  } trims[] = {{"   ", ""}, {"", ""}, {"  a b  ", "a b"}, {"x", "x"}, {"\tx ", "\tx"}};
  for (const auto& t : trims) EXPECT_EQ(trim_blanks(t.text), t.trimmed) << t.text;

  const struct {
    const char* a;
    const char* b;
    int order;
  } compares[] = {{"Abc", "aBC", 0}, {"abc", "abd", -1}, {"b", "A", 1}, {"ab", "abc", -1}, {"", "", 0},
                  {"\xE9", "z", 1},  // unsigned bytes
                  {"_", "a", -1}, {"_", "A", -1}};  // letters fold before comparing: "A" counts as 0x61
  for (const auto& c : compares) EXPECT_EQ(compare_no_case(c.a, c.b), c.order) << c.a << " " << c.b;
}

TEST(TextHelpers, HashAndHexDigits) {
  EXPECT_EQ(hash_text_bytes(""), 0u);
  EXPECT_EQ(hash_text_bytes("a"), 97u);
  EXPECT_EQ(hash_text_bytes("ab"), 97u + 98u * 31u);  // from the last byte: 98 * 31 + 97
  EXPECT_EQ(hash_text_bytes("\xFF"), 255u);
  const struct {
    char c;
    int value;
  } digits[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'f', 15}, {'g', 0}, {'G', 0}, {' ', 0}};
  for (const auto& d : digits) EXPECT_EQ(hex_digit_value(d.c), d.value) << d.c;
}

TEST(TextHelpers, SpaceComboMapsIndexesAndCodes) {
  const struct {
    int index;
    int code;
  } pairs[] = {{0, 5}, {1, 25}, {7, 6}, {16, 14}, {17, 0}, {19, 1}, {28, 22}};
  for (const auto& p : pairs) {
    EXPECT_EQ(space_code_from_index(p.index), p.code) << p.index;
    EXPECT_EQ(space_index_from_code(p.code), p.index) << p.code;
  }
  // Bit 15 is split off before the lookup and shows as 65536 subtracted from the result: 19 |
  // 0x8000 looks up 19, finds 1 and gives -65535. The reverse mapping does the same.
  EXPECT_EQ(space_code_from_index(19 | 0x8000), 1 - 65536);
  EXPECT_EQ(space_index_from_code(1 | 0x8000), 19 - 65536);
  // An index past the table, such as 29 or 32765 (-3 & 0x7FFF), falls back to code 5, the code of
  // index 0. An unknown code likewise gives index 0.
  EXPECT_EQ(space_code_from_index(29), 5);
  EXPECT_EQ(space_code_from_index(-3 & 0x7FFF), 5);
  EXPECT_EQ(space_index_from_code(27), 0);
}

TEST(TextHelpers, MacRomanBytes) {
  // A result of 0 stands for a character without a Mac Roman byte, as for 0x4E00.
  const struct {
    int code;
    int byte;
  } cases[] = {{'A', 'A'}, {0x2020, 160}, {0x00C4, 128}, {0x02C7, 255}, {0x20AC, 219}, {0x03C0, 185}, {0x00A4, 0}, {0x4E00, 0}};
  for (const auto& c : cases) EXPECT_EQ(unicode_to_mac_roman(c.code), c.byte) << std::hex << c.code;
}

TEST(TextHelpers, DateStampOfTheInstalledClock) {
  installed_doubles doubles;
  doubles.clock.set(local_time(2018, 3, 5, 9, 7));
  // Month and day are not padded, while hour and minute have two digits.
  EXPECT_EQ(format_date_stamp(), "2018.3.5 09:07");
}

}  // namespace
