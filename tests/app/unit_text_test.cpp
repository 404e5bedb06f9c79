/*
 * Checks the conversion between points and the text of measure fields, in both directions and for
 * each unit number. Unit 1 is a percentage of the full size, unit 6 is written as picas and
 * points, and numbers without a unit of their own pass through unchanged. The later tests combine
 * parsing, conversion and formatting, cut the result to a field's size, and check the message and
 * replacement text for values out of range.
 */
#include "app/options/unit_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double full_size = 12.0;  // points

TEST(UnitText, FormatDecimalRoundsFromFortyFiveHundredths) {
  // The value is raised by 0.55 of the last kept decimal place and then cut: 0.044 gives 0.44 +
  // 0.55 = 0.99 tenths and so 0, while 0.046 gives 1.01 tenths and so 0.1. Trailing zeros are
  // dropped, so 3 with two decimals stays "3".
  const struct {
    float value;
    int decimals;
    bool plus;
    const char* text;
  } cases[] = {
      {2.345f, 2, false, "2.35"}, {1.999f, 2, false, "2"},    {-0.5f, 1, false, "-0.5"}, {3, 0, true, "+3"},
      {3, 2, true, "+3"},          {0, 3, true, "0"},          {0.044f, 1, false, "0"},  {0.046f, 1, false, "0.1"},
      {12.5f, 0, false, "13"},     {12.4f, 0, false, "12"}, {-1.25f, 3, false, "-1.25"}, {1e12f, 2, false, "999999995904"},
      {0.5f, -3, false, "1"},  // no decimals: 0.5 + 0.55 carries
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_decimal(c.value, c.decimals, c.plus), c.text) << c.value << " " << c.decimals;
  }
}

TEST(UnitText, PointsToUnitTextInEveryUnit) {
  const struct {
    int unit;
    double points;
    const char* text;
  } cases[] = {
      {6, 18, "1p6"},         {6, 13, "1p1"},       {6, 12, "1p0"},     {6, 1, "0p1"},
      {4, 10, "3.5277724"},   {5, 36, "0.5"},       {2, 10.25, "10.25"}, {1, 6, "50"},
      {3, 0.708661, "1"},     {0, 7.5, "7.5"},      {9, 7.5, "7.5"},    {2, 1.0000004, "1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(points_to_unit_text(c.unit, c.points, full_size), c.text) << c.unit << " " << c.points;
  }
  // Without a full size, or with one of zero, the text is empty even for unit 2, whose result does
  // not depend on it.
  EXPECT_EQ(points_to_unit_text(2, 10, std::nullopt), "");
  EXPECT_EQ(points_to_unit_text(2, 10, 0.0), "");
}

TEST(UnitText, UnitToPoints) {
  const struct {
    int unit;
    double value;
    double points;
  } cases[] = {{1, 50, 6}, {2, 3, 3}, {3, 2, 1.417322}, {4, 1, 2.83465}, {5, 0.5, 36}, {6, 2, 24}, {0, 7, 7}, {42, 7, 7}};
  for (const auto& c : cases) {
    EXPECT_NEAR(unit_to_points(c.unit, c.value, full_size), c.points, 1e-6) << c.unit;
  }
  // In this direction a missing full size leaves the number as it is.
  EXPECT_EQ(unit_to_points(1, 50, std::nullopt), 50);
}

TEST(UnitText, ParseMeasureReadsPicasAndPoints) {
  // Digits after the p are twelfths: "2P3" is 2 + 3/12 = 2.25. Reading stops at the first
  // character that does not fit, so "3,5" gives 3, and text without a number gives 0.
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"1p6", 1.5f}, {"2P3", 2.25f}, {"1P", 1.0f}, {"p6", 0.5f}, {"", 0.0f},     {"abc", 0.0f},
      {" 12.5", 12.5f}, {"+3", 3.0f}, {"-1.5pt", -1.5f}, {"3,5", 3.0f}, {"1e2", 100.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(parse_measure(c.text), c.value) << c.text;
  }
  // Only the first 255 characters are read.
  EXPECT_FLOAT_EQ(parse_measure(std::string(254, ' ') + "7"), 7.0f);
  EXPECT_FLOAT_EQ(parse_measure(std::string(255, ' ') + "7"), 0.0f);
}

TEST(UnitText, FormatUnitNumberShowsWholePointsAsPicas) {
  EXPECT_EQ(format_unit_number(1.5f, 2, 6), "1p6");
  // 1.55 picas are 18.6 points, not a whole number, so the decimal form is kept; 1.5 picas are 18
  // points and become 1p6.
  EXPECT_EQ(format_unit_number(1.55f, 2, 6), "1.55");
  EXPECT_EQ(format_unit_number(1.5f, 2, 2), "1.5");
}

TEST(UnitText, ConvertUnitTextCutsToTheField) {
  // The size counts one place beyond the visible characters: 12 / 72 = 0.1666667 is cut to three
  // characters in a field of 4. A size of 0 leaves no text at all.
  EXPECT_EQ(convert_unit_text("12", 4, 2, 5, full_size), "0.1");
  EXPECT_EQ(convert_unit_text("12", 20, 2, 5, full_size), "0.1666667");
  EXPECT_EQ(convert_unit_text("1p6", 20, 6, 2, full_size), "18");
  EXPECT_EQ(convert_unit_text("50", 20, 1, 2, full_size), "6");
  EXPECT_EQ(convert_unit_text("12", 0, 2, 5, full_size), "");
}

TEST(UnitText, NumberFieldsOutOfRangeGetTheirMessageAndReset) {
  const struct {
    int kind;
    double value;
    const char* message;
    const char* reset;
  } cases[] = {
      {3, 50, "Please enter a value between 0~44", "44.8"},
      {0, 1000, "Please enter a value between 0~999", "100"},
      {1, -128, "Please enter a value between 0~127", "127"},
      {2, 179.5, "Please enter a value between 0~179", "179"},
      {4, 1.78, "Please enter a value between 0~1", "1.7"},
      {5, 99.5, "Please enter a value between 0~1", "1p0"},
  };
  for (const auto& c : cases) {
    const auto fix = validate_number_field(c.kind, c.value);
    ASSERT_TRUE(fix) << c.kind;
    EXPECT_EQ(fix->message, c.message);
    EXPECT_EQ(fix->reset_text, c.reset);
  }
  // The value 44.8, to which a refused field of kind 3 is reset, must itself be accepted. Kinds
  // without a range, here 6 and -1, accept even 1e9.
  for (const auto& [kind, value] : {std::pair{3, -200.0}, {3, 44.8}, {0, -500.0}, {4, 1.77}, {6, 1e9}, {-1, 1e9}}) {
    EXPECT_FALSE(validate_number_field(kind, value)) << kind << " " << value;
  }
}

}  // namespace
