// Pictures as the programs people open them with draw them: EPS in Ghostscript with no access to
// the program's fonts (only the faces the picture carries) and PDF in poppler, each compared
// with the screen's rendering of the same document.

#include "eqtool_test_support.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tools/picture_ink.h"

namespace {

using namespace picture_ink;

const std::filesystem::path data = VELMORANT_TEST_DATA;

// Pictures at 2 pixels a point: the screen at 200 percent, Ghostscript at 144 dpi. poppler's
// pictures at 4: it snaps thin rules to whole pixels its own way, and at 2 pixels a point the
// three rules of a double bar fence then meet the screen's in the wrong order.
constexpr int zoom = 200;
constexpr int dpi = 144;
constexpr int fine_scale = 4;

// A few sheets that hold every kind of glyph the fonts give (text, symbols, big operators,
// stretched fences), a struck symbol, colours, and Korean and Japanese text.
constexpr const char* fixtures[] = {
    "qjf/sheets/elements.qjf",
    "qjf/sheets/bigops_integrals.qjf",
    "qjf/sheets/fences_braces.qjf",
    "pictures/negated_symbol.qjf",
    "pictures/colours.qjf",
    "pictures/wide_text.qjf",
};

struct surface_deleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

// Whether the picture has a pixel near the colour (each channel within 60).
bool has_colour(const std::filesystem::path& png, int red, int green, int blue) {
  const std::unique_ptr<cairo_surface_t, surface_deleter> surface(
      cairo_image_surface_create_from_png(png.string().c_str()));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  cairo_surface_flush(surface.get());
  const int width = cairo_image_surface_get_width(surface.get());
  const int height = cairo_image_surface_get_height(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const unsigned char* const pixels = cairo_image_surface_get_data(surface.get());
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      if (std::abs(static_cast<int>(p >> 16 & 0xFF) - red) < 60 && std::abs(static_cast<int>(p >> 8 & 0xFF) - green) < 60 &&
          std::abs(static_cast<int>(p & 0xFF) - blue) < 60) {
        return true;
      }
    }
  }
  return false;
}

class OutsideRenderers : public eqtool_fixture {
 protected:
  void SetUp() override {
    if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    if (std::system("pdftoppm -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils is not installed";
    eqtool_fixture::SetUp();
  }

  // The output of a command run through the shell; its status in `status`.
  std::string shell(const std::string& command, int& status) {
    const std::filesystem::path log = folder / "shell.log";
    status = std::system((command + " > " + log.string() + " 2>&1").c_str());
    return read_bytes(log);
  }

  // The picture's ink against the screen's, both ways, overall and tile by tile.
  void expect_screen_ink(const std::filesystem::path& picture, const std::filesystem::path& screen, const char* what,
                         int scale = pixels_per_point) {
    SCOPED_TRACE(what);
    const ink_image picture_ink = load_ink(picture);
    const ink_image screen_ink = load_ink(screen);
    const ink_image a = picture_ink.band(0, picture_ink.height);
    const ink_image b = screen_ink.band(0, screen_ink.height);
    ASSERT_GT(a.width, 0);
    ASSERT_GT(b.width, 0);
    EXPECT_NEAR(a.width, b.width, max_stretch * b.width);
    EXPECT_NEAR(a.height, b.height, max_stretch * b.height);
    const match picture_on_screen = matched(a, b, scale);
    const match screen_in_picture = matched(b, a, scale);
    EXPECT_GE(picture_on_screen.share, min_matched) << "ink of the picture missing on the screen";
    EXPECT_GE(screen_in_picture.share, min_matched) << "ink of the screen missing in the picture";
    EXPECT_GE(picture_on_screen.worst_tile, min_tile_matched)
        << "a part of the picture missing on the screen at " << picture_on_screen.worst_x << ", "
        << picture_on_screen.worst_y;
    EXPECT_GE(screen_in_picture.worst_tile, min_tile_matched)
        << "a part of the screen missing in the picture at " << screen_in_picture.worst_x << ", "
        << screen_in_picture.worst_y;
  }
};

TEST_F(OutsideRenderers, GhostscriptAndPopplerDrawWhatTheScreenDraws) {
  for (const char* const fixture : fixtures) {
    SCOPED_TRACE(fixture);
    const std::string source = (data / fixture).string();
    const std::filesystem::path eps = folder / "picture.eps";
    const std::filesystem::path pdf = folder / "picture.pdf";
    const std::filesystem::path screen = folder / "screen.png";
    const std::filesystem::path printed = folder / "gs.png";
    ASSERT_EQ(run({"export", "--to", "eps", source, eps.string()}), 0) << err.str();
    ASSERT_EQ(run({"export", "--to", "pdf", source, pdf.string()}), 0) << err.str();
    ASSERT_EQ(run({"render", source, screen.string(), "--zoom", std::to_string(zoom)}), 0) << err.str();
    int status = 0;
    // No font map and no system fonts: a face the picture does not carry is substituted, and
    // Ghostscript says so.
    const std::string log = shell("gs -q -dSAFER -dBATCH -dNOPAUSE -dNOPLATFONTS -sDEVICE=png16m -dTextAlphaBits=4 "
                                  "-dGraphicsAlphaBits=4 -dEPSCrop -r" + std::to_string(dpi) +
                                      " -sOutputFile=" + printed.string() + " " + eps.string(),
                                  status);
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log, "") << "Ghostscript reports no error and substitutes no font";
    const std::string rendered = shell("pdftoppm -r " + std::to_string(dpi * fine_scale / pixels_per_point) +
                                           " -png -singlefile " + pdf.string() + " " + (folder / "poppler").string(),
                                       status);
    ASSERT_EQ(status, 0) << rendered;
    const std::filesystem::path fine_screen = folder / "fine_screen.png";
    ASSERT_EQ(run({"render", source, fine_screen.string(), "--zoom", std::to_string(zoom * fine_scale / pixels_per_point)}),
              0)
        << err.str();
    expect_screen_ink(printed, screen, "EPS in Ghostscript");
    expect_screen_ink(folder / "poppler.png", fine_screen, "PDF in poppler", fine_scale);
    if (std::string(fixture) == "pictures/colours.qjf") {
      for (const auto& picture : {screen, printed, folder / "poppler.png"}) {
        SCOPED_TRACE(picture.filename().string());
        EXPECT_TRUE(has_colour(picture, 255, 0, 0)) << "red text";
        EXPECT_TRUE(has_colour(picture, 255, 255, 0)) << "a yellow box";
      }
    }
  }
}

// Text copied out of a PDF picture is the equation's text: symbols of the program's own faces
// and text faces alike.
TEST_F(OutsideRenderers, TextCopiedFromAPdfPictureIsTheEquationsText) {
  if (std::system("pdftotext -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  const std::filesystem::path source = folder / "symbols.qjf";
  std::ofstream(source, std::ios::binary)
      << "\\INFORMATION{\\CREATOR(Test)\\VERSION(5, 7, 0)}\\SETTING{\\BKCLR(0)}\\CONTENT{\\B{\\S(41)\\C(x)\\S(227)"
         "\\S(257)\\C(y)\\S(187)\\S(57)}}";
  const std::filesystem::path pdf = folder / "symbols.pdf";
  ASSERT_EQ(run({"export", "--to", "pdf", source.string(), pdf.string()}), 0) << err.str();
  int status = 0;
  const std::string text = shell("pdftotext -enc UTF-8 " + pdf.string() + " -", status);
  ASSERT_EQ(status, 0) << text;
  for (const char* expected : {"\u03A3", "x", "\u221E", "\u2264", "y", "=", "\u03B1"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
  }
  // Korean text in a Korean face and Japanese text in a Japanese one.
  ASSERT_EQ(run({"export", "--to", "pdf", (data / "pictures/wide_text.qjf").string(), pdf.string()}), 0) << err.str();
  const std::string wide = shell("pdftotext -enc UTF-8 " + pdf.string() + " -", status);
  ASSERT_EQ(status, 0) << wide;
  for (const char* expected : {"\uAC00\uB098", "\u3042\u5B57"}) {
    EXPECT_NE(wide.find(expected), std::string::npos) << expected << " in " << wide;
  }
}

}  // namespace
