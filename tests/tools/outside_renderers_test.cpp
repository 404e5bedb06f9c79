// Pictures as the programs people open them with draw them: EPS in Ghostscript with no access to
// the program's fonts (only the faces the picture carries) and PDF in poppler, each compared
// with the screen's rendering of the same document.

#include "eqtool_test_support.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/eps/cepsf_fontname.h"
#include "platform/fontconfig_fonts.h"
#include "tools/picture_ink.h"

namespace {

using namespace picture_ink;

const std::filesystem::path data = VELMORANT_TEST_DATA;

// Pictures at 4 pixels a point: the screen at 400 percent, Ghostscript and poppler at 288 dpi.
// Each snaps glyphs and thin rules to whole pixels its own way, by where the bounding box puts
// them: at 2 pixels a point the three rules of a double bar fence meet the screen's in the wrong
// order, and the top of a small glyph moves by a row.
constexpr int fine_scale = 4;
constexpr int zoom = 100 * fine_scale;
constexpr int dpi = 72 * fine_scale;

// A few sheets that hold every kind of glyph the fonts give (text, symbols, big operators,
// stretched fences), a struck symbol, colours, Korean and Japanese text, and Korean text in a
// face that is not installed, whose substitute lacks Hangul.
constexpr const char* fixtures[] = {
    "qjf/sheets/elements.qjf",
    "qjf/sheets/bigops_integrals.qjf",
    "qjf/sheets/fences_braces.qjf",
    "pictures/negated_symbol.qjf",
    "pictures/colours.qjf",
    "pictures/wide_text.qjf",
    "pictures/wide_text_in_missing_face.qjf",
};

// How many rows the pixels near the colour (each channel within 60) span; 0 when there are none.
int colour_height(const std::filesystem::path& png, int red, int green, int blue) {
  const std::unique_ptr<cairo_surface_t, surface_deleter> surface(
      cairo_image_surface_create_from_png(png.string().c_str()));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return 0;
  cairo_surface_flush(surface.get());
  const int width = cairo_image_surface_get_width(surface.get());
  const int height = cairo_image_surface_get_height(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const unsigned char* const pixels = cairo_image_surface_get_data(surface.get());
  int first = height;
  int last = -1;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      if (std::abs(static_cast<int>(p >> 16 & 0xFF) - red) < 60 && std::abs(static_cast<int>(p >> 8 & 0xFF) - green) < 60 &&
          std::abs(static_cast<int>(p & 0xFF) - blue) < 60) {
        first = std::min(first, y);
        last = y;
      }
    }
  }
  return last < 0 ? 0 : last - first + 1;
}

class OutsideRenderers : public eqtool_fixture {
 protected:
  void SetUp() override {
    if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    if (std::system("pdftoppm -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils is not installed";
    eqtool_fixture::SetUp();
  }
};

TEST_F(OutsideRenderers, GhostscriptAndPopplerDrawWhatTheScreenDraws) {
  for (const char* const fixture : fixtures) {
    SCOPED_TRACE(fixture);
    const std::string source = (data / fixture).string();
    const std::filesystem::path eps = folder / "picture.eps";
    const std::filesystem::path pdf = folder / "picture.pdf";
    const std::filesystem::path printed = folder / "gs.png";
    ASSERT_EQ(run({"export", "--to", "eps", source, eps.string()}), 0) << err.str();
    ASSERT_EQ(run({"export", "--to", "pdf", source, pdf.string()}), 0) << err.str();
    int status = 0;
    // No font map and no system fonts: a face the picture does not carry is substituted, and
    // Ghostscript says so.
    const std::string log = shell("gs -q -dSAFER -dBATCH -dNOPAUSE -dNOPLATFONTS -sDEVICE=png16m -dTextAlphaBits=4 "
                                  "-dGraphicsAlphaBits=4 -dEPSCrop -r" + std::to_string(dpi) +
                                      " -sOutputFile=" + printed.string() + " " + eps.string(),
                                  status);
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log, "") << "Ghostscript reports no error and substitutes no font";
    const std::string rendered = shell("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile " + pdf.string() +
                                           " " + (folder / "poppler").string(),
                                       status);
    ASSERT_EQ(status, 0) << rendered;
    const std::filesystem::path screen = folder / "screen.png";
    ASSERT_EQ(run({"render", source, screen.string(), "--zoom", std::to_string(zoom)}), 0) << err.str();
    {
      SCOPED_TRACE("EPS in Ghostscript");
      expect_same_ink(printed, "picture", screen, "screen", fine_scale);
    }
    {
      SCOPED_TRACE("PDF in poppler");
      expect_same_ink(folder / "poppler.png", "picture", screen, "screen", fine_scale);
    }
    if (std::string(fixture) == "pictures/colours.qjf") {
      // The box's yellow background is as tall as on the screen: it reaches below the ink of the
      // box's content, and the bounding box must not cut it off.
      const int yellow_on_screen = colour_height(screen, 255, 255, 0);
      for (const auto& picture : {screen, printed, folder / "poppler.png"}) {
        SCOPED_TRACE(picture.filename().string());
        EXPECT_GT(colour_height(picture, 255, 0, 0), 0) << "red text";
        EXPECT_NEAR(colour_height(picture, 255, 255, 0), yellow_on_screen, max_stretch * yellow_on_screen)
            << "a yellow box";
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

// Every font of a PDF picture is embedded with a ToUnicode map that poppler reads without a
// complaint, and the text copies out: the program's own faces, text faces, a face fontconfig
// stands in for, and Korean and Japanese text in composite fonts; so for the picture of every
// test document that reads.
TEST_F(OutsideRenderers, EveryFontOfAPdfPictureCarriesAValidMapAndItsTextCopiesOut) {
  if (std::system("pdffonts -v > /dev/null 2>&1") != 0 || std::system("pdftotext -v > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pdffonts and pdftotext (poppler-utils) are not installed";
  }
  struct text_case {
    std::string fixture;
    std::vector<std::string> text;
  };
  std::vector<text_case> cases = {
      {"qjf/sheets/elements.qjf", {"Hxgyfj", "\u2211", "\u222B"}},
      {"qjf/sheets/bigops_integrals.qjf", {"\u220F", "\u22C3", "lim"}},
      {"qjf/sheets/fences_braces.qjf", {"\u239B", "\u23A1"}},
      {"pictures/negated_symbol.qjf", {"\u29F8"}},
      {"pictures/colours.qjf", {"x", "1"}},
      {"pictures/wide_text.qjf", {"\uAC00\uB098", "\u3042\u5B57", "ab"}},
      {"qjf/documents/elements.qjf", {"f\u2032", "\u20AC", "ab"}},
  };
  std::vector<std::string> documents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".qjf") && !name.ends_with(".input.qjf")) {
      documents.push_back(entry.path().lexically_relative(data).string());
    }
  }
  std::sort(documents.begin(), documents.end());
  for (const std::string& document : documents) {
    const bool listed =
        std::any_of(cases.begin(), cases.end(), [&](const text_case& c) { return c.fixture == document; });
    if (!listed && run({"roundtrip", (data / document).string()}) == 0) cases.push_back({document, {}});
  }
  const std::filesystem::path pdf = folder / "picture.pdf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    ASSERT_EQ(run({"export", "--to", "pdf", (data / c.fixture).string(), pdf.string()}), 0) << err.str();
    int status = 0;
    // A table under a header and a rule, one font a line: name, type (two words for a composite
    // font), encoding, embedded, subset, ToUnicode, object number, generation. Anything else is a
    // complaint.
    const std::string fonts = shell("pdffonts " + pdf.string(), status);
    ASSERT_EQ(status, 0) << fonts;
    EXPECT_EQ(fonts.find("Warning"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find("Error"), std::string::npos) << fonts;
    std::istringstream lines(fonts);
    std::string line;
    int row = 0;
    while (std::getline(lines, line)) {
      if (++row <= 2) continue;
      std::istringstream words(line);
      std::vector<std::string> fields;
      for (std::string word; words >> word;) fields.push_back(word);
      ASSERT_GE(fields.size(), 7u) << line;
      const std::size_t embedded = fields.size() - 5;
      EXPECT_EQ(fields[embedded], "yes") << "embedded: " << line;
      EXPECT_EQ(fields[embedded + 2], "yes") << "a ToUnicode map: " << line;
    }
    // A document without text (an empty equation, lines of empty slots) has no fonts.
    if (!c.text.empty()) {
      EXPECT_GT(row, 2) << fonts;
    }
    const std::string text = shell("pdftotext -enc UTF-8 " + pdf.string() + " -", status);
    ASSERT_EQ(status, 0) << text;
    EXPECT_EQ(text.find("Warning"), std::string::npos) << text;
    EXPECT_EQ(text.find("Error"), std::string::npos) << text;
    for (const std::string& expected : c.text) EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
  }
}

// Double-byte text in a face that is not installed is drawn in fontconfig's substitute for that
// face, in a PDF as in the EPS picture and on the screen, not in the default face of its code
// page; only characters the substitute has no glyph for come from the default face, as on the
// screen.
TEST_F(OutsideRenderers, PdfDrawsDoubleByteTextOfAMissingFaceInTheSubstituteTheEpsCarries) {
  if (std::system("pdffonts -v > /dev/null 2>&1") != 0 || std::system("pdftotext -v > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pdffonts and pdftotext (poppler-utils) are not installed";
  }
  const std::filesystem::path source = data / "pictures/wide_text_in_missing_face.qjf";
  const std::filesystem::path font_folder = VELMORANT_FONT_DIR;
  const std::optional<platform::matched_font> substitute =
      cepsf_fontname({font_folder, "/usr/share/fonts"}).fontconfig().match("Qyzzyq Missing Face", false, false);
  ASSERT_TRUE(substitute.has_value());
  const std::string bytes = read_bytes(substitute->file);
  const std::vector<std::unique_ptr<cepsf_fontinfo>> faces =
      read_font_faces(bytes, std::filesystem::path(substitute->file).extension().string().substr(1));
  ASSERT_GT(faces.size(), static_cast<std::size_t>(substitute->index)) << substitute->file;
  const epsf_fontinfo_t* const names = faces[static_cast<std::size_t>(substitute->index)]->best();
  ASSERT_NE(names, nullptr) << substitute->file;

  const std::filesystem::path pdf = folder / "missing_face.pdf";
  ASSERT_EQ(run({"export", "--to", "pdf", source.string(), pdf.string()}), 0) << err.str();
  int status = 0;
  const std::string fonts = shell("pdffonts " + pdf.string(), status);
  ASSERT_EQ(status, 0) << fonts;
  std::string composite;
  std::istringstream lines(fonts);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("CID TrueType") != std::string::npos) composite += line + '\n';
  }
  EXPECT_NE(composite.find("+" + names->postscript), std::string::npos) << names->postscript << " in\n" << fonts;
  const std::string text = shell("pdftotext -enc UTF-8 " + pdf.string() + " -", status);
  ASSERT_EQ(status, 0) << text;
  for (const char* expected : {"\uAC00\uB098", "ab"}) EXPECT_NE(text.find(expected), std::string::npos) << text;

  // The EPS picture carries the text in composite fonts of its own, made from the same lookup: the
  // substitute's for the Latin letters, the default Korean face's for the Hangul it lacks.
  const std::filesystem::path eps = folder / "missing_face.eps";
  ASSERT_EQ(run({"export", "--to", "eps", source.string(), eps.string()}), 0) << err.str();
  const std::string picture = read_bytes(eps);
  EXPECT_NE(picture.find("/QyzzyqMissingFace\r<< /FontType 0"), std::string::npos);
  EXPECT_NE(picture.find("/GulimChe\r<< /FontType 0"), std::string::npos);
  const std::string selected = "/GulimChe BUZ0sf\r";
  const std::size_t at = picture.find(selected);
  ASSERT_NE(at, std::string::npos);
  EXPECT_LT(picture.find("<B0A1> ", at), picture.find(" BUZ0sf\r", at + selected.size())) << "the Hangul is shown in it";
}

}  // namespace
