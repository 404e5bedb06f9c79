#include "eqtool_run.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/temporary_folder.h"

namespace {

const std::filesystem::path data = std::filesystem::path(VELMORANT_TEST_DATA) / "tools";

std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Eqtool : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    folder = scratch.path();
  }

  int run(const std::vector<std::string>& args) {
    out.str({});
    err.str({});
    return run_eqtool(args, out, err, VELMORANT_FONT_DIR);
  }
  std::filesystem::path write_file(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = folder / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  temporary_folder scratch;
  std::filesystem::path folder;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(Eqtool, BadArgumentsAndBadInputFailWithAMessage) {
  const std::string sample = (data / "x_plus_one.qjf").string();
  const std::string garbage = write_file("garbage.qjf", std::string("\x00\xff\\CONTENT{\\B{", 12)).string();
  const std::string empty = write_file("empty.qjf", "").string();
  const std::string truncated = write_file("truncated.qjf", read_bytes(sample).substr(0, 400)).string();
  struct bad_case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<bad_case> cases = {
      {{}, "no command given"},
      {{"frobnicate", sample}, "unknown command frobnicate"},
      {{"convert", sample}, "convert needs --to and a format word"},
      {{"convert", "--to", "klingon", sample}, "unknown conversion target klingon"},
      {{"import", "--from", "klingon", sample}, "unknown import format klingon"},
      {{"import", "--from", "tex", sample}, "the text holds no math between dollar signs"},
      {{"roundtrip"}, "roundtrip takes one file"},
      {{"roundtrip", sample, sample}, "roundtrip takes one file"},
      {{"render", sample}, "render takes an input file and an output file"},
      {{"roundtrip", sample, "--verbose"}, "unknown option --verbose"},
      {{"roundtrip", sample, "--zoom", "200"}, "unknown option --zoom"},
      {{"roundtrip", sample, "--fake-metrics"}, "unknown option --fake-metrics"},
      {{"render", sample, "out.png", "--zoom"}, "--zoom needs"},
      {{"render", sample, "out.png", "--zoom", "0"}, "--zoom needs"},
      {{"render", sample, "out.png", "--zoom", "3201"}, "--zoom needs"},
      {{"render", sample, "out.png", "--zoom", "2x"}, "--zoom needs"},
      {{"roundtrip", (folder / "missing.qjf").string()}, "not a readable file"},
      {{"roundtrip", folder.string()}, "not a readable file"},
      {{"roundtrip", garbage}, "not a valid equation document"},
      {{"layout", empty, "--fake-metrics"}, "not a valid equation document"},
      {{"layout", truncated, "--fake-metrics"}, "not a valid equation document"},
      {{"render", sample, (folder / "no" / "such" / "dir.png").string()}, "cannot write"},
  };
  for (const bad_case& c : cases) {
    const std::string shown = c.args.empty() ? "(none)" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(run(c.args), 1) << shown;
    EXPECT_TRUE(err.str().starts_with("eqtool: ")) << shown << ": " << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << shown << ": " << err.str();
    EXPECT_EQ(out.str(), "") << shown;
  }
}

TEST_F(Eqtool, RoundtripWritesTheDocumentBackUnchanged) {
  const std::filesystem::path sample = data / "x_plus_one.qjf";
  ASSERT_EQ(run({"roundtrip", sample.string(), "--fixed-date"}), 0) << err.str();
  EXPECT_EQ(out.str(), read_bytes(sample));
  EXPECT_EQ(err.str(), "");

  // Without a fixed clock the document is dated now.
  ASSERT_EQ(run({"roundtrip", sample.string()}), 0) << err.str();
  EXPECT_EQ(out.str().find("\\DATE(1, 1, 1970,"), std::string::npos);
  EXPECT_NE(out.str().find("\\DATE("), std::string::npos);
}

TEST_F(Eqtool, LayoutListsEveryNodeByDepth) {
  ASSERT_EQ(run({"layout", (data / "x_plus_one.qjf").string(), "--fake-metrics"}), 0) << err.str();
  std::istringstream lines(out.str());
  std::vector<std::string> prefixes;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.find(" box("), std::string::npos) << line;
    EXPECT_NE(line.find(") baseline "), std::string::npos) << line;
    EXPECT_NE(line.find(" extent("), std::string::npos) << line;
    prefixes.push_back(line.substr(0, line.find(" box(")));
  }
  EXPECT_EQ(prefixes, (std::vector<std::string>{"box", "  char", "  char", "  char"}));
  // Fake metrics give the same numbers on every machine.
  const std::string first = out.str();
  ASSERT_EQ(run({"layout", (data / "x_plus_one.qjf").string(), "--fake-metrics"}), 0);
  EXPECT_EQ(out.str(), first);
}

TEST_F(Eqtool, RenderWritesAPicture) {
  const std::filesystem::path png = folder / "x.png";
  ASSERT_EQ(run({"render", (data / "x_plus_one.qjf").string(), png.string(), "--zoom", "200"}), 0) << err.str();
  const std::string bytes = read_bytes(png);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  const auto dimension = [&](std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
  };
  const unsigned width_at_200 = dimension(16);
  EXPECT_GT(width_at_200, 8u);

  ASSERT_EQ(run({"render", (data / "x_plus_one.qjf").string(), png.string(), "--zoom", "400"}), 0) << err.str();
  const std::string larger = read_bytes(png);
  ASSERT_GT(larger.size(), 24u);
  const unsigned width_at_400 = static_cast<unsigned>(static_cast<unsigned char>(larger[18])) << 8 |
                                static_cast<unsigned char>(larger[19]);
  EXPECT_NEAR(static_cast<double>(width_at_400 - 8), 2.0 * (width_at_200 - 8), 4.0);
}

}  // namespace

TEST_F(Eqtool, ConvertAndImportGoThroughTeX) {
  const std::filesystem::path sample = data / "x_plus_one.qjf";
  EXPECT_EQ(run({"convert", "--to", "tex", sample.string()}), 0) << err.str();
  const std::string tex = out.str();
  EXPECT_TRUE(tex.starts_with("$$")) << tex;
  EXPECT_TRUE(tex.ends_with("$$")) << tex;

  const std::filesystem::path tex_file = write_file("x_plus_one.tex", tex);
  EXPECT_EQ(run({"import", "--from", "tex", tex_file.string(), "--fixed-date"}), 0) << err.str();
  EXPECT_NE(out.str().find("\\C(x)\\S(378)\\C(1)"), std::string::npos) << out.str();
}
