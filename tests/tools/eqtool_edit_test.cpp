/*
 * Passes small editing scripts to run_eqtool through string streams and checks the status, the
 * written equation and the error text.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eqtool_run.h"

namespace {

struct edit_run {
  int code = 0;
  std::string out;
  std::string err;
};

edit_run edit(const std::string& script, std::vector<std::string> args = {"edit", "--fixed-date"}) {
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  edit_run run;
  run.code = run_eqtool(args, in, out, err, VELMORANT_FONT_DIR);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(EqtoolEdit, WritesTheEditedNewEquation) {
  // Typing gives ab+c; BackSpace removes c, Left steps before the plus, and the second BackSpace
  // removes b, leaving a+.
  const edit_run run = edit("type ab+c\nkey BackSpace\nkey Left\nkey BackSpace\n");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find(R"(\B{\C(a)\S(378)})"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(EqtoolEdit, ABadLineFailsNamingIt) {
  // Script lines count from 1. The first line is valid, yet nothing is written once the second
  // fails.
  const edit_run run = edit("type a\nkey Escape\n");
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("script line 2"), std::string::npos) << run.err;
}

TEST(EqtoolEdit, AMissingFileFails) {
  const edit_run run = edit("", {"edit", "/nonexistent/file.qjf"});
  EXPECT_EQ(run.code, 1);
  EXPECT_FALSE(run.err.empty());
}

}  // namespace
