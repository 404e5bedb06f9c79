/*
 * Feeds a table of character codes to the five classification functions and compares each answer
 * with the flags stored beside the code.
 */
#include "model/elements/char_class.h"

#include <gtest/gtest.h>

namespace {

struct class_case {
  std::int32_t code;
  bool letter;
  bool digit;
  bool upper;
  bool lower;
};

// Only ASCII letters and digits count, by the low byte, whatever the process locale says about
// bytes 128-255.
TEST(CharClass, ClassifiesTheLowByteLikeTheCLocale) {
  // The punctuation rows are the direct neighbours of each range, such as '@' and '[' around 'A'
  // to 'Z', so a bound that is off by one fails. Codes above 255 show that the high byte is
  // dropped: 0x0141 has low byte 0x41 and counts as 'A', and 0x0230 counts as '0'.
  const class_case cases[] = {
      {'A', true, false, true, false},    {'Z', true, false, true, false},
      {'a', true, false, false, true},    {'z', true, false, false, true},
      {'0', false, true, false, false},   {'9', false, true, false, false},
      {'@', false, false, false, false},  {'[', false, false, false, false},
      {'`', false, false, false, false},  {'{', false, false, false, false},
      {'/', false, false, false, false},  {':', false, false, false, false},
      {0xC4, false, false, false, false}, {0xE4, false, false, false, false},
      {0xDF, false, false, false, false}, {0x0141, true, false, true, false},
      {0x0261, true, false, false, true}, {0x0230, false, true, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(char_is_letter(c.code), c.letter) << "code " << c.code;
    EXPECT_EQ(char_is_digit(c.code), c.digit) << "code " << c.code;
    EXPECT_EQ(char_is_upper(c.code), c.upper) << "code " << c.code;
    EXPECT_EQ(char_is_lower(c.code), c.lower) << "code " << c.code;
    // The table has no column for this; the expected value is the union of two flags.
    EXPECT_EQ(char_is_letter_or_digit(c.code), c.letter || c.digit) << "code " << c.code;
  }
}

}  // namespace
