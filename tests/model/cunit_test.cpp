/*
 * Checks cunit, a number paired with a unit of length, by converting it between units. Percentages
 * depend on a base size, which the conversion calls take as an argument. The tests cover both
 * directions through points, the special treatment of small bases, the precision of the two
 * conversion routes, and in-place changes through set_unit.
 */
#include "model/settings/cunit.h"

#include <gtest/gtest.h>

namespace {

TEST(Cunit, DefaultIsZeroPoints) {
  const cunit u;
  EXPECT_EQ(u.unit(), cunit::pt);
  EXPECT_EQ(u.value(), 0.0f);
}

struct points_case {
  std::int32_t unit;
  float value;
  float base;
  double points;
};

TEST(Cunit, EveryUnitConvertsToPoints) {
  // A percentage is taken of the base: 50 % of 12 is 6, and -35 % of 20 is -7. A plain number and
  // the unknown units 7 and -1 give 0.
  const points_case cases[] = {
      {cunit::none, 7.0f, 12.0f, 0.0},      {cunit::percent, 50.0f, 12.0f, 6.0},
      {cunit::pt, 3.5f, 12.0f, 3.5},        {cunit::q, 10.0f, 12.0f, 7.08661},
      {cunit::mm, 10.0f, 12.0f, 28.3465},   {cunit::in, 0.5f, 12.0f, 36.0},
      {cunit::pc, 2.0f, 12.0f, 24.0},       {7, 5.0f, 12.0f, 0.0},
      {-1, 5.0f, 12.0f, 0.0},               {cunit::percent, -35.0f, 20.0f, -7.0},
  };
  for (const auto& c : cases) {
    const cunit u(c.unit, c.value);
    // The tolerances differ because convert_to works in single precision and to_points in double.
    EXPECT_NEAR(u.convert_to(cunit::pt, c.base), c.points, 1e-4) << "unit " << c.unit;
    EXPECT_NEAR(u.to_points(c.base), c.points, 1e-9) << "unit " << c.unit;
  }
}

TEST(Cunit, ConvertsFromPointsIntoEveryUnit) {
  struct target_case {
    std::int32_t target;
    float expected;
  };
  const cunit thirty_six_pt(cunit::pt, 36.0f);
  // With base 12, 36 points are 36 / 12 * 100 = 300 percent; unknown targets give 0.
  const target_case cases[] = {
      {cunit::percent, 300.0f}, {cunit::pt, 36.0f}, {cunit::q, 36.0f / 0.708661f},
      {cunit::mm, 36.0f / 2.83465f}, {cunit::in, 0.5f}, {cunit::pc, 3.0f},
      {cunit::none, 0.0f}, {9, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(thirty_six_pt.convert_to(c.target, 12.0f), c.expected) << "target " << c.target;
  }
}

TEST(Cunit, ConvertToCountsABaseBelowOnePointAsTwelve) {
  const cunit half(cunit::percent, 50.0f);
  // A base of 0.5 is replaced by 12, giving 6, while exactly 1 is used as it is and gives 0.5.
  EXPECT_FLOAT_EQ(half.convert_to(cunit::pt, 0.5f), 6.0f);
  EXPECT_FLOAT_EQ(half.convert_to(cunit::pt, 0.0f), 6.0f);
  EXPECT_FLOAT_EQ(half.convert_to(cunit::pt, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(cunit(cunit::pt, 6.0f).convert_to(cunit::percent, 0.5f), 50.0f);
  // to_points takes the base as given.
  EXPECT_DOUBLE_EQ(half.to_points(0.5), 0.25);
}

TEST(Cunit, ConvertToUsesSinglePrecisionFactorsAndToPointsDoublePrecision) {
  const cunit one_q(cunit::q, 1.0f);
  // Exact comparison is intended: a tolerance would hide a factor of the wrong precision.
  EXPECT_EQ(one_q.convert_to(cunit::pt, 12.0f), 0.70866102f);
  EXPECT_EQ(one_q.to_points(12.0), 0.708661);
  const cunit one_mm(cunit::mm, 1.0f);
  EXPECT_EQ(one_mm.convert_to(cunit::pt, 12.0f), 2.83465004f);
  EXPECT_EQ(one_mm.to_points(12.0), 2.83465);
}

TEST(Cunit, SetUnitConvertsInPlace) {
  cunit length(cunit::mm, 10.0f);
  length.set_unit(cunit::pt, 12.0f);
  EXPECT_EQ(length.unit(), cunit::pt);
  EXPECT_FLOAT_EQ(length.value(), 28.3465f);

  cunit size(cunit::pt, 6.0f);
  size.set_unit(cunit::percent, 24.0f);
  EXPECT_EQ(size.unit(), cunit::percent);
  EXPECT_FLOAT_EQ(size.value(), 25.0f);
}

TEST(Cunit, SetUnitLeavesPlainNumbersAndSameUnitAlone) {
  cunit number(cunit::none, 1.0f);
  // convert_to would turn a plain number into 0; set_unit must keep both its value and its unit.
  number.set_unit(cunit::pt, 12.0f);
  EXPECT_EQ(number, cunit(cunit::none, 1.0f));

  cunit percent(cunit::percent, 50.0f);
  percent.set_unit(cunit::percent, 0.5f);
  EXPECT_EQ(percent, cunit(cunit::percent, 50.0f));
}

TEST(Cunit, UnitNames) {
  // An unknown unit shares the single space of a plain number, not an empty name.
  const std::pair<std::int32_t, std::string_view> cases[] = {
      {cunit::none, " "}, {cunit::percent, "%"}, {cunit::pt, "pt"}, {cunit::q, "q"},
      {cunit::mm, "mm"},  {cunit::in, "in"},     {cunit::pc, "pc"}, {42, " "},
  };
  for (const auto& [unit, name] : cases) {
    EXPECT_EQ(cunit(unit, 1.0f).unit_name(), name) << "unit " << unit;
  }
}

}  // namespace
