/*
 * Runs the batch command on a few input files and checks its exit status, its printed log and the
 * files it leaves in the output folder. The status is 0 when every input converts, 1 when an input
 * or the log file fails, and 2 when the arguments are wrong. Each test works in the fixture's
 * folder and reads out or err before the next run replaces them.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "eqtool_test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path inputs = fs::path(VELMORANT_TEST_DATA) / "app" / "batch" / "inputs";

using EqtoolBatch = eqtool_fixture;

TEST_F(EqtoolBatch, ConvertsPrintsTheLogAndFailsWhenAnInputFailed) {
  const fs::path outputs = folder / "out";
  const fs::path log = folder / "run.log";
  EXPECT_EQ(run({"batch", "--target", "asciimath", "--out", outputs.string(), "--log", log.string(), "--fixed-date",
                 (inputs / "euler.amath").string(), (inputs / "root.mml").string()}),
            0)
      << err.str();
  EXPECT_TRUE(fs::exists(outputs / "euler.txt"));
  EXPECT_TRUE(fs::exists(outputs / "root.txt"));
  const std::string printed = out.str();
  // --fixed-date sets the clock to second 0 of 1970, a Thursday, which makes this line
  // predictable.
  EXPECT_TRUE(printed.starts_with("Conversion Start. Thu Jan  1 00:00:00 1970\n")) << printed;
  EXPECT_NE(printed.find("\n2 of 2 files converted\n"), std::string::npos);
  // The file keeps the log's CR LF lines; the terminal gets plain line feeds.
  std::string file = read_bytes(log);
  file.erase(std::remove(file.begin(), file.end(), '\r'), file.end());
  EXPECT_EQ(file, printed);

  // The damaged input comes first, so the converted second file shows that a failure does not end
  // the batch, though the status still becomes 1.
  EXPECT_EQ(run({"batch", "--target", "png", "--out", outputs.string(), (inputs / "damaged.png").string(),
                 (inputs / "own.qjf").string()}),
            1);
  EXPECT_NE(out.str().find("  Error:Does not support this file format\n"), std::string::npos);
  EXPECT_NE(out.str().find("\n1 of 2 files converted\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(outputs / "own.png"));
}

TEST_F(EqtoolBatch, TheNameTemplateAndAStyleSetFile) {
  const fs::path outputs = folder / "out";
  const fs::path sets = folder / "sets";
  fs::create_directories(sets);
  std::string own = read_bytes(inputs / "own.qjf");
  // The searched text is 11 characters long and only its 12 becomes 18. If it were absent, find
  // would give npos and replace would throw, failing the test.
  own.replace(own.find("\\sz(0,2,12)"), 11, "\\sz(0,2,18)");
  std::ofstream(sets / "Big.qjs", std::ios::binary) << own;
  // {#2} is the input's position in two digits, so euler.amath becomes eq-01.qjf and sum.tex
  // eq-02.qjf.
  EXPECT_EQ(run({"batch", "--target", "qjf", "--out", outputs.string(), "--name", "eq-{#2}", "--style-set",
                 (sets / "Big.qjs").string(), (inputs / "euler.amath").string(), (inputs / "sum.tex").string()}),
            0)
      << err.str();
  // The 18 can only come from the style set, which shows that it reached the output.
  EXPECT_NE(read_bytes(outputs / "eq-01.qjf").find("\\sz(0,2,18)"), std::string::npos);
  EXPECT_TRUE(fs::exists(outputs / "eq-02.qjf"));
}

TEST_F(EqtoolBatch, UsageErrors) {
  struct row {
    std::vector<std::string> args;
    const char* error;
  };
  const row rows[] = {
      {{"batch", "a.qjf"}, "batch needs --target"},
      {{"batch", "--target", "doc", "a.qjf"}, "batch needs --target"},
      {{"batch", "--target", "png"}, "batch takes one input file or more"},
      {{"batch", "--target", "png", "--log"}, "--log needs a file"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(run(r.args), 2) << r.error;
    EXPECT_NE(err.str().find(r.error), std::string::npos) << err.str();
  }
  // A plain file stands where the log's folder should be, so the log cannot be opened. The
  // arguments are well formed, hence status 1 and not 2.
  const fs::path blocked = folder / "file";
  std::ofstream(blocked) << "x";
  EXPECT_EQ(run({"batch", "--target", "png", "--log", (blocked / "run.log").string(), (inputs / "own.qjf").string()}),
            1);
  EXPECT_NE(err.str().find("cannot open the log"), std::string::npos);
}

}  // namespace
