#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "convert/export/cml_qjf_reader.h"

namespace {

using views = std::vector<std::string_view>;

TEST(QjfScanning, GroupsHonourEscapesAndNesting) {
  struct group_case {
    const char* text;
    int kind;
    const char* group;
    std::size_t end;
  };
  const group_case cases[] = {
      {"  (a,b)x", 1, "a,b", 7},
      {"(a\\)b)", 1, "a\\)b", 6},       // one backslash: the bracket is text
      {"(a\\\\)b)", 1, "a\\\\", 5},     // two backslashes: the bracket ends the group
      {"{\\B{x}}", 2, "\\B{x}", 7},
      {"[,,1](2)", 3, ",,1", 5},
      {"(open", 1, "open", 5},          // the text ends first
      {"x(a)", 1, "", 0},               // no group here: the position stays
  };
  for (const group_case& c : cases) {
    // The call reads and moves the position, so each case starts again at 0. In "  (a,b)x" the
    // closing bracket is at 6 and the position ends just past it, at 7.
    std::size_t position = 0;
    EXPECT_EQ(CMlQjfReader::GroupView(c.text, position, c.kind), c.group) << c.text;
    EXPECT_EQ(position, c.end) << c.text;
  }
}

// The whole text of each token.
views token_texts(std::string_view text) {
  views texts;
  for (const CMlCommandInfo& token : CMlQjfReader::Tokenize(text)) texts.push_back(token.text);
  return texts;
}

TEST(QjfScanning, TokensAndFields) {
  // The bare x before # yields no token, and \B{x} stays inside the text of its \T.
  EXPECT_EQ(token_texts("\\C(a)&\\T(15){\\B{x}}x#|\\MS"), (views{"\\C(a)", "&", "\\T(15){\\B{x}}", "#", "|", "\\MS"}));
  EXPECT_EQ(token_texts("\\C[1] (x) {y}"), (views{"\\C[1] (x) {y}"}));
  EXPECT_TRUE(CMlQjfReader::Tokenize("").empty());

  EXPECT_EQ(CMlQjfReader::SplitParameters("a,,b").items, (views{"a", "", "b"}));
  // An escaped comma does not split, and a comma at the end adds no empty item, unlike the doubled
  // one above.
  EXPECT_EQ(CMlQjfReader::SplitParameters("a\\,b,c,").items, (views{"a\\,b", "c"}));
  EXPECT_TRUE(CMlQjfReader::SplitParameters("").empty());
  EXPECT_EQ(CMlQjfReader::ToInt(" 42px"), 42);
  // An integer too large is held at the 32-bit maximum, while a double out of range becomes 0.0.
  EXPECT_EQ(CMlQjfReader::ToInt("99999999999999999999"), 2147483647);
  EXPECT_EQ(CMlQjfReader::ToDouble("1e999"), 0.0);
}

TEST(QjfScanning, TokensSplitTheirThreeGroups) {
  struct parts_case {
    const char* text;
    const char* name;
    const char* style;
    const char* parameters;
    const char* body;
  };
  const parts_case cases[] = {
      {"\\T[,,1](47,2,2,0,0){\\R(1,0){}}", "\\T", ",,1", "47,2,2,0,0", "\\R(1,0){}"},
      {"\\C [1] (x) {y}", "\\C", "1", "x", "y"},     // blanks before a group
      {"\\B{\\C(\\})}", "\\B", "", "", "\\C(\\})"},  // an escaped brace is text
      {"\\C(open", "\\C", "", "open", ""},           // the text ends first
      {"&", "&", "", "", ""},
  };
  for (const parts_case& c : cases) {
    const CMlTokenList tokens = CMlQjfReader::Tokenize(c.text);
    // A fatal check, because tokens[0] below needs a token to exist.
    ASSERT_EQ(tokens.size(), 1u) << c.text;
    EXPECT_EQ(tokens[0].name, c.name) << c.text;
    EXPECT_EQ(tokens[0].style, c.style) << c.text;
    EXPECT_EQ(tokens[0].parameters, c.parameters) << c.text;
    EXPECT_EQ(tokens[0].body, c.body) << c.text;
  }
}

}  // namespace
