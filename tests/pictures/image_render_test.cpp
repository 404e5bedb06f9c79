#include "pictures/raster/image_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "core/mybufferinputstream.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "real_font_services.h"

namespace {

// An editor of y = (x + 1) / x laid out on the real fonts it is drawn with.
class ImageRender : public testing::Test, protected real_font_services {
 protected:
  ImageRender() { load("\\B{\\C(y)\\S(187)\\T(6,1){\\B{\\C(x)\\S(378)\\C(1)}\\B{\\C(x)}\\V(25)}}"); }

  void load(const std::string& content) {
    const std::string text =
        "\\INFORMATION{\\CREATOR(Test)\\VERSION(5, 7, 0)}\\SETTING{\\BKCLR(0)}\\CONTENT{" + content + "}";
    mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
    ceqn_import_mgr reader;
    ceq_ptr owned_root = reader.import_document(&stream, 0);
    ceq* const root = owned_root.get();
    editor.set_root(std::move(owned_root));
    editor.relayout(root);
    editor.set_caret(root, nullptr);
    editor.set_view_rate(100);
  }

  ceqn_editor editor;
};

bool has_ink(const CDibImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel_color(x, y) & 0xFF) < 64) return true;
    }
  }
  return false;
}

TEST_F(ImageRender, DrawsAtTheZoomAndLeavesTheEditorsViewRate) {
  const myrect box_at_100 = editor.root()->box;
  std::string error;
  CDibImage at_100;
  CDibImage at_300;
  ASSERT_TRUE(draw_equation_image(editor, fonts, 100, at_100, error)) << error;
  ASSERT_TRUE(draw_equation_image(editor, fonts, 300, at_300, error)) << error;
  EXPECT_EQ(editor.view_rate, 100u);
  EXPECT_EQ(editor.root()->box, box_at_100);
  EXPECT_EQ(at_100.bit_count(), 24);
  // A margin of 4 white pixels around the ink, which scales with the zoom.
  EXPECT_NEAR(at_300.width() - 8, 3 * (at_100.width() - 8), 9);
  EXPECT_NEAR(at_300.height() - 8, 3 * (at_100.height() - 8), 9);
  for (const CDibImage* image : {&at_100, &at_300}) {
    EXPECT_TRUE(has_ink(*image));
    EXPECT_EQ(image->pixel_color(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(image->pixel_color(image->width() - 1, image->height() - 1), 0x00FFFFFFu);
  }
}

TEST_F(ImageRender, PicturesTooLargeAreRefused) {
  std::string row;
  for (int i = 0; i < 120; ++i) row += "\\C(W)";
  load("\\B{" + row + "}");
  std::string error;
  CDibImage image;
  ASSERT_TRUE(draw_equation_image(editor, fonts, 100, image, error)) << error;
  // 120 letters of about 11 points are wider than 16,384 pixels at 3,200 percent.
  EXPECT_FALSE(draw_equation_image(editor, fonts, 3200, image, error));
  EXPECT_NE(error.find("larger than 16384 pixels"), std::string::npos) << error;
  EXPECT_EQ(editor.view_rate, 100u);
}

// Whether a row of an image holds a pixel darker than `level` (blue channel, white 255).
bool row_darker_than(const CDibImage& image, int y, std::uint32_t level) {
  for (int x = 0; x < image.width(); ++x) {
    if ((image.pixel_color(x, y) & 0xFF) < level) return true;
  }
  return false;
}

// Arrow accents on E and B as the Accent sheet puts them on a letter. Their glyphs' shafts are
// thinner than a pixel at 100 % and at 50 %: each must still show as a line of dark pixels, not
// a grey one or none. The accent is the first run of inked rows from the top, which blank rows
// part from the letter.
TEST_F(ImageRender, ArrowAccentShaftsShowAsALineOfDarkPixels) {
  struct accent_case {
    int type;
    const char* what;
  };
  const accent_case accents[] = {
      {3, "vector"}, {26, "left-right vector"}, {27, "right vector"}, {28, "right harpoon"}, {29, "left harpoon"},
  };
  constexpr std::uint32_t ink = 224;
  constexpr std::uint32_t dark = 80;
  for (const char* letter : {"E", "B"}) {
    for (const std::uint32_t rate : {100u, 50u}) {
      for (const accent_case& a : accents) {
        const std::string where = std::string(a.what) + " over " + letter + " at " + std::to_string(rate) + " %";
        std::string error;
        CDibImage image;
        load("\\B{\\A(2," + std::to_string(a.type) + "){\\C(" + letter + ")}}");
        ASSERT_TRUE(draw_equation_image(editor, fonts, rate, image, error)) << error;
        int top = 0;
        while (top < image.height() && !row_darker_than(image, top, ink)) ++top;
        int bottom = top;
        while (bottom < image.height() && row_darker_than(image, bottom, ink)) ++bottom;
        int letter_top = bottom;
        while (letter_top < image.height() && !row_darker_than(image, letter_top, ink)) ++letter_top;
        ASSERT_LT(letter_top, image.height()) << where << ": the accent is not apart from the letter";
        // The accent's width in ink, and the most dark pixels along one of its rows.
        int left = image.width();
        int right = 0;
        int longest_dark = 0;
        for (int y = top; y < bottom; ++y) {
          int dark_pixels = 0;
          for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t blue = image.pixel_color(x, y) & 0xFF;
            if (blue < ink) {
              left = std::min(left, x);
              right = std::max(right, x + 1);
            }
            dark_pixels += blue < dark ? 1 : 0;
          }
          longest_dark = std::max(longest_dark, dark_pixels);
        }
        EXPECT_GE(2 * longest_dark, right - left) << where << ": the shaft is not a dark line";
      }
    }
  }
}

}  // namespace
