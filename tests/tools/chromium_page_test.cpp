// The XHTML page of every conversion fixture as headless Chromium draws it with its own MathML,
// compared with the screen's rendering of the same document. One Chromium start draws all the
// pages: their math elements stand one below the other on one page, each cut out again by the
// place it was given.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "eqtool_test_support.h"
#include "tools/picture_ink.h"

namespace {

using namespace picture_ink;

const std::filesystem::path fixture_folder = std::filesystem::path(VELMORANT_TEST_DATA) / "convert" / "export";

// The screen at 200 percent and Chromium at 1.5 device pixels a CSS pixel both draw 2 pixels a
// point (a CSS pixel is 3/4 point).
constexpr int zoom = 200;
constexpr double device_pixels_per_css_pixel = 1.5;
constexpr double css_pixels_per_point = 4.0 / 3.0;

// A number as a command line takes it whatever the locale (std::to_string writes "1,500000" under
// a decimal-comma locale, which the browser does not read).
std::string decimal_text(double value) {
  char text[32];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}
// Room around each equation on the shared page, in CSS pixels.
constexpr int gap = 24;

// Fixtures whose equations hold only empty slots: the page draws nothing for them.
const std::set<std::string> empty_fixtures = {"templates_equation_lines", "templates_explicit_level"};

// The math element of an XHTML page, and the page's style sheet.
std::string element_between(const std::string& page, const std::string& open, const std::string& close) {
  const std::size_t start = page.find(open);
  const std::size_t end = page.find(close, start == std::string::npos ? 0 : start);
  if (start == std::string::npos || end == std::string::npos) return {};
  return page.substr(start, end + close.size() - start);
}

struct page_fixture {
  std::string name;
  std::string math;
  std::filesystem::path screen;
  ink_image screen_ink;
  int top = 0;  // CSS pixels from the top of the shared page
};

// Pages that Chromium cannot draw as the screen does, each with the reason seen in its screenshot.
// Every other page is held to the picture tests' tolerance; a listed page that comes within it is
// taken off the list.
const std::map<std::string, std::string> drawn_otherwise = {
    {"elements", "the struck character, the slashed box and the vertical rules have no MathML form: the writer "
                 "leaves them out with a warning"},
    {"templates_accents", "a prime beside a tall base (a stack) stands on the line, the screen raises it to the "
                          "base's top"},
    {"templates_arrows", "an arrow under or over a label is set at its own width: MathML Core stretches it only "
                         "inside an operator of the dictionary"},
    {"templates_bigops", "limits of a big operator in inline math are set as scripts beside it (movablelimits)"},
    {"templates_braces", "the horizontal braces keep the font's width, the screen draws them as wide as their base"},
    {"templates_divisions", "the long division's bar and the bevelled forms: MathML Core has neither menclose nor "
                            "bevelled, the page's borders stand a little apart from the screen's"},
    {"templates_fences", "fences and middle bars grow by the font's size variants, the screen's by its own steps"},
    {"templates_fractions", "a bevelled fraction is drawn stacked: MathML Core has no bevelled"},
    {"templates_frames", "menclose is drawn by the page's borders, which MathML Core does not place as the screen"},
    {"templates_integrals", "the contour rings and the expanding integrals: MathML Core has neither"},
    {"templates_limits", "lim with limits in inline math sets them as scripts beside it (movablelimits)"},
    {"templates_matrix", "the partition lines of a matrix: MathML Core has no rowlines or columnlines"},
    {"templates_roots", "the long and right-to-left roots: MathML Core draws one form of radical"},
    {"templates_scripts", "the prescripts and script sizes follow the font's script scale, not the screen's"},
    {"templates_underover", "the braces and arrows under and over a base keep the font's width"},
};

struct ink_measure {
  bool within = false;
  std::string text;
};

// How far the browser's ink and the screen's are apart, and whether that is within the picture
// tests' tolerance.
ink_measure measured(const ink_image& browser, const ink_image& screen) {
  if (browser.width == 0) return {false, "no ink"};
  const match browser_in_screen = matched(browser, screen);
  const match screen_in_browser = matched(screen, browser);
  const bool within = std::abs(browser.width - screen.width) <= max_stretch * screen.width &&
                      std::abs(browser.height - screen.height) <= max_stretch * screen.height &&
                      browser_in_screen.share >= min_matched && screen_in_browser.share >= min_matched &&
                      browser_in_screen.worst_tile >= min_tile_matched &&
                      screen_in_browser.worst_tile >= min_tile_matched;
  return {within, "size " + std::to_string(browser.width) + "x" + std::to_string(browser.height) + " against " +
                      std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", matched " +
                      std::to_string(browser_in_screen.share) + " and " + std::to_string(screen_in_browser.share) +
                      ", worst tiles " + std::to_string(browser_in_screen.worst_tile) + " and " +
                      std::to_string(screen_in_browser.worst_tile)};
}

class ChromiumPages : public eqtool_fixture {
 protected:
  void SetUp() override {
    if (std::system("chromium --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "chromium is not installed";
    eqtool_fixture::SetUp();
  }
};

TEST_F(ChromiumPages, DrawEveryFixtureOnOnePageAsTheScreenDoes) {
  std::vector<page_fixture> pages;
  std::string style;
  for (const auto& entry : std::filesystem::directory_iterator(fixture_folder)) {
    if (entry.path().extension() == ".qjf") pages.push_back({entry.path().stem().string(), {}, {}, {}, 0});
  }
  std::sort(pages.begin(), pages.end(), [](const page_fixture& a, const page_fixture& b) { return a.name < b.name; });
  ASSERT_FALSE(pages.empty());
  int top = gap;
  int width = 0;
  for (page_fixture& page : pages) {
    SCOPED_TRACE(page.name);
    const std::string source = (fixture_folder / (page.name + ".qjf")).string();
    ASSERT_EQ(run({"convert", "--to", "mathml", source}), 0) << err.str();
    page.math = element_between(out.str(), "<math", "</math>");
    ASSERT_FALSE(page.math.empty()) << out.str();
    if (style.empty()) style = element_between(out.str(), "<style", "</style>");
    page.screen = folder / (page.name + ".png");
    ASSERT_EQ(run({"render", source, page.screen.string(), "--zoom", std::to_string(zoom)}), 0) << err.str();
    const ink_image screen = load_ink(page.screen, paper::corner);
    page.screen_ink = screen.band(0, screen.height);
    ASSERT_EQ(page.screen_ink.width == 0, empty_fixtures.contains(page.name));
    page.top = top;
    // The screen's size in points, at 2 pixels a point, with room for a browser that sets it larger.
    const auto css = [](int pixels) { return static_cast<int>(std::ceil(pixels / 2.0 * css_pixels_per_point * 1.5)); };
    top += css(screen.height) + gap;
    width = std::max(width, css(screen.width) + 2 * gap);
  }

  const std::filesystem::path sheet = folder / "pages.xhtml";
  {
    std::ofstream out(sheet, std::ios::binary);
    out.imbue(std::locale::classic());  // "top: 1234px", not the test locale's "1.234px"
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html "
           "xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
        << style
        << "\n<style type=\"text/css\">body { margin: 0; } math { font-family: "
           "\"STIX Math\"; font-size: 12pt; }"
        << " div { position: absolute; left: " << gap << "px; }</style>\n</head>\n<body>\n";
    for (const page_fixture& page : pages)
      out << "<div style=\"top: " << page.top << "px\">" << page.math << "</div>\n";
    out << "</body>\n</html>\n";
  }
  const std::filesystem::path shot = folder / "chromium.png";
  int status = 0;
  const std::string log = shell(
      "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
      "--force-device-scale-factor=" +
          decimal_text(device_pixels_per_css_pixel) + " --window-size=" + std::to_string(width) + "," +
          std::to_string(top) + " --screenshot=" + shot.string() + " file://" + sheet.string(),
      status);
  ASSERT_EQ(status, 0) << log;
  const ink_image drawn = load_ink(shot, paper::corner);
  ASSERT_GT(drawn.width, 0) << log;
  // The browser's page and the screen's pictures for a person to look at.
  if (const char* const keep = std::getenv("VELMORANT_SCREENSHOTS")) {
    const std::filesystem::path kept = std::filesystem::path(keep) / "chromium";
    std::filesystem::create_directories(kept);
    std::filesystem::copy_file(shot, kept / "pages.png", std::filesystem::copy_options::overwrite_existing);
    for (const page_fixture& page : pages) {
      std::filesystem::copy_file(page.screen, kept / page.screen.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  for (std::size_t i = 0; i < pages.size(); ++i) {
    const page_fixture& page = pages[i];
    SCOPED_TRACE(page.name);
    const int bottom = i + 1 < pages.size() ? pages[i + 1].top : top;
    const auto device = [](int css) { return static_cast<int>(std::lround(css * device_pixels_per_css_pixel)); };
    const ink_image browser = drawn.band(device(page.top - gap / 2), std::min(drawn.height, device(bottom - gap / 2)));
    if (empty_fixtures.contains(page.name)) {
      EXPECT_EQ(browser.width, 0);
      continue;
    }
    const ink_measure ink = measured(browser, page.screen_ink);
    std::cout << page.name << ": " << ink.text << '\n';
    const auto otherwise = drawn_otherwise.find(page.name);
    if (otherwise == drawn_otherwise.end()) {
      EXPECT_TRUE(ink.within) << ink.text;
    } else {
      EXPECT_FALSE(ink.within) << "within the tolerance, though listed as drawn otherwise: " << otherwise->second;
    }
  }
}

}  // namespace
