#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "convert/export/cml_qjf.h"
#include "convert/tree/cml_error.h"
#include "convert/cml_test_context.h"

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
    std::size_t position = 0;
    EXPECT_EQ(CMlQjfReader::GroupView(c.text, position, c.kind), c.group) << c.text;
    EXPECT_EQ(position, c.end) << c.text;
  }
}

TEST(QjfScanning, TokensAndFields) {
  EXPECT_EQ(CMlQjfReader::Tokenize("\\C(a)&\\T(15){\\B{x}}x#|\\MS"),
            (views{"\\C(a)", "&", "\\T(15){\\B{x}}", "#", "|", "\\MS"}));
  EXPECT_EQ(CMlQjfReader::Tokenize("\\C[1] (x) {y}"), (views{"\\C[1] (x) {y}"}));
  EXPECT_TRUE(CMlQjfReader::Tokenize("").empty());

  EXPECT_EQ(CMlQjfReader::SplitParameters("a,,b"), (views{"a", "", "b"}));
  EXPECT_EQ(CMlQjfReader::SplitParameters("a\\,b,c,"), (views{"a\\,b", "c"}));
  EXPECT_TRUE(CMlQjfReader::SplitParameters("").empty());
  EXPECT_EQ(CMlQjfReader::ToInt(" 42px"), 42);
  EXPECT_EQ(CMlQjfReader::ToInt("99999999999999999999"), 2147483647);
  EXPECT_EQ(CMlQjfReader::ToDouble("1e999"), 0.0);
}

TEST(QjfScanning, CommandInfoSplitsTheThreeGroups) {
  const MathMLExportParams params = linked(MathMLExportParams());
  const CMlQjf reader(&params, {}, {}, {});
  CMlCommandInfo info;
  ASSERT_TRUE(reader.GetCommandInfo("\\T[,,1](47,2,2,0,0){\\R(1,0){}}", info));
  EXPECT_EQ(info.name, "\\T");
  EXPECT_EQ(info.style, ",,1");
  EXPECT_EQ(info.parameters, "47,2,2,0,0");
  EXPECT_EQ(info.body, "\\R(1,0){}");
  ASSERT_TRUE(reader.GetCommandInfo("&", info));
  EXPECT_EQ(info.name, "&");
  EXPECT_FALSE(reader.GetCommandInfo("x", info));
  EXPECT_EQ(reader.Context().error.GetMethodName(), "CMlQjf::GetCommandInfo");
}

}  // namespace
