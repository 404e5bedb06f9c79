/*
 * Checks two ways of recognising a function name: match_function_name_in_text takes the longest
 * name at the start of a text in one call, and function_name_prefix is fed one letter at a time.
 * Both answer an index into ceqn_table, so the literal indexes in the cases (0 for Im, 28 for lim,
 * 48 for varprojlim) tie these tests to the order of that table. The helpers matched_name and walk
 * turn each result into an optional, so one list of cases can hold hits and misses.
 */
#include "model/settings/function_name.h"

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "model/settings/ceqn_table.h"

namespace {

// Goes from the matched index back to the table's name and checks the match length against it, so
// each case run through here tests the length as well. The answered view points at the table's
// string, not into the text.
std::optional<std::string_view> matched_name(std::string_view text) {
  const auto match = match_function_name_in_text(text);
  if (!match) {
    return std::nullopt;
  }
  const std::string_view name = ceqn_table::function_entry(match->entry).name;
  EXPECT_EQ(static_cast<std::size_t>(match->length), name.size());
  return name;
}

// The entry whose name is the text (-1 for a prefix of names only), through a walk letter by
// letter; none when no name begins with the text.
std::optional<std::int32_t> walk(std::string_view text) {
  function_name_prefix prefix;
  for (const char letter : text) {
    if (!prefix.add(letter)) return std::nullopt;
  }
  return prefix.entry();
}

TEST(FunctionNames, MatchesTheLongestNameAtTheStart) {
  // "sinhx" must give sinh although sin matches too, and "cosx" gives cos although cosec shares
  // its first letters. The byte \xE9 is negative where char is signed, so it also tests the lookup
  // by first letter.
  const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
      {"sinx", "sin"},
      {"sinh", "sinh"},
      {"sinhx", "sinh"},
      {"limsup", "limsup"},
      {"liminfx", "liminf"},
      {"lim", "lim"},
      {"li", std::nullopt},
      {"varprojlim", "varprojlim"},
      {"cosec", "cosec"},
      {"cosx", "cos"},
      {"xsin", std::nullopt},
      {"", std::nullopt},
      {"s", std::nullopt},
      {"\xE9sin", std::nullopt},
      {"Sin", std::nullopt},
  };
  for (const auto& [text, name] : cases) {
    EXPECT_EQ(matched_name(text), name) << "text \"" << text << "\"";
  }
}

TEST(FunctionNames, CapitalNamesAreRefusedBeforeALowerCaseLetter) {
  // The refusal depends on the letter after the name: "Image" is no match, while "ImA", "Im2" and
  // a bare "Im" are. Names in small letters have no such rule, as "sinx" gives sin.
  const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
      {"Image", std::nullopt},
      {"Im", "Im"},
      {"ImA", "Im"},
      {"Im2", "Im"},
      {"Real", std::nullopt},
      {"ReZ", "Re"},
      {"Pr", "Pr"},
  };
  for (const auto& [text, name] : cases) {
    EXPECT_EQ(matched_name(text), name) << "text \"" << text << "\"";
  }
}

TEST(FunctionNames, PrefixesOfSomeName) {
  const std::pair<std::string_view, bool> cases[] = {
      {"", true},     {"s", true},          {"si", true},     {"sinh", true}, {"sinhx", false},
      {"x", false},   {"aa", false},        {"arcc", true},   {"I", true},    {"Ima", false},
      {"Pro", false}, {"varprojlim", true}, {"\xE9", false},
  };
  for (const auto& [text, prefix] : cases) {
    EXPECT_EQ(walk(text).has_value(), prefix) << "text \"" << text << "\"";
  }
}

// A name is found among the names it begins ("lim" before "liminf") and past names that end
// before it ("sin" before "sinh"); a letter no name goes on with ends the walk.
TEST(FunctionNames, PrefixWalkAnswersTheEntryOfAWholeName) {
  // The length 3 is given explicitly so that the zero byte is fed as a letter; it must not pass
  // for the end of a stored name.
  const std::pair<std::string_view, std::optional<std::int32_t>> cases[] = {
      {"lim", 28},  {"limi", -1}, {"liminf", 29}, {"limsup", 30}, {"sin", 40}, {"sinh", 41},
      {"Im", 0},    {"I", -1},    {"varprojlim", 48}, {"varprojlimx", std::nullopt},
      {"cosec", 9}, {"cose", -1}, {std::string_view("si\0", 3), std::nullopt},
  };
  for (const auto& [text, entry] : cases) {
    EXPECT_EQ(walk(text), entry) << "text \"" << text << "\"";
  }
}

// Letters after one that no name goes on with find nothing, whatever the letter was.
TEST(FunctionNames, PrefixWalkStaysEndedAfterALetterNoNameTakes) {
  for (const char first : {'\0', 'x', 'S', '\xE9'}) {
    function_name_prefix prefix;
    EXPECT_FALSE(prefix.add(first)) << static_cast<int>(first);
    // "sin" is a name by itself, so accepting any of its letters here would mean the walk had
    // started over.
    for (const char letter : std::string_view("sin")) EXPECT_FALSE(prefix.add(letter)) << static_cast<int>(first);
    EXPECT_EQ(prefix.entry(), -1) << static_cast<int>(first);
  }
}

TEST(FunctionNames, MatchAnswersTheTableIndexAndLength) {
  const auto sinh = match_function_name_in_text("sinhx");
  ASSERT_TRUE(sinh);
  EXPECT_EQ(sinh->entry, 41);
  EXPECT_EQ(sinh->length, 4);
}

TEST(FunctionNames, TableAndFirstLetterIndex) {
  EXPECT_STREQ(ceqn_table::function_entry(0).name, "Im");
  EXPECT_STREQ(ceqn_table::function_entry(48).name, "varprojlim");
  EXPECT_EQ(ceqn_table::function_entry(28).flag, 0) << "lim takes limits";
  EXPECT_EQ(ceqn_table::function_entry(40).flag, 1) << "sin";
  // An index past either end falls back to entry 0; comparing addresses shows it is the same entry
  // and not an equal one.
  EXPECT_EQ(&ceqn_table::function_entry(49), &ceqn_table::function_entry(0));
  EXPECT_EQ(&ceqn_table::function_entry(-1), &ceqn_table::function_entry(0));
  EXPECT_EQ(max_function_length, 10);

  // A letter that begins no name answers 0, just as 'I' does, so the index alone does not tell
  // whether a name exists.
  const std::pair<std::int32_t, std::int32_t> first[] = {
      {'I', 0}, {'P', 1}, {'R', 2}, {'a', 3}, {'b', 7}, {'c', 8}, {'d', 15}, {'e', 18},
      {'g', 19}, {'h', 21}, {'i', 22}, {'k', 26}, {'l', 27}, {'m', 33}, {'p', 36},
      {'r', 38}, {'s', 39}, {'t', 43}, {'v', 45}, {'x', 0}, {'A', 0}, {256, 0}, {-1, 0},
  };
  for (const auto& [letter, index] : first) {
    EXPECT_EQ(ceqn_table::first_function_of_letter(letter), index) << "letter " << letter;
  }
}

}  // namespace
