/*
 * Pins values of the built-in tables that are read by index through ceqn_table: styles, sizes,
 * spacings, font names, character classes, script weights and the rest. Small tables are compared
 * whole, large ones by samples. The lookups are plain static calls and the tests share no state,
 * so their order does not matter. An index outside a table is answered with a fallback instead of
 * an error, and these tests fix which fallback each table gives.
 */
#include "model/settings/ceqn_table.h"

#include <string_view>

#include <gtest/gtest.h>

namespace {

TEST(DefaultTables, StylesRepeatTheRolesInThreeGroups) {
  struct style_case {
    std::int32_t index;
    std::string_view role;
    std::string_view font;
    std::int32_t bits;
  };
  // The 33 styles are three runs of the same 11 roles, so role r of group g is at 11 * g + r.
  // Index 14 repeats style 3, 30 repeats style 8, and 32 is the last entry, repeating style 10.
  const style_case cases[] = {
      {0, "Math", "VUZezazarIve", 0},
      {2, "Variables", "VUZezazarIve", default_style::italic},
      {3, "L.C. Greek", "QJCenturyOldGreek", default_style::italic},
      {5, "Vector", "VUZezazarIve", default_style::bold},
      {7, "Text", "Times New Roman", 0},
      {8, "User 1", "Courier New", 0},
      {10, "Operator + - = < >", "VUZezazarIve", 0},
      {11 + 3, "L.C. Greek", "QJCenturyOldGreek", default_style::italic},
      {22 + 8, "User 1", "Courier New", 0},
      {32, "Operator + - = < >", "VUZezazarIve", 0},
  };
  for (const auto& c : cases) {
    const default_style& s = ceqn_table::style(c.index);
    EXPECT_EQ(s.role, c.role) << "style " << c.index;
    EXPECT_EQ(s.font_name, c.font) << "style " << c.index;
    EXPECT_EQ(s.bits, c.bits) << "style " << c.index;
  }
}

TEST(DefaultTables, SizesInLevelOrder) {
  // Only entry 0 is an absolute length; the others are percentages, so their order and units both
  // matter to a caller.
  const cunit expected[] = {
      {cunit::pt, 12}, {cunit::percent, 50}, {cunit::percent, 35}, {cunit::percent, 145},
      {cunit::percent, 70}, {cunit::percent, 125}, {cunit::percent, 75}, {cunit::percent, 50},
      {cunit::percent, 160}, {cunit::percent, 80}, {cunit::percent, 25},
  };
  for (std::int32_t i = 0; i < ceqn_table::size_count; ++i) {
    EXPECT_EQ(ceqn_table::size(i), expected[i]) << "size " << i;
  }
}

TEST(DefaultTables, SpacingSamplesAcrossTheTable) {
  // Samples both ends of the table, 0 and 144, and entries in points, percent, millimetres and
  // without a unit.
  const std::pair<std::int32_t, cunit> cases[] = {
      {0, {cunit::percent, 0}},     {3, {cunit::percent, 5.8f}},   {7, {cunit::pt, 0.35f}},
      {8, {cunit::pt, 0.28f}},      {46, {cunit::percent, -10}},   {54, {cunit::pt, 1.5f}},
      {64, {cunit::pt, 10}},        {87, {cunit::percent, -35}},   {98, {cunit::percent, 15}},
      {117, {cunit::mm, 0}},        {123, {cunit::percent, 1}},    {133, {cunit::none, 0}},
      {143, {cunit::none, 1}},      {144, {cunit::percent, 0}},
  };
  for (const auto& [index, expected] : cases) {
    EXPECT_EQ(ceqn_table::spacing(index), expected) << "spacing " << index;
  }
}

TEST(DefaultTables, FontSets) {
  struct font_case {
    std::int32_t set;
    std::int32_t index;
    std::string_view name;
  };
  const font_case cases[] = {
      {0, 0, "VUZezazarIve"},  {0, 2, "QJCenturyOldGreek"}, {0, 9, "VAVavururu2"},
      {0, 15, "ZUVivovuzaR"},  {1, 1, "VEVizev"},           {1, 4, "QJGreek"},
      {2, 9, "VUd Irevoror2"}, {2, 11, "QJa Extra"},        {2, 12, "ZUVivovuzaR"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ceqn_table::font_name_in_set(c.set, c.index), c.name) << c.set << "/" << c.index;
  }
  for (std::int32_t i = 0; i < ceqn_table::font_count; ++i) {
    // Set 0 is the one used when no set is named. The names are C strings, so they are compared by
    // content and not by address.
    EXPECT_STREQ(ceqn_table::font_name(i), ceqn_table::font_name_in_set(0, i)) << "font " << i;
  }
}

TEST(DefaultTables, OutOfRangeIndicesAnswerTheDefaultEntry) {
  for (const std::int32_t i : {-1, 33, 1000}) {
    // The address shows that style 0 itself is returned. Sizes and spacings are compared by value,
    // and the spacing fallback is a zero without a unit, unlike entry 0, which is in percent.
    EXPECT_EQ(&ceqn_table::style(i), &ceqn_table::style(0)) << i;
  }
  for (const std::int32_t i : {-1, 11, 1000}) {
    EXPECT_EQ(ceqn_table::size(i), cunit(cunit::pt, 12)) << i;
  }
  for (const std::int32_t i : {-1, 145, 1000}) {
    EXPECT_EQ(ceqn_table::spacing(i), cunit(cunit::none, 0)) << i;
  }
  EXPECT_STREQ(ceqn_table::font_name(16), "VUZezazarIve");
  EXPECT_STREQ(ceqn_table::font_name(-1), "VUZezazarIve");
  EXPECT_STREQ(ceqn_table::font_name_in_set(3, 0), "VUZezazarIve");
  // A bad set discards the index too: index 2 is valid and names QJCenturyOldGreek in set 0, yet
  // the answer is the first font of set 0.
  EXPECT_STREQ(ceqn_table::font_name_in_set(-1, 2), "VUZezazarIve");
  // There are five ratios, so 5 is the first index past the end and gets ratio 0.
  EXPECT_FLOAT_EQ(ceqn_table::root_ratio(5), 0.05f);
  EXPECT_FLOAT_EQ(ceqn_table::root_ratio(-1), 0.05f);
  EXPECT_EQ(ceqn_table::stretchy_font(69), 9);
  EXPECT_EQ(ceqn_table::stretchy_font(-1), 9);
}

TEST(DefaultTables, CharacterSpacingClasses) {
  // Brackets, signs, digits and letters have classes of their own, and other codes answer 0. 0x141
  // guards against cutting the code to one byte: its low byte is 0x41, 'A', which would wrongly
  // give class 9.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {'(', 5}, {'[', 5}, {'{', 5}, {')', 6}, {']', 6}, {'}', 6}, {'*', 3}, {'+', 3},
      {'-', 3}, {'^', 3}, {'|', 3}, {',', 7}, {':', 7}, {';', 7}, {'<', 4}, {'=', 4},
      {'>', 4}, {'0', 10}, {'9', 10}, {'A', 9}, {'Z', 9}, {'a', 9}, {'z', 9}, {'.', 0},
      {'/', 0}, {'@', 0}, {'\\', 0}, {'~', 0}, {' ', 0}, {0xE9, 0}, {255, 0}, {256, 0},
      {0x141, 0}, {-1, 0},
  };
  for (const auto& [code, spacing_class] : cases) {
    EXPECT_EQ(ceqn_table::char_class(code), spacing_class) << "code " << code;
  }
}

TEST(DefaultTables, ClassSpacing) {
  EXPECT_EQ(ceqn_table::class_spacing(0, 4), 3);
  EXPECT_EQ(ceqn_table::class_spacing(2, 0), 1);
  EXPECT_EQ(ceqn_table::class_spacing(7, 0), 7);
  EXPECT_EQ(ceqn_table::class_spacing(3, 9), 8);
  EXPECT_EQ(ceqn_table::class_spacing(11, 0), 2);
  // A zero does not tell a usable pair from a bad one: (11, 10) and (-1, 0) both answer 0.
  EXPECT_EQ(ceqn_table::class_spacing(11, 10), 0);
  EXPECT_EQ(ceqn_table::class_spacing(12, 0), 0);
  EXPECT_EQ(ceqn_table::class_spacing(0, 11), 0);
  EXPECT_EQ(ceqn_table::class_spacing(-1, 0), 0);
}

TEST(DefaultTables, ScriptWeights) {
  struct weight_case {
    bool superscript;
    std::int32_t code;
    bool right;
    bool bold;
    bool italic;
    float expected;
  };
  // A weight depends on the side, bold and italic as well as on the character. For a superscript
  // 'L' on the right in italic it is 1.0; adding bold makes it 0.75, and turning right off instead
  // makes it 0.5. Codes 300 and -5 lie outside the table, while 254 and 255 check its upper end.
  const weight_case cases[] = {
      {true, 'L', true, false, true, 1.0f},      {true, 'L', true, true, true, 0.75f},
      {true, 'L', false, false, true, 0.5f},     {true, 'f', false, true, true, 1.25f},
      {true, 'j', true, false, true, 0.0f},      {true, 'x', false, false, true, 0.5f},
      {true, 'x', false, false, false, 0.0f},    {true, 300, false, false, true, 0.5f},
      {false, 'T', false, false, false, 0.5f},   {false, 'T', false, true, true, 0.0f},
      {false, 'W', true, true, false, 1.25f},    {false, 'r', true, false, false, 0.5f},
      {false, 'x', true, false, true, 0.5f},     {false, 255, true, false, true, 0.0f},
      {false, 254, true, false, true, 0.5f},     {false, -5, true, true, true, 0.5f},
  };
  for (const auto& c : cases) {
    const ceqn_script_weight& w = c.superscript ? ceqn_table::superscript_weight(c.code)
                                                : ceqn_table::subscript_weight(c.code);
    EXPECT_FLOAT_EQ(w.value(c.right, c.bold, c.italic), c.expected)
        << (c.superscript ? "sup " : "sub ") << c.code;
  }
  // Equal values could be chance, so the address proves that a code past the table is answered by
  // entry 0.
  EXPECT_EQ(&ceqn_table::superscript_weight(300), &ceqn_table::superscript_weight(0));
}

TEST(DefaultTables, RootRatiosAndStretchyFonts) {
  const float ratios[] = {0.05f, 0.6f, 0.15f, 0.23f, 0.085f};
  for (std::int32_t i = 0; i < ceqn_table::root_ratio_count; ++i) {
    EXPECT_FLOAT_EQ(ceqn_table::root_ratio(i), ratios[i]) << i;
  }
  // The codes sit on both sides of each change between the two fonts: 8 gives 12 and 9 gives 9,
  // then 10 gives 9 and 11 gives 12. A boundary that moves by one makes a row fail.
  const std::pair<std::int32_t, std::int32_t> fonts[] = {
      {0, 9},   {1, 12},  {8, 12},  {9, 9},   {10, 9},  {11, 12}, {20, 12}, {21, 9},
      {32, 9},  {33, 12}, {34, 12}, {35, 9},  {38, 9},  {39, 12}, {44, 12}, {45, 9},
      {62, 9},  {63, 12}, {68, 12},
  };
  for (const auto& [code, font] : fonts) {
    EXPECT_EQ(ceqn_table::stretchy_font(code), font) << "stretchy code " << code;
  }
}

}  // namespace
