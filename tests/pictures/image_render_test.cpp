#include "pictures/raster/image_render.h"

#include <gtest/gtest.h>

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

}  // namespace
