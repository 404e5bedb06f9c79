// SVG pictures of the fixture sheets: each is well-formed XML, renders in librsvg and Chromium
// like the screen on a machine without the program's fonts, and carries its document.

#include "eqtool_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/picture_ink.h"

namespace {

using namespace picture_ink;

const std::filesystem::path data = VELMORANT_TEST_DATA;

// Both drawn at 4.6 pixels a point of the equation, where the thinnest stroke of the sheets (the
// 0.21875 pt ring of a contour integral) covers a pixel, so that no antialiased stroke fades
// below the ink level: the screen at 460 percent, the picture (written at the export scale of
// 200 percent) at 165.6 dpi, in Chromium at a device scale of 3/8 of that.
constexpr double scale = 4.6;
constexpr int zoom = 460;
constexpr const char* dpi = "165.6";
constexpr const char* device_scale = "1.725";

class SvgPicture : public eqtool_fixture {
 protected:
  std::filesystem::path log() const { return folder / "tool.log"; }
  std::filesystem::path drawn() const { return folder / "drawn.png"; }

  // The sheet's picture, with the options the program starts with.
  std::filesystem::path export_sheet(const char* sheet) {
    const std::filesystem::path svg = folder / "sheet.svg";
    EXPECT_EQ(run({"export", "--to", "svg", (data / sheet).string(), svg.string()}), 0) << err.str();
    return svg;
  }

  // The ink of the drawn picture against the screen's at the same scale.
  void expect_as_on_the_screen(const char* sheet) {
    const std::filesystem::path screen = folder / "screen.png";
    ASSERT_EQ(run({"render", (data / sheet).string(), screen.string(), "--zoom", std::to_string(zoom)}), 0)
        << err.str();
    expect_same_ink(drawn(), "picture", screen, "screen", scale);
  }

  // A fontconfig setup that knows the system's fonts but not the program's.
  std::string without_our_fonts() {
    const std::filesystem::path config = folder / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>/usr/share/fonts</dir>\n"
                             "<cachedir>" << (folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
    return "FONTCONFIG_FILE=" + config.string() + ' ';
  }
};

TEST_F(SvgPicture, EverySheetIsWellFormedAndRendersInLibrsvgAsOnTheScreen) {
  if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0 ||
      std::system("xmllint --version > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "rsvg-convert (librsvg2-bin) or xmllint (libxml2-utils) is not installed";
  }
  for (const char* const sheet : sheets) {
    SCOPED_TRACE(sheet);
    const std::filesystem::path svg = export_sheet(sheet);
    const std::string lint = "xmllint --noout --nonet " + svg.string() + " > " + log().string() + " 2>&1";
    EXPECT_EQ(std::system(lint.c_str()), 0) << read_bytes(log());
    const std::string rsvg = without_our_fonts() + "rsvg-convert --dpi-x " + dpi + " --dpi-y " + dpi +
                             " -b white -o " + drawn().string() + ' ' + svg.string() + " > " + log().string() +
                             " 2>&1";
    ASSERT_EQ(std::system(rsvg.c_str()), 0) << read_bytes(log());
    expect_as_on_the_screen(sheet);
  }
}

// Chromium ignores SVG fonts: without the program's fonts only the embedded outlines draw the
// glyphs right.
TEST_F(SvgPicture, EverySheetRendersInChromiumAsOnTheScreen) {
  if (std::system("chromium --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "chromium is not installed";
  for (const char* const sheet : sheets) {
    SCOPED_TRACE(sheet);
    const std::filesystem::path svg = export_sheet(sheet);
    // The picture is twice the equation's size, in points of 4/3 CSS pixels.
    const std::string document = read_bytes(svg);
    const std::size_t width = document.find(" width=\"");
    const std::size_t height = document.find(" height=\"");
    ASSERT_NE(width, std::string::npos);
    ASSERT_NE(height, std::string::npos);
    const int css_width = static_cast<int>(std::stod(document.substr(width + 8)) * 4 / 3) + 16;
    const int css_height = static_cast<int>(std::stod(document.substr(height + 9)) * 4 / 3) + 16;
    const std::filesystem::path profile = folder / "profile";
    const std::string chromium =
        without_our_fonts() + "timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic "
        "--no-first-run --disable-background-networking --disable-component-update --disable-sync "
        "--hide-scrollbars --force-device-scale-factor=" + device_scale + " --user-data-dir=" + profile.string() +
        " --window-size=" + std::to_string(css_width) + ',' + std::to_string(css_height) +
        " --screenshot=" + drawn().string() + " file://" + svg.string() + " > " + log().string() + " 2>&1";
    ASSERT_EQ(std::system(chromium.c_str()), 0) << read_bytes(log());
    expect_as_on_the_screen(sheet);
  }
}

TEST_F(SvgPicture, ThePictureCarriesTheDocumentByteForByte) {
  for (const char* const sheet : sheets) {
    SCOPED_TRACE(sheet);
    const std::string source = (data / sheet).string();
    const std::filesystem::path svg = folder / "sheet.svg";
    ASSERT_EQ(run({"roundtrip", source, "--fixed-date"}), 0) << err.str();
    const std::string document = out.str();
    ASSERT_EQ(run({"export", "--to", "svg", source, svg.string(), "--fixed-date"}), 0) << err.str();
    ASSERT_EQ(run({"export", "--read", svg.string()}), 0) << err.str();
    EXPECT_EQ(out.str(), document);
  }
}

TEST_F(SvgPicture, ADocumentWithoutTheDataCommentCarriesNoEquation) {
  const std::filesystem::path plain = folder / "plain.svg";
  const std::string pictures[] = {
      "<svg xmlns=\"http://www.w3.org/2000/svg\"/>",
      "<svg xmlns=\"http://www.w3.org/2000/svg\"><!--QJFDATAQJF.0000",
      "<svg xmlns=\"http://www.w3.org/2000/svg\"><!--QJFDATA--></svg>",
  };
  for (const std::string& picture : pictures) {
    SCOPED_TRACE(picture);
    std::ofstream(plain, std::ios::binary | std::ios::trunc) << picture;
    EXPECT_EQ(run({"export", "--read", plain.string()}), 1);
    EXPECT_NE(err.str().find("carries no equation"), std::string::npos) << err.str();
  }
}

}  // namespace
