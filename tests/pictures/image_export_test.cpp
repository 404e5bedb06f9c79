/*
 * Writes small drawn pictures through the raster exporters and reads them back with the program's
 * own readers, with CDibImage and with outside decoders. The formats that carry equation data
 * share the drivers table, so one loop checks the round trip and another the failures. Files go to
 * the fixture's folder, and counting its names shows whether an export left something besides its
 * target.
 */
#include "pictures/raster/image_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_test_files.h"
#include "pictures/raster/dib_image.h"
#include "pictures/equation_data/picture_data.h"
#include "platform/memory_profile.h"
#include "platform/services.h"

namespace {

// The settings profile of one test, so the PNG resolution is the default.
class ImageExport : public testing::Test {
 protected:
  // Declared ahead of installed_, which is built from it: members are built in order and destroyed
  // in reverse, so the profile outlives the override.
  platform::memory_profile profile;
  picture_folder folder;

 private:
  const platform::services& base_ = platform::current_services();
  platform::services_override installed_{platform::services{profile, base_.prompter, base_.clock_source,
                                                            base_.folder_source, base_.state, base_.fonts}};
};

// A drawn equation's look: white, a black bar with grey edges, a red mark.
CDibImage drawn_image(int width = 40, int height = 16) {
  CDibImage image;
  EXPECT_TRUE(image.create(width, height, 24));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Three bytes a pixel, blue first: the mark's 220 goes into pixel[2] to be red.
      std::uint8_t* pixel = image.row(y) + x * 3;
      // At the default width of 40 the bar covers columns 4 to 35 of rows 6 to 8, with the grey
      // edges in rows 5 and 9.
      const bool bar = y >= 6 && y < 9 && x > 3 && x < width - 4;
      const bool edge = (y == 5 || y == 9) && x > 3 && x < width - 4;
      const std::uint8_t level = bar ? 0 : edge ? 160 : 255;
      pixel[0] = pixel[1] = pixel[2] = level;
      if (x < 3 && y < 3) {
        pixel[0] = 0;
        pixel[1] = 0;
        pixel[2] = 220;
      }
    }
  }
  return image;
}

// One format's exporter and reader. reads_zero marks the readers that hand back a zero byte after
// the data, which the round trip then expects too.
struct driver_case {
  const char* name;
  bool (*export_picture)(const std::filesystem::path&, const CDibImage&, std::string_view);
  bool (*read_data)(const std::filesystem::path&, std::string&);
  bool reads_zero;
  dib_type type;
};

// png_export takes the background as a fourth argument, so these two wrappers fit it to the
// table's function pointer.
bool png_white(const std::filesystem::path& target, const CDibImage& image, std::string_view data) {
  return png_export(target, image, data, png_background::white);
}

bool png_transparent(const std::filesystem::path& target, const CDibImage& image, std::string_view data) {
  return png_export(target, image, data, png_background::transparent);
}

const driver_case drivers[] = {
    {"bmp", bmp_export, bmp_read_equation_data, false, dib_type::bmp},
    {"gif", gif_export, gif_read_equation_data, true, dib_type::gif},
    {"jpeg", jpeg_export, jpeg_read_equation_data, true, dib_type::jpeg},
    {"png", png_white, png_read_equation_data, false, dib_type::png},
    {"png", png_transparent, png_read_equation_data, false, dib_type::png},
};

TEST_F(ImageExport, PicturesOpenInAStandardDecoderAndGiveTheDataBack) {
  ASSERT_TRUE(have_program("identify")) << "ImageMagick is needed (scripts/install-deps)";
  ASSERT_TRUE(have_program("pngcheck")) << "pngcheck is needed (scripts/install-deps)";
  const std::string data = printable_data(1500);
  for (const driver_case& d : drivers) {
    SCOPED_TRACE(d.name);
    // Both PNG rows write equation.png, so the file is removed at the end of each round; the count
    // of one name below relies on that as well.
    const std::filesystem::path target = folder / (std::string("equation.") + d.name);
    ASSERT_TRUE(d.export_picture(target, drawn_image(), data));
    EXPECT_EQ(folder.names().size(), 1u) << "a temporary file was left behind";
    std::string read;
    ASSERT_TRUE(d.read_data(target, read));
    EXPECT_EQ(read, d.reads_zero ? data + '\0' : data);
    // With -regard-warnings a mere warning also gives a non-zero exit code, so a file that is only
    // just readable fails.
    EXPECT_EQ(run_quietly("identify -regard-warnings '" + target.string() + "'"), 0);
    if (d.type == dib_type::png) {
      EXPECT_EQ(run_quietly("pngcheck -q '" + target.string() + "'"), 0);
    }
    CDibImage loaded;
    ASSERT_TRUE(loaded.load(target, d.type)) << loaded.last_error();
    EXPECT_EQ(loaded.width(), 40);
    EXPECT_EQ(loaded.height(), 16);
    // The black bar stays black; JPEG may shift it a little.
    EXPECT_LE(loaded.pixel_color(20, 7) & 0xFF, d.type == dib_type::jpeg ? 8u : 0u);
    // Row 1 lies above the bar and column 20 is right of the red mark, so this pixel is plain
    // background.
    EXPECT_GE(loaded.pixel_color(20, 1) & 0xFF, d.type == dib_type::jpeg ? 247u : 255u);
    std::filesystem::remove(target);
  }
}

TEST_F(ImageExport, PicturesWithoutDataOpenInAStandardDecoder) {
  ASSERT_TRUE(have_program("identify")) << "ImageMagick is needed (scripts/install-deps)";
  ASSERT_TRUE(tiff_export(folder / "equation.tiff", drawn_image()));
  ASSERT_TRUE(ico_export(folder / "equation.ico", drawn_image()));
  EXPECT_EQ(run_quietly("identify -regard-warnings '" + (folder / "equation.tiff").string() + "'"), 0);
  EXPECT_EQ(run_quietly("identify -regard-warnings '" + (folder / "equation.ico").string() + "'"), 0);
  EXPECT_EQ(folder.names().size(), 2u);
}

TEST_F(ImageExport, GifOfManyColoursIsFittedToAPalette) {
  CDibImage image;
  // The 64 by 64 pixels differ in their first two channels, which makes 4,096 colours, while a GIF
  // palette holds at most 256. The largest values, 63 * 4 = 252 and 63 + 63 = 126, still fit a
  // byte.
  ASSERT_TRUE(image.create(64, 64, 24));
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* pixel = image.row(y) + x * 3;
      pixel[0] = static_cast<std::uint8_t>(x * 4);
      pixel[1] = static_cast<std::uint8_t>(y * 4);
      pixel[2] = static_cast<std::uint8_t>(x + y);
    }
  }
  ASSERT_TRUE(gif_export(folder / "colours.gif", image, "data"));
  EXPECT_EQ(run_quietly("identify -regard-warnings '" + (folder / "colours.gif").string() + "'"), 0);
}

TEST_F(ImageExport, TransparentPngMakesTheBackgroundClear) {
  ASSERT_TRUE(png_export(folder / "clear.png", drawn_image(), "data", png_background::transparent));
  ASSERT_TRUE(png_export(folder / "white.png", drawn_image(), "data", png_background::white));
  const std::string clear = read_bytes(folder / "clear.png");
  const std::string white = read_bytes(folder / "white.png");
  // IHDR's colour type: 6 (RGBA) for the transparent picture, 2 (RGB) for the white one; only the
  // transparent one says its resolution.
  EXPECT_EQ(clear[25], 6);
  // Byte 25 follows from the fixed PNG start: 8 bytes of signature, 4 of length, 4 of chunk type,
  // then width and height of 4 each and the bit depth at byte 24.
  EXPECT_EQ(white[25], 2);
  EXPECT_NE(clear.find("pHYs"), std::string::npos);
  EXPECT_EQ(white.find("pHYs"), std::string::npos);
}

TEST_F(ImageExport, FailedExportLeavesTheTargetAndNoTemporaryFile) {
  write_bytes(folder / "equation.ico", "keep");
  // An icon's directory stores the width in one byte, where 0 stands for 256, so a width of 300
  // cannot be written.
  EXPECT_FALSE(ico_export(folder / "equation.ico", drawn_image(300, 10)));
  EXPECT_EQ(read_bytes(folder / "equation.ico"), "keep");
  for (const driver_case& d : drivers) {
    SCOPED_TRACE(d.name);
    EXPECT_FALSE(d.export_picture(folder / "missing folder" / "equation", drawn_image(), "data"));
    // An image that was never created must be refused before the existing target is touched, so
    // the old contents are the proof here, whatever the file's extension.
    EXPECT_FALSE(d.export_picture(folder / "equation.ico", CDibImage(), "data"));
    EXPECT_EQ(read_bytes(folder / "equation.ico"), "keep");
  }
  EXPECT_EQ(folder.names().size(), 1u);
}

}  // namespace
