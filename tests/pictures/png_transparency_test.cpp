/*
 * Checks how PNG pictures gain transparency: alpha computed from lightness, pure white marked as
 * the transparent colour, and the resolution stored along with it. Sources are made with rgb_png
 * or a CDibImage, and facts_of decodes a result with libpng itself, so the expectations do not
 * rest on the project's own reader. The fixture installs a settings profile for each test, through
 * which the resolution setting is fed. The last tests cover rewriting files in place and leaving
 * them alone on failure.
 */
#include "pictures/raster/png_transparency.h"

#include <gtest/gtest.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <optional>
#include <vector>

#include <png.h>

#include "picture_test_files.h"
#include "pictures/raster/dib_image.h"
#include "platform/app_settings.h"
#include "platform/memory_profile.h"
#include "platform/services.h"

namespace {

// The settings profile of one test.
class PngTransparency : public testing::Test {
 protected:
  // Must stay declared before installed_, which is built from it: members are initialised in order
  // of declaration and destroyed in reverse, so the override goes first.
  platform::memory_profile profile;

 private:
  const platform::services& base_ = platform::current_services();
  platform::services_override installed_{
      platform::services{profile, base_.prompter, base_.clock_source, base_.folder_source, base_.state, base_.fonts}};
};

// An opaque RGB PNG of one row of the given colours.
std::vector<std::uint8_t> rgb_png(const std::vector<std::array<std::uint8_t, 3>>& colors) {
  CDibImage image;
  EXPECT_TRUE(image.create(static_cast<int>(colors.size()), 1, 24));
  for (std::size_t x = 0; x < colors.size(); ++x) {
    // The image keeps its pixels as blue, green, red, so the colour's parts go in reversed.
    image.row(0)[x * 3] = colors[x][2];
    image.row(0)[x * 3 + 1] = colors[x][1];
    image.row(0)[x * 3 + 2] = colors[x][0];
  }
  std::vector<std::uint8_t> file;
  EXPECT_TRUE(image.save(file, dib_type::png));
  return file;
}

// What a PNG decoder sees: the colour type, the pixels of the first row as RGBA, the pHYs chunk
// and the tRNS colour.
struct png_facts {
  int color_type = -1;
  std::vector<std::uint8_t> rgba;
  std::optional<std::uint32_t> pixels_per_meter;
  std::optional<int> transparent_red;
};

struct reader_state {
  const std::vector<std::uint8_t>* file;
  std::size_t at;
};

// Serves libpng from memory. png_error does not return but jumps to the setjmp in inspect, so the
// copy below runs only when enough bytes are left, and `at` never passes the file's size.
void read_from(png_structp png, png_bytep out, png_size_t count) {
  auto* state = static_cast<reader_state*>(png_get_io_ptr(png));
  if (state->file->size() - state->at < count) png_error(png, "short");
  std::copy_n(state->file->data() + state->at, count, out);
  state->at += count;
}

// The facts and the row buffer belong to the caller, so a jump out of libpng leaves no vector of
// this function without its destructor. The results count only when true is returned.
bool inspect(const std::vector<std::uint8_t>& file, png_facts& facts, std::vector<std::uint8_t>& row) {
  reader_state state{&file, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // This is reached a second time, with a value other than 0, when libpng reports an error in any
  // call below.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &state, read_from);
  png_read_info(png, info);
  facts.color_type = png_get_color_type(png, info);
  png_uint_32 x_ppm = 0;
  png_uint_32 y_ppm = 0;
  int unit = 0;
  // A resolution is taken over only if it is equal in both directions and given per metre;
  // otherwise the field stays empty.
  if (png_get_pHYs(png, info, &x_ppm, &y_ppm, &unit) != 0 && x_ppm == y_ppm && unit == PNG_RESOLUTION_METER) {
    facts.pixels_per_meter = x_ppm;
  }
  png_color_16p color = nullptr;
  if (png_get_tRNS(png, info, nullptr, nullptr, &color) != 0) facts.transparent_red = color->red;
  // Gives RGB pixels a fourth byte of 255, so both colour types compare as four bytes per pixel; a
  // file with real alpha keeps its own. It has to come before png_read_update_info, or the row
  // size would be 6 instead of 8 bytes for two RGB pixels.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  row.resize(png_get_rowbytes(png, info));
  png_read_row(png, row.data(), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

png_facts facts_of(const std::vector<std::uint8_t>& file) {
  png_facts facts;
  std::vector<std::uint8_t> row;
  EXPECT_TRUE(inspect(file, facts, row));
  facts.rgba = row;
  return facts;
}

TEST_F(PngTransparency, AlphaComesFromTheLightnessOfNearGreyPixels) {
  struct alpha_case {
    std::array<std::uint8_t, 3> rgb;
    std::uint8_t alpha;
  };
  const alpha_case cases[] = {
      {{255, 255, 255}, 0},    // white background
      {{0, 0, 0}, 255},        // black ink
      {{128, 128, 128}, 255},  // greys of 128 or less stay opaque
      {{129, 129, 129}, 252},  // (255 - 129) x 2
      {{200, 200, 200}, 110},  // (255 - 200) x 2
      {{230, 240, 235}, 37},   // near grey: (255 - 236.45) x 2 = 37.1, truncated
      {{200, 220, 255}, 255},  // light blue: its channels differ by more than 15 per cent
      {{150, 150, 160}, 255},  // near grey but dark: (255 - 151.1) x 2 is 127 or more
      {{255, 0, 0}, 255},      // coloured ink
  };
  std::vector<std::uint8_t> rgba;
  // The pixels start opaque, so an expected 255 means that the alpha was left alone.
  for (const alpha_case& c : cases) rgba.insert(rgba.end(), {c.rgb[0], c.rgb[1], c.rgb[2], 255});
  png_alpha_from_brightness(rgba, png_alpha_factor);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rgba[i * 4 + 3], cases[i].alpha);
    EXPECT_EQ(rgba[i * 4], cases[i].rgb[0]);
  }
}

TEST_F(PngTransparency, ReencodingAddsAlphaAndTheResolutionOfTheSetting) {
  struct resolution_case {
    std::optional<int> setting;
    std::optional<std::uint32_t> pixels_per_meter;
  };
  // Dots per inch become dots per metre, rounded: 72 / 0.0254 = 2834.6 gives 2835. The limits 36
  // and 1200 are still accepted, while 35 and 1201 yield no resolution at all.
  const resolution_case cases[] = {
      {std::nullopt, 2835}, {72, 2835},         {300, 11811},         {1200, 47244},
      {36, 1417},           {35, std::nullopt}, {1201, std::nullopt},
  };
  const std::vector<std::uint8_t> source = rgb_png({{255, 255, 255}, {0, 0, 0}, {200, 200, 200}});
  for (const resolution_case& c : cases) {
    SCOPED_TRACE(c.setting.value_or(-1));
    // A written value stays in the profile for the following rounds, so the case without a setting
    // has to come first.
    if (c.setting) profile.write_int(platform::settings_section, "PNGRes", *c.setting);
    const std::optional<std::vector<std::uint8_t>> result =
        png_reencode_buffer(source, png_alpha_factor, png_resolution_setting());
    ASSERT_TRUE(result);
    const png_facts facts = facts_of(*result);
    EXPECT_EQ(facts.color_type, PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(facts.pixels_per_meter, c.pixels_per_meter);
    EXPECT_EQ(facts.rgba, (std::vector<std::uint8_t>{255, 255, 255, 0, 0, 0, 0, 255, 200, 200, 200, 110}));
  }
}

TEST_F(PngTransparency, EncodingStraightFromTheImageGivesTheReencodedBytes) {
  CDibImage image;
  ASSERT_TRUE(image.create(23, 9, 24));
  for (int y = 0; y < 9; ++y) {
    // The values wrap at 256, which spreads varied colours over the image: x = 68, y = 8 gives
    // 1068, stored as 44. A row has 69 bytes, not a multiple of four.
    for (int x = 0; x < 23 * 3; ++x) image.row(y)[x] = static_cast<std::uint8_t>(x * 11 + y * 40);
  }
  std::vector<std::uint8_t> opaque;
  ASSERT_TRUE(image.save(opaque, dib_type::png));
  const std::optional<std::vector<std::uint8_t>> reencoded = png_reencode_buffer(opaque, png_alpha_factor, 300);
  const std::optional<std::vector<std::uint8_t>> direct = png_encode_transparent(image, png_alpha_factor, 300);
  ASSERT_TRUE(reencoded);
  EXPECT_EQ(direct, reencoded);
  // An image that was never created has nothing to encode and gives no result.
  EXPECT_FALSE(png_encode_transparent(CDibImage(), png_alpha_factor, 300));
}

TEST_F(PngTransparency, WhiteTransparentMarksPureWhiteAndKeepsThePixels) {
  picture_folder folder;
  const std::vector<std::uint8_t> source = rgb_png({{255, 255, 255}, {10, 20, 30}});
  write_bytes(folder / "picture.png", std::string(source.begin(), source.end()));
  ASSERT_TRUE(png_white_transparent(folder / "picture.png"));
  const std::string written = read_bytes(folder / "picture.png");
  const png_facts facts = facts_of(std::vector<std::uint8_t>(written.begin(), written.end()));
  EXPECT_EQ(facts.color_type, PNG_COLOR_TYPE_RGB);
  EXPECT_EQ(facts.transparent_red, 255);
  EXPECT_FALSE(facts.pixels_per_meter);
  // White still shows 255 as its fourth byte, because the transparent colour is stored beside the
  // pixels and inspect does not apply it; that byte is the filler.
  EXPECT_EQ(facts.rgba, (std::vector<std::uint8_t>{255, 255, 255, 255, 10, 20, 30, 255}));
}

TEST_F(PngTransparency, PaletteImagesKeepTheirPaletteAndGetNoWhiteTransparency) {
  CDibImage image;
  ASSERT_TRUE(image.create(4, 2, 8));
  image.set_palette_entry(1, {255, 255, 255, 0});
  image.row(0)[1] = 1;
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(image.save(file, dib_type::png));
  // White is in the palette and in use here, yet the call must refuse the picture.
  EXPECT_FALSE(png_white_transparent_buffer(file));
  const std::optional<std::vector<std::uint8_t>> reencoded = png_reencode_buffer(file, png_alpha_factor, 72);
  ASSERT_TRUE(reencoded);
  CDibImage loaded;
  ASSERT_TRUE(loaded.load(std::span<const std::uint8_t>(*reencoded), dib_type::png));
  // Still 8 bits per pixel, so re-encoding has not widened the palette picture to RGBA.
  EXPECT_EQ(loaded.bit_count(), 8);
  EXPECT_EQ(loaded.pixel_color(1, 0), 0x00FFFFFFu);
  EXPECT_EQ(loaded.pixel_color(0, 0), 0u);
}

TEST_F(PngTransparency, MakeTransparentRewritesTheFileInPlace) {
  picture_folder folder;
  const std::vector<std::uint8_t> source = rgb_png({{255, 255, 255}});
  write_bytes(folder / "picture.png", std::string(source.begin(), source.end()));
  ASSERT_TRUE(png_make_transparent(folder / "picture.png"));
  const std::string written = read_bytes(folder / "picture.png");
  EXPECT_EQ(facts_of(std::vector<std::uint8_t>(written.begin(), written.end())).rgba,
            (std::vector<std::uint8_t>{255, 255, 255, 0}));
  // The picture is the only file left, so the rewrite leaves no second file behind.
  EXPECT_EQ(folder.names().size(), 1u);
}

TEST_F(PngTransparency, FilesThatAreNoPngFailBothAndStayAsTheyWere) {
  picture_folder folder;
  const std::vector<std::uint8_t> png = rgb_png({{1, 2, 3}});
  // The last case ends 7 bytes behind the header chunk, since the signature takes 8 bytes and that
  // chunk 25. It begins like a real PNG and fails only later.
  const std::string cases[] = {"", "not a picture", std::string(png.begin(), png.begin() + 40)};
  for (const std::string& bytes : cases) {
    write_bytes(folder / "picture.png", bytes);
    EXPECT_FALSE(png_make_transparent(folder / "picture.png"));
    EXPECT_FALSE(png_white_transparent(folder / "picture.png"));
    EXPECT_EQ(read_bytes(folder / "picture.png"), bytes);
  }
  EXPECT_FALSE(png_make_transparent(folder / "missing.png"));
  // A failed call on a missing file must not create it.
  EXPECT_EQ(folder.names().size(), 1u);
}

}  // namespace
