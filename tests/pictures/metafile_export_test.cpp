/*
 * Exports one mixed equation as WMF and EMF and checks size, contents and looks against the raster
 * picture of the same editor. Looks are compared by turning both pictures into grey images,
 * fitting their ink boxes onto each other and counting how much ink of one is found near ink of
 * the other. Outside converters turn the metafiles into SVG, which is then rendered to a PNG for
 * that comparison. The fixture keeps the editor and the packed equation that the exporters embed.
 */
#include "pictures/metafile/metafile_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/blob.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "pictures/eps/picture_items.h"
#include "pictures/equation_data/picture_data_metafile.h"
#include "pictures/raster/image_render.h"
#include "pictures/raster/png_io.h"
#include "metafile_test_support.h"
#include "picture_test_files.h"
#include "real_font_services.h"

namespace {

// An integral of a fraction with a root and accents, a sum over a matrix in parentheses, an arrow
// over letters and mixed fences, its first letter red.
constexpr const char* mixed_equation =
    "\\INFORMATION{\\CREATOR(Test)\\VERSION(5, 7, 0)}"
    "\\SETTING{\\BKCLR(0)\\COLOR(140,Red,1.000000,0.000000,0.000000,1.0)}"
    "\\CONTENT{\\B{\\T(32,0){\\B{\\T(6){\\B{\\A(2,12){\\C(y)}}\\B{\\T(11,0){\\B{\\C[,,,,,,,,140,](x)\\T(17){\\B{\\C(2)}}"
    "\\S(378)\\C(1)}\\V(0)}}\\V(23)}}\\B{\\C(0)}\\B{\\S(227)}\\I(0,1)}\\C(dx)\\S(187)\\T(37,0){\\B{\\T(0,3){\\B{"
    "\\T(47,2,2,0,1){\\R(1,0){\\B{\\C(a)}\\B{\\C(c)}}\\R(1,0){\\B{\\A(2,2){\\C(b)}}\\B{\\C(d)}}}}\\V(3)\\V(4)}}\\B{"
    "\\C(k)\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}\\T(44){\\B{\\C(AB)}\\V(30)}\\T(0,3){\\B{\\T(6){\\B{\\C(2)}\\B{"
    "\\C(1)}\\V(23)}}\\V(7)\\V(6)}}}";

// The rate in percent that sets the picture's size; the editor itself stays at 100.
constexpr std::uint32_t export_rate = 200;

// A grey image, one byte a pixel, 0 black.
struct grey_image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  // A point outside the image counts as no ink, so the search in ink_found may run over the edges.
  // The threshold of 160 takes in strokes greyed by antialiasing but not their faintest fringe.
  bool ink(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && pixels[static_cast<std::size_t>(y * width + x)] < 160;
  }
};

// right and bottom are the last inked pixels, not one past them. An image without ink leaves both
// at -1.
struct ink_box {
  int left = INT32_MAX;
  int top = INT32_MAX;
  int right = -1;
  int bottom = -1;
};

ink_box ink_box_of(const grey_image& image) {
  ink_box box;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!image.ink(x, y)) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

// The share of a's ink, its ink box stretched over b's, with ink in b within `reach` pixels.
double ink_found(const grey_image& a, const grey_image& b, int reach) {
  const ink_box at = ink_box_of(a);
  const ink_box bt = ink_box_of(b);
  // Boxes may differ slightly in size, so positions are mapped by ratio: with a's ink from 10 to
  // 110 and b's from 20 to 220 the scale is 2, and x = 60 lands on 20 + 50 * 2 = 120. The max
  // keeps ink of a single column or row from dividing by zero.
  const double x_scale = static_cast<double>(bt.right - bt.left) / std::max(1, at.right - at.left);
  const double y_scale = static_cast<double>(bt.bottom - bt.top) / std::max(1, at.bottom - at.top);
  int ink = 0;
  int found = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (!a.ink(x, y)) continue;
      ++ink;
      const auto bx = static_cast<int>(std::lround(bt.left + (x - at.left) * x_scale));
      const auto by = static_cast<int>(std::lround(bt.top + (y - at.top) * y_scale));
      bool near = false;
      // Looks through a square around the mapped point, 7 by 7 pixels for a reach of 3, and stops
      // at the first ink.
      for (int dy = -reach; dy <= reach && !near; ++dy) {
        for (int dx = -reach; dx <= reach && !near; ++dx) near = b.ink(bx + dx, by + dy);
      }
      found += near ? 1 : 0;
    }
  }
  // An image without ink scores 0, so an empty drawing fails the comparison instead of passing it.
  return ink == 0 ? 0.0 : static_cast<double>(found) / ink;
}

grey_image grey_of(const CDibImage& image) {
  grey_image out{image.width(), image.height(), {}};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const std::uint32_t c = image.pixel_color(x, y);
      // The weights add up to 1000, so white stays 255. Pure red becomes 255 * 299 / 1000 = 76,
      // which is below the ink threshold: the red letter counts as ink like the black ones.
      out.pixels.push_back(static_cast<std::uint8_t>(((c >> 16 & 0xFF) * 299 + (c >> 8 & 0xFF) * 587 + (c & 0xFF) * 114) / 1000));
    }
  }
  return out;
}

// Asks libpng to reduce whatever the file holds to one grey byte a pixel. The 1 makes it convert
// coloured pixels without a warning, and the negative weights select its defaults.
void to_grey(png_structp png, png_infop) {
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_palette_to_rgb(png);
  png_set_rgb_to_gray_fixed(png, 1, -1, -1);
}

std::optional<grey_image> read_grey_png(const std::filesystem::path& path) {
  const std::string file = read_bytes(path);
  decoded_png decoded;
  // A row as long as the image is wide proves that there is one byte a pixel; three bytes a pixel,
  // for example, would make 300 for a width of 100 and be misread below.
  if (!png_read_rows(file_bytes(file), to_grey, decoded) || decoded.row_bytes != decoded.width) return std::nullopt;
  grey_image out{static_cast<int>(decoded.width), static_cast<int>(decoded.height), {}};
  for (const png_bytep row : decoded.rows) out.pixels.insert(out.pixels.end(), row, row + decoded.width);
  return out;
}

class MetafileExport : public testing::Test, protected real_font_services {
 protected:
  // The body runs after the members are initialised, so the editor is already loaded when it is
  // packed.
  MetafileExport() { EXPECT_TRUE(packed_equation(editor, packed)); }

  // The order matters: real_font_services is a base and so is built before the document is loaded,
  // and editor is a reference into document, which must be declared first.
  std::unique_ptr<ceqn_editor> document = load_document_text(mixed_equation, 100);
  ceqn_editor& editor = *document;
  std::string packed;
};

TEST_F(MetafileExport, ThePictureHasTheRastersSizeAndLeavesTheLayout) {
  const myrect box_at_100 = editor.root()->box;
  metafile_picture picture;
  std::string error;
  ASSERT_TRUE(draw_equation_metafile(editor, fonts, export_rate, picture, error)) << error;
  EXPECT_EQ(editor.view_rate, 100u);
  EXPECT_EQ(editor.root()->box, box_at_100);
  CDibImage image;
  ASSERT_TRUE(draw_equation_image(editor, fonts, export_rate, image, error)) << error;
  // 16 units a pixel at 200 percent; the raster's layout rounds at its own rate.
  EXPECT_NEAR(picture.width / 16.0, image.width(), image.width() * 0.03);
  // Height gets a whole pixel on top of the 3 percent, because on a low picture 3 percent can be
  // less than one pixel of rounding.
  EXPECT_NEAR(picture.height / 16.0, image.height(), image.height() * 0.03 + 1);
  ASSERT_FALSE(picture.shapes.empty());
  for (const metafile_shape& shape : picture.shapes) {
    for (const metafile_contour& contour : shape.contours) {
      for (const platform::point p : contour) {
        // Points may lie on the right and bottom edges themselves, since these are coordinates of
        // outlines and not pixel indexes.
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= picture.width && p.y <= picture.height) << p.x << ',' << p.y;
      }
    }
  }
}

// A metafile draws an arrow accent as its glyph alone: the whole pixel a raster adds under a thin
// shaft would be a bar as thick as a unit over the glyph's own stroke.
TEST_F(MetafileExport, ArrowAccentsAreTheirGlyphsAlone) {
  // Counts the shapes of a one-row equation. A failed export is reported with EXPECT, because
  // ASSERT cannot leave a lambda that returns a value.
  const auto shapes_of = [this](const std::string& content) {
    const std::string text = "\\INFORMATION{\\CREATOR(Test)\\VERSION(5, 7, 0)}\\SETTING{\\BKCLR(0)}\\CONTENT{" + content + "}";
    const std::unique_ptr<ceqn_editor> equation = load_document_text(text, 100);
    metafile_picture picture;
    std::string error;
    EXPECT_TRUE(equation != nullptr && draw_equation_metafile(*equation, fonts, export_rate, picture, error)) << error;
    return picture.shapes.size();
  };
  const std::size_t letter = shapes_of("\\B{\\C(E)}");
  ASSERT_GT(letter, 0u);
  for (const int type : {3, 26, 27, 28, 29}) {
    // The letter alone is the baseline, so exactly one more shape means the accent added its glyph
    // and no bar.
    EXPECT_EQ(shapes_of("\\B{\\A(2," + std::to_string(type) + "){\\C(E)}}"), letter + 1) << "accent type " << type;
  }
}

TEST_F(MetafileExport, BothKindsCarryTheEquationTheyWereMadeOf) {
  std::string error;
  const std::optional<std::string> wmf = equation_wmf(editor, fonts, export_rate, packed, error);
  const std::optional<std::string> emf = equation_emf(editor, fonts, export_rate, packed, error);
  ASSERT_TRUE(wmf && emf) << error;
  picture_folder folder;
  // Each file goes to disk and through load_metafile, so both kinds are searched for the equation
  // by the same comment scan.
  for (const auto& [name, file] : {std::pair{"eq.wmf", *wmf}, std::pair{"eq.emf", *emf}}) {
    write_bytes(folder / name, file);
    const std::optional<enhanced_metafile> metafile = load_metafile(folder / name);
    ASSERT_TRUE(metafile.has_value()) << name;
    emf_comment_context found;
    enum_enh_metafile(*metafile, emf_comment_scan, &found);
    ASSERT_GT(found.block.size(), 13u) << name;
    int length = 0;
    // The packed equation starts 13 bytes into the block the scan found; the assertion above makes
    // sure that something follows them.
    const auto blob = blob_unpack(found.block.data() + 13, found.block.size() - 13, &length);
    ASSERT_NE(blob, nullptr) << name;
    int expected_length = 0;
    const auto expected = blob_unpack(packed.data(), packed.size(), &expected_length);
    ASSERT_NE(expected, nullptr);
    // Compares the unpacked equations, each cut to the length that blob_unpack reported, rather
    // than the packed bytes.
    EXPECT_EQ(std::string(blob->buffer.begin(), blob->buffer.begin() + length),
              std::string(expected->buffer.begin(), expected->buffer.begin() + expected_length))
        << name;
  }
}

// The readers Debian packages render both kinds as vector drawing (no image) that shows at 400
// percent what the raster picture shows at four times the rate.
TEST_F(MetafileExport, TheSystemsReadersDrawWhatTheScreenShows) {
  struct reader {
    const char* name;
    std::optional<std::string> (*write)(ceqn_editor&, platform::freetype_font_engine&, std::uint32_t,
                                        std::string_view, std::string&);
    const char* program;
    std::string command;  // from IN to OUT.svg
  };
  const reader readers[] = {
      {"eq.wmf", equation_wmf, "wmf2svg", "wmf2svg -o OUT.svg IN"},
      {"eq.emf", equation_emf, "emf2svg-conv", "emf2svg-conv -i IN -o OUT.svg"},
  };
  // Without rsvg-convert neither kind can be compared and the test is skipped; a missing converter
  // below is a failure, but the loop still checks the other kind.
  if (!have_program("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";
  std::string error;
  CDibImage raster;
  ASSERT_TRUE(draw_equation_image(editor, fonts, 4 * export_rate, raster, error)) << error;
  const grey_image screen = grey_of(raster);
  const ink_box screen_ink = ink_box_of(screen);
  metafile_picture picture;
  ASSERT_TRUE(draw_equation_metafile(editor, fonts, export_rate, picture, error)) << error;
  // Converts picture units to pixels at four times the export rate. With 16 units a pixel at that
  // rate, 1600 units are 100 pixels and give 400 here.
  const auto four_times = [&](int units) { return std::to_string(std::lround(units * 4.0 * export_rate / export_view_rate)); };
  picture_folder folder;
  for (const reader& r : readers) {
    if (!have_program(r.program)) {
      ADD_FAILURE() << r.program << " is not installed: scripts/install-deps installs it";
      continue;
    }
    const std::optional<std::string> file = r.write(editor, fonts, export_rate, packed, error);
    ASSERT_TRUE(file.has_value()) << error;
    const std::filesystem::path in = folder / r.name;
    const std::string out = (folder / r.name).string() + ".out";
    write_bytes(in, *file);
    std::string command = r.command;
    command.replace(command.find("IN"), 2, in.string());
    command.replace(command.find("OUT"), 3, out);
    ASSERT_EQ(run_quietly(command), 0) << command;
    const std::string svg = read_bytes(out + ".svg");
    // An embedded image would mean that the drawing was carried as pixels, which could pass the
    // ink comparison without being vector drawing.
    EXPECT_EQ(svg.find("<image"), std::string::npos) << r.name;
    EXPECT_NE(svg.find("<path"), std::string::npos) << r.name;
    std::string lower = svg;
    // Lower case lets one search match either spelling of the hex digits. The unsigned char
    // parameter matters, as tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(lower.find("#ff0000") != std::string::npos || lower.find("fill:red") != std::string::npos)
        << r.name << ": the red letter";
    // At 400 percent: four times the picture's size in pixels at the export rate, whatever whole
    // size the reader gave its drawing.
    const std::string png = out + ".png";
    ASSERT_EQ(run_quietly("rsvg-convert -b white -w " + four_times(picture.width) + " -h " + four_times(picture.height) +
                          " -o " + png + " " + out + ".svg"),
              0);
    const std::optional<grey_image> drawn = read_grey_png(png);
    ASSERT_TRUE(drawn.has_value()) << r.name;
    const ink_box drawn_ink = ink_box_of(*drawn);
    const int screen_width = screen_ink.right - screen_ink.left;
    const int screen_height = screen_ink.bottom - screen_ink.top;
    EXPECT_NEAR(drawn_ink.right - drawn_ink.left, screen_width, screen_width * 0.03) << r.name;
    EXPECT_NEAR(drawn_ink.bottom - drawn_ink.top, screen_height, screen_height * 0.03) << r.name;
    // Both directions are needed: the first finds strokes missing from the reader's drawing, the
    // second finds ink that the screen does not show. More than 95 percent must match within 3
    // pixels each way.
    EXPECT_GT(ink_found(screen, *drawn, 3), 0.95) << r.name;
    EXPECT_GT(ink_found(*drawn, screen, 3), 0.95) << r.name;
  }
}

}  // namespace
