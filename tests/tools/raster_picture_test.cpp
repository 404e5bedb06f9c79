/*
 * Exports sample equations through eqtool to raster pictures and metafiles and checks the files
 * from two sides. Outside programs must open them, and eqtool's own --read must give back the
 * document, or report that there is none for TIFF and icon files. The reference document is the
 * output of roundtrip, which has to be copied out of `out` before the next run. Further tests
 * measure how the width follows the zoom and pair failing command lines with their exit codes and
 * messages.
 */
#include "eqtool_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Must stay above `samples`, which is built from it: objects in one source file are initialised in
// the order of their definitions.
const std::filesystem::path test_data = VELMORANT_TEST_DATA;

// Returns the raw status of std::system, which is good for comparing with 0 but is not the
// command's plain exit code.
int run_quietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

using RasterPicture = eqtool_fixture;

// The first entry is also the lone input of the tests that need just one sample.
const std::filesystem::path samples[] = {
    test_data / "tools" / "x_plus_one.qjf",
    test_data / "qjf" / "sheets" / "fractions_divisions.qjf",
    test_data / "qjf" / "sheets" / "matrix_frames.qjf",
    test_data / "qjf" / "documents" / "elements.qjf",
};

TEST_F(RasterPicture, PicturesCarryTheDocumentByteForByteAndOpenInStandardDecoders) {
  // These are assertions and not skips, so a machine without the decoders fails the test.
  ASSERT_EQ(run_quietly("command -v identify"), 0) << "ImageMagick is needed (scripts/install-deps)";
  ASSERT_EQ(run_quietly("command -v pngcheck"), 0) << "pngcheck is needed (scripts/install-deps)";
  for (const std::filesystem::path& sample : samples) {
    // Both this run and the export take --fixed-date, so that the two documents can be compared
    // byte for byte.
    ASSERT_EQ(run({"roundtrip", sample.string(), "--fixed-date"}), 0) << err.str();
    const std::string document = out.str();
    for (const std::string format : {"png", "jpeg", "gif", "bmp"}) {
      SCOPED_TRACE(sample.filename().string() + " as " + format);
      const std::filesystem::path picture = folder / (sample.stem().string() + "." + format);
      ASSERT_EQ(run({"export", "--to", format, sample.string(), picture.string(), "--fixed-date"}), 0) << err.str();
      // With -regard-warnings, identify also exits non-zero on a mere warning. The single quotes
      // keep a path with spaces in one piece for the shell.
      EXPECT_EQ(run_quietly("identify -regard-warnings '" + picture.string() + "'"), 0);
      if (format == "png") {
        EXPECT_EQ(run_quietly("pngcheck -q '" + picture.string() + "'"), 0);
      }
      ASSERT_EQ(run({"export", "--read", picture.string()}), 0) << err.str();
      EXPECT_EQ(out.str(), document);
    }
  }
}

// Metafiles are drawn with records, carry the document byte for byte, and open in the system's
// metafile readers.
TEST_F(RasterPicture, MetafilesCarryTheDocumentByteForByteAndOpenInTheSystemsReaders) {
  const struct {
    const char* format;
    const char* reader;  // IN and OUT stand for the picture and the SVG it becomes
  } kinds[] = {{"wmf", "wmf2svg -o OUT IN"}, {"emf", "emf2svg-conv -i IN -o OUT"}};
  for (const std::filesystem::path& sample : samples) {
    ASSERT_EQ(run({"roundtrip", sample.string(), "--fixed-date"}), 0) << err.str();
    const std::string document = out.str();
    for (const auto& kind : kinds) {
      SCOPED_TRACE(sample.filename().string() + " as " + kind.format);
      const std::filesystem::path picture = folder / (sample.stem().string() + "." + kind.format);
      ASSERT_EQ(run({"export", "--to", kind.format, sample.string(), picture.string(), "--fixed-date"}), 0) << err.str();
      const std::filesystem::path svg = folder / (sample.stem().string() + "." + kind.format + ".svg");
      std::string command = kind.reader;
      // For x.emf the template becomes emf2svg-conv -i 'x.emf' -o 'x.emf.svg', with full paths.
      // The search is case-sensitive, so the markers have to stay in capitals.
      command.replace(command.find("OUT"), 3, "'" + svg.string() + "'");
      command.replace(command.find("IN"), 2, "'" + picture.string() + "'");
      EXPECT_EQ(run_quietly(command), 0) << command;
      std::ifstream drawn(svg);
      const std::string text((std::istreambuf_iterator<char>(drawn)), std::istreambuf_iterator<char>());
      // A path element shows that the records were drawn as outlines; an image element would mean
      // that a bitmap was embedded instead.
      EXPECT_NE(text.find("<path"), std::string::npos);
      EXPECT_EQ(text.find("<image"), std::string::npos);
      ASSERT_EQ(run({"export", "--read", picture.string()}), 0) << err.str();
      EXPECT_EQ(out.str(), document);
    }
  }
}

TEST_F(RasterPicture, TiffAndIconCarryNoDocument) {
  const std::string sample = samples[0].string();
  for (const std::string format : {"tiff", "ico"}) {
    SCOPED_TRACE(format);
    const std::filesystem::path picture = folder / ("x." + format);
    ASSERT_EQ(run({"export", "--to", format, sample, picture.string()}), 0) << err.str();
    EXPECT_EQ(run_quietly("identify -regard-warnings '" + picture.string() + "'"), 0);
    // Exit code 1 is the code of a failed operation, as opposed to 2 for a misused command line.
    EXPECT_EQ(run({"export", "--read", picture.string()}), 1);
    EXPECT_NE(err.str().find("carries no equation"), std::string::npos) << err.str();
  }
}

TEST_F(RasterPicture, ZoomScalesThePicture) {
  const std::string sample = samples[0].string();
  const auto width_at = [&](const std::string& zoom) {
    const std::filesystem::path picture = folder / ("x" + zoom + ".png");
    EXPECT_EQ(run({"export", "--to", "png", sample, picture.string(), "--zoom", zoom}), 0) << err.str();
    const std::string bytes = read_bytes(picture);
    // A PNG stores its width big-endian in bytes 16 to 19, after the signature and the IHDR
    // chunk's length and name. Only the low two bytes are read, enough for widths up to 65535:
    // bytes 1 and 44 give 1 * 256 + 44 = 300. The casts keep bytes above 127 from turning
    // negative, and at() throws if the file is too short.
    return static_cast<int>(static_cast<unsigned char>(bytes.at(18)) << 8 | static_cast<unsigned char>(bytes.at(19)));
  };
  const int at_100 = width_at("100");
  const int at_200 = width_at("200");
  const int at_400 = width_at("400");
  // A margin of 4 pixels on each side at every zoom; the ink scales, up to the rounding of glyph
  // metrics at small sizes.
  EXPECT_GT(at_200, at_100);
  // The 8 pixels of margin are taken off before doubling: a width of 108 at 200 percent holds 100
  // of ink, so 208 is expected at 400 percent, give or take 6.
  EXPECT_NEAR(at_400 - 8, 2 * (at_200 - 8), 6);
}

TEST_F(RasterPicture, BadExportsFailWithAMessage) {
  const std::string sample = samples[0].string();
  const std::string not_a_picture = (folder / "plain.txt").string();
  std::ofstream(not_a_picture) << "nothing here";
  struct bad_case {
    std::vector<std::string> args;
    std::string message;
    int code = 1;  // 2: a usage error
  };
  // Entries without a code expect 1. The folder "no" is never created, which makes the output path
  // unwritable whatever the user's rights.
  const std::vector<bad_case> cases = {
      {{"export", sample, "out.png"}, "export needs --to FORMAT", 2},
      {{"export", "--to", "webp", sample, (folder / "x.webp").string()}, "unknown picture format webp"},
      {{"export", "--to", "png", sample}, "export takes an input file and an output file", 2},
      {{"export", "--to", "png", sample, (folder / "no" / "x.png").string()}, "cannot write"},
      {{"export", "--read", not_a_picture}, "carries no equation"},
      {{"export", "--read", (folder / "missing.png").string()}, "cannot read"},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(run(c.args), c.code);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    // Messages belong to the error stream alone; standard output must stay empty, since --read
    // puts the document there.
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
