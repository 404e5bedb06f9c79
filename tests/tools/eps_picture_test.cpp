// EPS pictures of the fixture sheets: each renders in Ghostscript like the screen, and carries its
// document.

#include "eqtool_test_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/picture_ink.h"

namespace {

using namespace picture_ink;

// Root of the fixture documents; the names in sheets are paths relative to it.
const std::filesystem::path data = VELMORANT_TEST_DATA;

// Both pictures at 2 pixels a point: the screen at 200 percent, Ghostscript at 144 dpi.
constexpr int zoom = 200;
// A point is 1/72 inch, so 144 / 72 gives 2 pixels a point. Changing this or zoom alone would give
// the two images different sizes.
constexpr int dpi = 144;

class EpsPicture : public eqtool_fixture {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so without Ghostscript neither the steps below nor the test
    // body run.
    if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    eqtool_fixture::SetUp();
    write_ghostscript_fontmap(folder / "Fontmap");
  }
};

TEST_F(EpsPicture, EverySheetRendersInGhostscriptAsOnTheScreen) {
  for (const char* const sheet : sheets) {
    SCOPED_TRACE(sheet);
    const std::string source = (data / sheet).string();
    const std::filesystem::path eps = folder / "sheet.eps";
    const std::filesystem::path printed = folder / "printed.png";
    const std::filesystem::path screen = folder / "screen.png";
    // Each sheet reuses the same file names, so a failed step has to stop the test; otherwise the
    // comparison could read the images of the sheet before.
    ASSERT_EQ(run({"export", "--to", "eps", source, eps.string()}), 0) << err.str();
    EXPECT_EQ(err.str(), "") << "every face of the sheet has a PostScript name in the catalogue";
    // -dEPSCrop cuts the page to the picture's bounding box, and both output streams go to gs.log
    // for the checks below.
    const std::string gs = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -dEPSCrop -r" + std::to_string(dpi) +
                           " -sFONTMAP=" + (folder / "Fontmap").string() + " -sOutputFile=" + printed.string() +
                           " " + eps.string() + " > " + (folder / "gs.log").string() + " 2>&1";
    ASSERT_EQ(std::system(gs.c_str()), 0) << read_bytes(folder / "gs.log");
    // Ghostscript can substitute a font and still exit with 0, so the log must be empty too; -q
    // keeps its banner out.
    EXPECT_EQ(read_bytes(folder / "gs.log"), "") << "Ghostscript reports no error and substitutes no font";
    ASSERT_EQ(run({"render", source, screen.string(), "--zoom", std::to_string(zoom)}), 0) << err.str();
    expect_same_ink(printed, "picture", screen, "screen");
  }
}

TEST_F(EpsPicture, ThePictureCarriesTheDocumentByteForByte) {
  for (const char* const sheet : sheets) {
    SCOPED_TRACE(sheet);
    const std::string source = (data / sheet).string();
    const std::filesystem::path eps = folder / "sheet.eps";
    // Both writing commands take --fixed-date, so a date stamp cannot make the two texts differ.
    // The text is copied from out before the later runs replace it.
    ASSERT_EQ(run({"roundtrip", source, "--fixed-date"}), 0) << err.str();
    const std::string document = out.str();
    ASSERT_EQ(run({"export", "--to", "eps", source, eps.string(), "--fixed-date"}), 0) << err.str();
    ASSERT_EQ(run({"export", "--read", eps.string()}), 0) << err.str();
    EXPECT_EQ(out.str(), document);
  }
}

TEST_F(EpsPicture, APictureWithoutDataOrAnUnknownFormatFails) {
  const std::string source = (data / "tools/x_plus_one.qjf").string();
  const std::filesystem::path plain = folder / "plain.eps";
  // A bare EPS header with no equation in it, so reading must fail with status 1.
  std::ofstream(plain, std::ios::binary) << "%!PS-Adobe-3.0 EPSF-3.0\r%%EndComments\r";
  EXPECT_EQ(run({"export", "--read", plain.string()}), 1);
  EXPECT_NE(err.str().find("carries no equation"), std::string::npos) << err.str();
  EXPECT_EQ(run({"export", "--to", "xyz", source, (folder / "out").string()}), 1);
  EXPECT_NE(err.str().find("unknown picture format xyz"), std::string::npos) << err.str();
  // With neither --to nor --read the command line itself is wrong, which gives 2 instead of 1.
  EXPECT_EQ(run({"export", source, (folder / "out").string()}), 2);
}

}  // namespace
