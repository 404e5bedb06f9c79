// The hashed name index and the LaTeX lookups built on it: each finds the row a scan of the table in order
// finds, repeated names and version gates included.

#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "convert/tree/cml_dictionary_lookups.h"
#include "convert/tree/cml_name_index.h"
#include "convert/tree/cml_symbol_dictionary.h"
#include "convert/tree/cml_symbol_lookups.h"

namespace {

struct named_row {
  std::string_view name;
  std::string_view other;
};

// Names repeated within a row and across columns, a "no value" mark, an empty name, and names with more
// after their word in both orders against the word alone.
constexpr named_row fixture[] = {
    {"\\alpha", "?"},        // 0
    {"\\beta", "\\alpha"},   // 1
    {"\\alpha", "\\alpha"},  // 2
    {"?", "\\gamma"},        // 3
    {"", "?"},               // 4
    {"\\not=", "?"},         // 5
    {"\\not", "?"},          // 6
    {"\\{", "?"},            // 7
    {"\\le", "?"},           // 8
    {"\\le=", "?"},          // 9
};

const name_index& fixture_index() {
  static const name_index index(std::span<const named_row>(fixture), {&named_row::name, &named_row::other}, "?");
  return index;
}

TEST(NameIndex, GivesEveryRowOfANameInTableOrder) {
  struct named_case {
    std::string_view name;
    std::vector<std::size_t> rows;
  };
  const named_case cases[] = {
      {"\\alpha", {0, 1, 2}},  // row 2 names it twice and counts once
      {"\\gamma", {3}},
      {"", {4}},
      {"?", {}},               // the mark for no value is no name
      {"\\delta", {}},
      {"\\alph", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const auto rows = fixture_index().named(c.name);
    EXPECT_EQ(std::vector<std::size_t>(rows.begin(), rows.end()), c.rows);
  }
}

TEST(NameIndex, FindsTheFirstNameInTableOrderThatEndsTheWordAtTheText) {
  struct word_case {
    std::string_view text;
    std::size_t row;
    std::size_t length;
  };
  constexpr std::size_t none = name_index::npos;
  const word_case cases[] = {
      {"\\alpha+1", 0, 6},
      {"\\alpha", 0, 6},
      {"\\alphax", none, 0},  // a letter after the name refuses it
      {"\\alph", none, 0},
      {"\\not=1", 5, 5},      // "\not" fits too, but comes later
      {"\\not=x", 6, 4},      // a name ending in a sign is refused before a letter too
      {"\\not x", 6, 4},
      {"\\not=", 5, 5},
      {"\\notx", none, 0},
      {"\\le=1", 8, 3},       // "\le=" fits too, but comes later
      {"\\{1", 7, 2},
      {"", none, 0},          // the empty name never stands at a place
      {"?", none, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const auto [row, length] = fixture_index().first_word_at(c.text);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(length, c.length);
  }
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Every LaTeX name of the symbol dictionary, alone and before a blank, a letter, a sign and a brace, finds
// the row a scan in table order finds.
TEST(NameIndex, SymbolCommandsMatchAScanOfTheDictionary) {
  const std::span<const cml_symbol_row> rows = symbol_dictionary();
  for (const cml_symbol_row& named : rows) {
    if (named.latex == "?") continue;
    int first = -1;
    for (const cml_symbol_row& row : rows) {
      if (row.latex == named.latex) {
        first = row.id;
        break;
      }
    }
    ASSERT_EQ(find_symbol_id_by_latex(named.latex), first) << named.latex;
    for (const std::string_view after : {"", " ", "x", "+", "{"}) {
      const std::string text = std::string(named.latex) + std::string(after);
      std::string_view expected;
      for (const cml_symbol_row& row : rows) {
        if (row.latex.empty() || row.latex == "?" || !std::string_view(text).starts_with(row.latex)) continue;
        if (text.size() > row.latex.size() && is_letter(text[row.latex.size()])) continue;
        expected = row.latex;
        break;
      }
      std::size_t position = 0;
      EXPECT_EQ(match_latex_command(text, position), expected) << text;
      EXPECT_EQ(position, expected.size()) << text;
    }
  }
}

// The integral and big-operator names on both platforms at versions around every gate of their tables.
TEST(NameIndex, OperatorNamesMatchAScanOfTheirTablesUnderEveryGate) {
  const auto gated_versions = [](const auto& table) {
    std::vector<int> versions = {0, 10000};
    for (const auto& row : table) {
      for (const int gate : {row.min_windows, row.min_mac}) {
        versions.push_back(gate - 1);
        versions.push_back(gate);
      }
    }
    return versions;
  };
  const auto integrals = integral_signs();
  for (const auto& named : integrals) {
    for (const std::string_view name : {named.latex, named.latex2}) {
      for (const int platform : {0, 1, 2}) {
        for (const int version : gated_versions(integrals)) {
          const cml_integral_row* expected = nullptr;
          for (const auto& row : integrals) {
            if (name != "?" && (row.latex == name || row.latex2 == name) &&
                version_gate_admits(row.min_windows, row.min_mac, platform, version)) {
              expected = &row;
              break;
            }
          }
          cml_integral_row found{};
          ASSERT_EQ(find_integral_by_latex(name, platform, version, found), expected != nullptr) << name;
          if (expected == nullptr) continue;
          EXPECT_EQ(std::tie(found.family, found.count, found.code_point, found.min_windows, found.min_mac),
                    std::tie(expected->family, expected->count, expected->code_point, expected->min_windows,
                             expected->min_mac))
              << name;
        }
      }
    }
  }
  const auto operators = big_operators();
  for (const auto& named : operators) {
    for (const int platform : {0, 1, 2}) {
      for (const int version : gated_versions(operators)) {
        const cml_big_operator_row* expected = nullptr;
        for (const auto& row : operators) {
          if (named.latex != "?" && row.latex == named.latex &&
              version_gate_admits(row.min_windows, row.min_mac, platform, version)) {
            expected = &row;
            break;
          }
        }
        cml_big_operator_row found{};
        ASSERT_EQ(find_big_operator_by_latex(named.latex, platform, version, found), expected != nullptr)
            << named.latex;
        if (expected == nullptr) continue;
        EXPECT_EQ(std::tie(found.id, found.code_point, found.min_windows, found.min_mac),
                  std::tie(expected->id, expected->code_point, expected->min_windows, expected->min_mac))
            << named.latex;
      }
    }
  }
}

}  // namespace
