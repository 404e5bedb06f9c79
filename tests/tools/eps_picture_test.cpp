// EPS pictures of the fixture sheets: each renders in Ghostscript like the screen, and carries its
// document.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>

#include "eqtool_run.h"
#include "pictures/cepsf_fontname.h"

namespace {

const std::filesystem::path data = VELMORANT_TEST_DATA;

// One per template family, and together with the stretchy sheets every stretchy code 0-68.
const char* const sheets[] = {
    "qjf/sheets/all_templates.qjf",      "qjf/sheets/arrows_accents.qjf",  "qjf/sheets/bigops_integrals.qjf",
    "qjf/sheets/elements.qjf",           "qjf/sheets/fences_braces.qjf",   "qjf/sheets/fractions_divisions.qjf",
    "qjf/sheets/matrix_frames.qjf",      "qjf/sheets/roots_underover.qjf", "qjf/sheets/scripts.qjf",
    "qjf/sheets/stretchy_sizes.qjf",     "pictures/stretchy_codes_rest.qjf",
};

// Both pictures at 2 pixels a point: the screen at 200 percent, Ghostscript at 144 dpi.
constexpr int zoom = 200;
constexpr int dpi = 144;
// A pixel is ink below this brightness (0-255, the mean of the channels).
constexpr int ink_level = 160;
// Ink of one picture counts as matched when the other has ink within this many pixels (two points):
// the screen lays out at 200 percent and the picture at 3200, so lines shift by whole pixels.
constexpr int reach = 4;
// The most the screen's ink box may differ from the picture's in width or height.
constexpr double max_stretch = 0.05;
// The share of each picture's ink that the other must match.
constexpr double min_matched = 0.90;

std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ink_image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> ink;  // 1 where there is ink, cropped to the ink's bounds

  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x] != 0; }
};

struct surface_deleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

ink_image load_ink(const std::filesystem::path& png) {
  const std::unique_ptr<cairo_surface_t, surface_deleter> surface(
      cairo_image_surface_create_from_png(png.string().c_str()));
  ink_image out;
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return out;
  cairo_surface_flush(surface.get());
  const int w = cairo_image_surface_get_width(surface.get());
  const int h = cairo_image_surface_get_height(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const unsigned char* const pixels = cairo_image_surface_get_data(surface.get());
  const auto is_ink = [&](int x, int y) {
    const auto* p = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride) + x;
    const int sum = static_cast<int>((*p >> 16) & 0xFF) + static_cast<int>((*p >> 8) & 0xFF) + static_cast<int>(*p & 0xFF);
    return sum < 3 * ink_level;
  };
  int left = w, top = h, right = -1, bottom = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!is_ink(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return out;
  out.width = right - left + 1;
  out.height = bottom - top + 1;
  out.ink.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) out.ink[y * out.width + x] = is_ink(left + x, top + y) ? 1 : 0;
  }
  return out;
}

// The share of a's ink that has ink of b within reach, b's ink box stretched onto a's: the
// screen's hinted whole-pixel advances make a wide sheet a few percent wider than the picture.
double matched_share(const ink_image& a, const ink_image& b) {
  const double sx = static_cast<double>(b.width) / a.width;
  const double sy = static_cast<double>(b.height) / a.height;
  long total = 0;
  long matched = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (!a.at(x, y)) continue;
      ++total;
      bool near = false;
      for (int dy = -reach; dy <= reach && !near; ++dy) {
        for (int dx = -reach; dx <= reach && !near; ++dx) {
          near = b.at(static_cast<int>(x * sx + 0.5) + dx, static_cast<int>(y * sy + 0.5) + dy);
        }
      }
      if (near) ++matched;
    }
  }
  return total == 0 ? 0.0 : static_cast<double>(matched) / static_cast<double>(total);
}

class EpsPicture : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    folder = std::filesystem::temp_directory_path() /
             ("eps_picture_test_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder);
    write_fontmap();
  }
  void TearDown() override {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // Ghostscript finds the program's fonts by the PostScript names their files declare.
  void write_fontmap() {
    std::ofstream map(folder / "Fontmap");
    for (const auto& entry : std::filesystem::directory_iterator(VELMORANT_FONT_DIR)) {
      if (entry.path().extension() != ".ttf") continue;
      for (const auto& face : read_font_faces(read_bytes(entry.path()), "ttf")) {
        if (face->best() != nullptr && !face->best()->postscript.empty()) {
          map << '/' << face->best()->postscript << " (" << entry.path().string() << ") ;\n";
        }
      }
    }
  }

  int run(const std::vector<std::string>& args) {
    out.str({});
    err.str({});
    return run_eqtool(args, out, err, VELMORANT_FONT_DIR);
  }

  std::filesystem::path folder;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(EpsPicture, EverySheetRendersInGhostscriptAsOnTheScreen) {
  for (const char* const sheet : sheets) {
    SCOPED_TRACE(sheet);
    const std::string source = (data / sheet).string();
    const std::filesystem::path eps = folder / "sheet.eps";
    const std::filesystem::path printed = folder / "printed.png";
    const std::filesystem::path screen = folder / "screen.png";
    ASSERT_EQ(run({"export", "--to", "eps", source, eps.string()}), 0) << err.str();
    EXPECT_EQ(err.str(), "") << "every face of the sheet has a PostScript name in the catalogue";
    const std::string gs = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -dEPSCrop -r" + std::to_string(dpi) +
                           " -sFONTMAP=" + (folder / "Fontmap").string() + " -sOutputFile=" + printed.string() +
                           " " + eps.string() + " > " + (folder / "gs.log").string() + " 2>&1";
    ASSERT_EQ(std::system(gs.c_str()), 0) << read_bytes(folder / "gs.log");
    EXPECT_EQ(read_bytes(folder / "gs.log"), "") << "Ghostscript reports no error and substitutes no font";
    ASSERT_EQ(run({"render", source, screen.string(), "--zoom", std::to_string(zoom)}), 0) << err.str();
    const ink_image a = load_ink(printed);
    const ink_image b = load_ink(screen);
    ASSERT_GT(a.width, 0);
    ASSERT_GT(b.width, 0);
    EXPECT_NEAR(a.width, b.width, max_stretch * b.width);
    EXPECT_NEAR(a.height, b.height, max_stretch * b.height);
    EXPECT_GE(matched_share(a, b), min_matched) << "ink of the picture missing on the screen";
    EXPECT_GE(matched_share(b, a), min_matched) << "ink of the screen missing in the picture";
  }
}

TEST_F(EpsPicture, ThePictureCarriesTheDocumentByteForByte) {
  for (const char* const sheet : sheets) {
    SCOPED_TRACE(sheet);
    const std::string source = (data / sheet).string();
    const std::filesystem::path eps = folder / "sheet.eps";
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
  std::ofstream(plain, std::ios::binary) << "%!PS-Adobe-3.0 EPSF-3.0\r%%EndComments\r";
  EXPECT_EQ(run({"export", "--read", plain.string()}), 1);
  EXPECT_NE(err.str().find("carries no equation"), std::string::npos) << err.str();
  EXPECT_EQ(run({"export", "--to", "xyz", source, (folder / "out").string()}), 1);
  EXPECT_NE(err.str().find("unknown picture format xyz"), std::string::npos) << err.str();
  EXPECT_EQ(run({"export", source, (folder / "out").string()}), 1);
}

}  // namespace
