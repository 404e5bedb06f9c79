/*
 * Exercises CDibImage by building small images in memory, running them through creation, pixel
 * access, saving, loading, palette changes, drawing and quantising, and checking the pixels that
 * result. The builders below write straight into the rows, so the expected contents don't depend
 * on a file reader. File tests save into a byte vector and load that into a second image, which
 * checks writer and reader against each other. Options such as transparent_index, quality and
 * frame_index are public fields, set before the call that is to use them. After a refused save or
 * load the reason is read from last_error on the same image.
 */
#include "pictures/raster/dib_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "picture_test_files.h"
#include "pictures/raster/dib_quantize.h"
#include "platform/cairo_canvas.h"
#include "platform/freetype_font_engine.h"

namespace {

// A true-colour image whose every pixel differs from its neighbours.
CDibImage true_color_image(int width, int height) {
  // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns void.
  CDibImage image;
  EXPECT_TRUE(image.create(width, height, 24));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = image.row(y) + x * 3;
      // The three bytes are blue, green, red. The cast keeps the low 8 bits, so x = 20, y = 0
      // gives 260, stored as 4.
      pixel[0] = static_cast<std::uint8_t>(x * 13 + y);
      pixel[1] = static_cast<std::uint8_t>(y * 29);
      // Multiplication binds tighter than ^, so this is (x * 7) ^ (y * 3); at x = 1, y = 1 it
      // gives 7 ^ 3 = 4.
      pixel[2] = static_cast<std::uint8_t>(x * 7 ^ y * 3);
    }
  }
  return image;
}

// A palette image of `bits` bits with a distinct palette and a pattern using every entry.
CDibImage palette_image(int width, int height, int bits) {
  CDibImage image;
  EXPECT_TRUE(image.create(width, height, bits));
  // Blue equals the index, which keeps the entries distinct even where red wraps: entry 100 gets
  // 300 - 256 = 44.
  for (int i = 0; i < image.palette_size(); ++i) {
    image.set_palette_entry(i, {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                static_cast<std::uint8_t>(i * 3), 0});
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each row starts 5 indexes further on than the one above, so in a 4-bit image pixel (0, 1)
      // has index 5.
      const int index = (x + y * 5) % image.palette_size();
      std::uint8_t* line = image.row(y);
      // The leftmost pixel sits in the highest bit: x = 10 goes to byte 1, shifted left by 5. The
      // OR can set bits but not clear them, so this relies on create handing out zeroed rows.
      if (bits == 1) line[x / 8] = static_cast<std::uint8_t>(line[x / 8] | index << (7 - x % 8));
      // Even x takes the high half of the byte and odd x the low half, so x = 3 lands in the low
      // half of byte 1.
      if (bits == 4) line[x / 2] = static_cast<std::uint8_t>(line[x / 2] | (x % 2 == 0 ? index << 4 : index));
      if (bits == 8) line[x] = static_cast<std::uint8_t>(index);
    }
  }
  return image;
}

// An 8-bit image of pseudo-random indexes: LZW finds few repeats and fills its code table often.
CDibImage noise_image(int width, int height) {
  // Taken for its size and palette; the loop below overwrites the pixels.
  CDibImage image = palette_image(width, height, 8);
  std::uint32_t state = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The fixed start value and the defined wrap-around of unsigned arithmetic give the same
      // noise on each run.
      state = state * 1103515245u + 12345u;
      // The low bits of such a generator repeat after short periods, so the index comes from bits
      // 16 to 23.
      image.row(y)[x] = static_cast<std::uint8_t>(state >> 16);
    }
  }
  return image;
}

// Compares colours, not indexes or bit counts, so a palette image can match a true-colour one. A
// failed ASSERT leaves this helper at the first difference, but the calling test carries on.
void expect_same_pixels(const CDibImage& a, const CDibImage& b) {
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      ASSERT_EQ(a.pixel_color(x, y), b.pixel_color(x, y)) << x << "," << y;
    }
  }
}

TEST(DibImage, CreateRaisesTheBitCountAndSizesTheBlock) {
  struct create_case {
    int bits_asked;
    int bits;
    int palette;
    int row_size;  // of a 10-pixel row, padded to 4 bytes
  };
  // A depth between the supported ones goes up to the next, while 32 comes down to 24. Row sizes
  // round up to 4 bytes: 10 pixels at 4 bits need 5 bytes and get 8, at 24 bits they need 30 and
  // get 32.
  const create_case cases[] = {
      {1, 1, 2, 4}, {2, 4, 16, 8}, {4, 4, 16, 8}, {5, 8, 256, 12}, {8, 8, 256, 12}, {9, 24, 0, 32}, {32, 24, 0, 32},
  };
  for (const create_case& c : cases) {
    SCOPED_TRACE(c.bits_asked);
    CDibImage image;
    ASSERT_TRUE(image.create(10, 3, c.bits_asked));
    EXPECT_EQ(image.bit_count(), c.bits);
    EXPECT_EQ(image.palette_size(), c.palette);
    EXPECT_EQ(image.row_size(), c.row_size);
    EXPECT_EQ(image.color_kind(), c.bits <= 8 ? 1 : 2);
    EXPECT_EQ(image.header().size_image, static_cast<std::uint32_t>(c.row_size * 3));
    // The block holds a 40-byte header, 4 bytes per palette entry and the rows. The 4-bit case
    // gives 40 + 64 + 24 = 128.
    EXPECT_EQ(image.block().size(), 40u + c.palette * 4u + c.row_size * 3u);
  }
  CDibImage image;
  EXPECT_FALSE(image.create(0, 5, 24));
  // This would need 16384 * 16384 * 3 = 805306368 bytes of pixels; create answers false and the
  // image stays empty.
  EXPECT_FALSE(image.create(1 << 14, 1 << 14, 24));
  EXPECT_TRUE(image.empty());
}

TEST(DibImage, PixelAccessAnswersPaletteAndTrueColours) {
  CDibImage image = palette_image(9, 2, 4);
  EXPECT_EQ(image.pixel_index(1, 0), 1);
  EXPECT_EQ(image.pixel_index(0, 1), 5);
  // 0x00BBGGRR of entry 5: blue 5, green 250, red 15.
  EXPECT_EQ(image.pixel_color(0, 1), 0x0005FA0Fu);
  // Outside the image the answer is index 0 while no transparent index has been set.
  EXPECT_EQ(image.pixel_index(-1, 0), 0);
  // With a transparent index set, positions outside the image answer that index, and pixel_color
  // its palette colour: entry 3 is blue 3, green 252, red 9. x = 9 is the first column past the
  // edge.
  image.transparent_index = 3;
  EXPECT_EQ(image.pixel_index(9, 0), 3);
  EXPECT_EQ(image.pixel_color(0, 7), 0x0003FC09u);
  const CDibImage colour = true_color_image(4, 4);
  const std::uint8_t* pixel = colour.row(2) + 3 * 3;
  EXPECT_EQ(colour.pixel_color(3, 2), static_cast<std::uint32_t>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]));
  // A true-colour image has no palette to fall back on, so outside positions give 0.
  EXPECT_EQ(colour.pixel_color(4, 0), 0u);
}

struct round_trip_case {
  dib_type type;
  int bits;
};

TEST(DibImage, LosslessFormatsReadBackEveryPixel) {
  // GIF and ICO have no 24-bit row because save refuses them, as RefusedSavesSayWhy checks.
  const round_trip_case cases[] = {
      {dib_type::bmp, 1}, {dib_type::bmp, 4}, {dib_type::bmp, 8}, {dib_type::bmp, 24},
      {dib_type::png, 1}, {dib_type::png, 4}, {dib_type::png, 8}, {dib_type::png, 24},
      {dib_type::gif, 1}, {dib_type::gif, 4}, {dib_type::gif, 8},
      {dib_type::ico, 1}, {dib_type::ico, 4}, {dib_type::ico, 8},
      {dib_type::tiff, 1}, {dib_type::tiff, 4}, {dib_type::tiff, 8}, {dib_type::tiff, 24},
  };
  for (const round_trip_case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.bits) + " bits");
    // Odd sizes exercise the row padding; 150 x 90 pixels fill the GIF code table more than once.
    std::vector<CDibImage> images;
    // The padding differs by depth: a row of 151 true-colour pixels takes 453 bytes and is padded
    // to 456, one of 150 pixels at 1 bit takes 19 and is padded to 20.
    images.push_back(c.bits == 24 ? true_color_image(151, 89) : palette_image(150, 90, c.bits));
    if (c.bits == 8) images.push_back(noise_image(130, 110));
    for (CDibImage& image : images) {
      std::vector<std::uint8_t> file;
      ASSERT_TRUE(image.save(file, c.type)) << image.last_error();
      CDibImage loaded;
      // The explicit span picks the overload that reads bytes; load also accepts a path.
      ASSERT_TRUE(loaded.load(std::span<const std::uint8_t>(file), c.type)) << loaded.last_error();
      expect_same_pixels(image, loaded);
    }
  }
}

TEST(DibImage, JpegAtQuality100KeepsTheSizeAndNearlyEveryColour) {
  CDibImage image;
  ASSERT_TRUE(image.create(37, 21, 24));
  // JPEG is lossy, so the picture is two flat areas, white above row 10 and black from there on.
  // The pixels probed below, in rows 2 and 18, lie well away from the edge, where compression
  // could smear the colours.
  for (int y = 0; y < 21; ++y) std::fill_n(image.row(y), 37 * 3, y < 10 ? 255 : 0);
  image.quality = 100;
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(image.save(file, dib_type::jpeg));
  CDibImage loaded;
  ASSERT_TRUE(loaded.load(std::span<const std::uint8_t>(file), dib_type::jpeg));
  EXPECT_EQ(loaded.width(), 37);
  EXPECT_EQ(loaded.height(), 21);
  EXPECT_EQ(loaded.bit_count(), 24);
  EXPECT_NEAR(static_cast<int>(loaded.pixel_color(5, 2) & 0xFF), 255, 4);
  EXPECT_NEAR(static_cast<int>(loaded.pixel_color(5, 18) & 0xFF), 0, 4);
}

TEST(DibImage, RefusedSavesSayWhy) {
  struct refusal {
    CDibImage image;
    dib_type type;
    const char* error;
  };
  // The first image fails by its width: an icon's directory stores the width in one byte and can
  // express at most 256, not 300. The second fails by its depth, being only 10 pixels wide.
  refusal cases[] = {
      {palette_image(300, 10, 8), dib_type::ico, "Can't save this image as icon"},
      {true_color_image(10, 10), dib_type::ico, "Can't save this image as icon"},
      {true_color_image(10, 10), dib_type::gif, "GIF Images must be 8 bit or less"},
      {CDibImage(), dib_type::png, "No image to save"},
      {true_color_image(2, 2), static_cast<dib_type>(9), "Unknown image type"},
  };
  for (refusal& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::uint8_t> file;
    EXPECT_FALSE(c.image.save(file, c.type));
    EXPECT_EQ(c.image.last_error(), c.error);
  }
}

TEST(DibImage, BadFilesFailWithAReasonAndLeaveTheImage) {
  std::vector<std::uint8_t> valid;
  CDibImage source = palette_image(20, 10, 8);
  ASSERT_TRUE(source.save(valid, dib_type::gif));
  for (const dib_type type :
       {dib_type::bmp, dib_type::gif, dib_type::jpeg, dib_type::png, dib_type::ico, dib_type::tiff}) {
    SCOPED_TRACE(static_cast<int>(type));
    std::vector<std::uint8_t> file;
    CDibImage whole = palette_image(20, 10, 8);
    ASSERT_TRUE(whole.save(file, type == dib_type::jpeg ? dib_type::bmp : type));
    // The JPEG case replaces the saved bytes with a short hand-written beginning of a file.
    if (type == dib_type::jpeg) file = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x7F, 0xFF, 0x7F, 0xFF};
    for (const std::size_t keep : {std::size_t{0}, std::size_t{5}, file.size() / 2}) {
      // Its size and depth differ from the 20 x 10, 8-bit picture in the file, so a failed load
      // that had already changed the image would show.
      CDibImage image = true_color_image(3, 3);
      const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(keep));
      // A reader may accept a shortened file, and the test then asks nothing more. Its demands are
      // on refusals: a reason must be given and the old image kept.
      if (image.load(std::span<const std::uint8_t>(cut), type)) continue;
      EXPECT_FALSE(image.last_error().empty());
      EXPECT_EQ(image.width(), 3);
      EXPECT_EQ(image.bit_count(), 24);
    }
  }
  CDibImage image;
  EXPECT_FALSE(image.load("/nonexistent/picture.png", dib_type::png));
  EXPECT_FALSE(image.last_error().empty());
}

TEST(DibImage, FramesAreChosenByIndex) {
  std::vector<std::uint8_t> file;
  CDibImage image = palette_image(4, 4, 8);
  ASSERT_TRUE(image.save(file, dib_type::tiff));
  CDibImage loaded;
  // Frames count from 0, so index 1 asks for a second page in a file that has one.
  loaded.frame_index = 1;
  EXPECT_FALSE(loaded.load(std::span<const std::uint8_t>(file), dib_type::tiff));
  EXPECT_EQ(loaded.last_error(), "Error: page not present in TIFF file");
  file.clear();
  ASSERT_TRUE(image.save(file, dib_type::ico));
  // frame_index is still 1 here, so the icon reader has to refuse the missing frame as well.
  EXPECT_FALSE(loaded.load(std::span<const std::uint8_t>(file), dib_type::ico));
  loaded.frame_index = 0;
  ASSERT_TRUE(loaded.load(std::span<const std::uint8_t>(file), dib_type::ico));
  EXPECT_EQ(loaded.frame_count, 1);
}

TEST(DibImage, GifKeepsTheTransparentIndexAndDelay) {
  CDibImage image = palette_image(6, 6, 8);
  image.transparent_index = 7;
  image.frame_delay = 25;
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(image.save(file, dib_type::gif));
  // This image is never given 7 or 25, so both values have to arrive through the file.
  CDibImage loaded;
  ASSERT_TRUE(loaded.load(std::span<const std::uint8_t>(file), dib_type::gif));
  EXPECT_EQ(loaded.transparent_index, 7);
  EXPECT_EQ(loaded.frame_delay, 25);
  EXPECT_EQ(loaded.frame_count, 1);
}

TEST(DibImage, ImageOfADrawnBitmapIsTrueColour) {
  platform::freetype_font_engine fonts(VELMORANT_FONT_DIR);
  platform::cairo_canvas canvas(5, 4, fonts);
  // The expected 0x001E140A is this colour with blue on top: 30 is 1E, 20 is 14 and 10 is 0A.
  // Pixels outside the rectangle show the white a new canvas starts with.
  canvas.fill_rect({1, 1, 3, 2}, platform::color{10, 20, 30});
  const CDibImage image(canvas);
  EXPECT_EQ(image.bit_count(), 24);
  EXPECT_EQ(image.pixel_color(1, 1), 0x001E140Au);
  EXPECT_EQ(image.pixel_color(0, 0), 0x00FFFFFFu);
  // Asking for 8 bits gives a palette image; with two colours on the canvas, both survive exactly.
  const CDibImage palette(canvas, 8);
  EXPECT_EQ(palette.bit_count(), 8);
  EXPECT_EQ(palette.pixel_color(2, 1), 0x001E140Au);
  EXPECT_EQ(palette.pixel_color(4, 3), 0x00FFFFFFu);
}

TEST(DibImage, QuantisingKeepsFewColoursExactlyAndFitsManyToTheFixedPalette) {
  CDibImage few;
  ASSERT_TRUE(few.create(16, 16, 24));
  for (int y = 0; y < 16; ++y) {
    // x * 16 + y takes each value from 0 to 255 once, so the image has 256 greys, exactly as many
    // as an 8-bit palette can hold.
    for (int x = 0; x < 16; ++x) std::fill_n(few.row(y) + x * 3, 3, static_cast<std::uint8_t>(x * 16 + y));
  }
  expect_same_pixels(dib_quantize(few, 8), few);
  // The formulas of true_color_image give 64 * 64 = 4096 different colours here, too many for a
  // palette of 256.
  const CDibImage many = true_color_image(64, 64);
  const CDibImage fitted = dib_quantize(many, 8);
  ASSERT_EQ(fitted.bit_count(), 8);
  for (int y = 0; y < 64; y += 7) {
    for (int x = 0; x < 64; x += 5) {
      const std::uint32_t a = many.pixel_color(x, y);
      const std::uint32_t b = fitted.pixel_color(x, y);
      // Squared distance over the three channels. Six levels from 0 to 255 lie 51 apart, so a
      // channel is at most 25.5 from the nearest one; rounding that up to 26 gives the limit 3 *
      // 26 * 26 = 2028.
      int distance = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        distance += d * d;
      }
      // No farther than the nearest corner of the 6-level colour cube can be.
      EXPECT_LE(distance, 3 * 26 * 26);
    }
  }
}

}  // namespace

namespace {

TEST(DibImage, PaletteSettersFillTheEntries) {
  CDibImage image;
  ASSERT_TRUE(image.create(2, 2, 1));
  const std::uint8_t red[] = {10, 200};
  const std::uint8_t green[] = {20, 210};
  const std::uint8_t blue[] = {30, 220};
  // The arrays come as red, green, blue, but dib_rgb lists blue first, so entry 1 reads 220, 210,
  // 200.
  image.set_palette(red, green, blue);
  EXPECT_EQ(image.palette_entry(1), (dib_rgb{220, 210, 200, 0}));
  // With green and blue left empty, the red values serve for the three channels and make a grey
  // palette.
  image.set_palette(red, {}, {});
  EXPECT_EQ(image.palette_entry(0), (dib_rgb{10, 10, 10, 0}));
  // Three triples for a palette of two entries: the surplus one is ignored. Triples are in red,
  // green, blue order, so 4, 5, 6 becomes {6, 5, 4}.
  const std::uint8_t triples[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  image.set_palette_rgb(triples);
  EXPECT_EQ(image.palette_entry(1), (dib_rgb{6, 5, 4, 0}));
  // A list shorter than the palette replaces the entries it covers and leaves the rest, so entry 1
  // keeps its earlier value.
  const dib_rgb entries[] = {{9, 9, 9, 0}};
  image.set_palette_entries(entries);
  EXPECT_EQ(image.palette_entry(0), (dib_rgb{9, 9, 9, 0}));
  EXPECT_EQ(image.palette_entry(1), (dib_rgb{6, 5, 4, 0}));
}

TEST(DibImage, DrawStretchesAndLeavesTheTransparentColourOut) {
  CDibImage image;
  ASSERT_TRUE(image.create(2, 1, 8));
  image.set_palette_entry(0, {0, 0, 255, 0});    // red
  image.set_palette_entry(1, {255, 255, 255, 0});  // white
  image.row(0)[0] = 0;
  image.row(0)[1] = 1;
  platform::freetype_font_engine fonts(VELMORANT_FONT_DIR);
  platform::cairo_canvas canvas(6, 3, fonts);
  // Blue occurs in neither half of the image. On the canvas's initial white, a white half that was
  // left out would look the same as one that was drawn.
  canvas.fill_rect({0, 0, 6, 3}, {0, 0, 255});
  image.transparent_index = 1;
  // Twice as wide and twice as high, at (1, 1): the red half covers x 1 and 2, the white half is left out.
  image.draw(canvas, 1, 1, 4, 2);
  const platform::color red{255, 0, 0};
  const platform::color blue{0, 0, 255};
  const platform::color row[] = {blue, red, red, blue, blue, blue};
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(canvas.pixel({x, 0}), blue) << x;
    EXPECT_EQ(canvas.pixel({x, 1}), row[x]) << x;
    EXPECT_EQ(canvas.pixel({x, 2}), row[x]) << x;
  }
  // -1 switches transparency off, and a width and height of -1 draw the image at its own 2 x 1
  // size, so pixel (1, 0) turns white.
  image.transparent_index = -1;
  image.draw(canvas, 0, 0, -1, -1);
  EXPECT_EQ(canvas.pixel({1, 0}), (platform::color{255, 255, 255}));
}

}  // namespace
