#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "editing/real_font_doubles.h"
#include "model/tree/ceq.h"
#include "platform/freetype_font_engine.h"
#include "platform/image_canvas.h"
#include "platform/platform_doubles.h"
#include "platform/services.h"

namespace {

constexpr int margin = 40;

void collect_leaves(ceq* node, std::vector<ceq*>& out) {
  for (ceq* n = node; n != nullptr; n = n->next) {
    if (n->child != nullptr) {
      collect_leaves(n->child, out);
    } else if (n->kind != kind_box) {
      out.push_back(n);
    }
  }
}

// The rectangle of every pixel that is not white, relative to (margin, margin); empty without ink.
myrect ink_of(const platform::image_canvas& image) {
  myrect ink{image.width(), image.height(), 0, 0};
  const platform::color white{255, 255, 255};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (*image.pixel({x, y}) == white) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
    }
  }
  ink.offset(-margin, -margin);
  return ink;
}

// The leaf drawn alone at its box's size, `margin` pixels from the image's edges; null when no image is made.
std::unique_ptr<platform::image_canvas> drawn_alone(ceqn_draw& painter, platform::font_engine& fonts, ceq* leaf) {
  std::unique_ptr<platform::image_canvas> image =
      fonts.make_image(leaf->box.width() + 2 * margin, leaf->box.height() + 2 * margin);
  if (image == nullptr) return nullptr;
  const myrect box = leaf->box;
  leaf->box.offset(margin - box.left, margin - box.top);
  painter.draw_leaf(*image, leaf);
  leaf->box = box;
  return image;
}

bool holds(const myrect& outer, const myrect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The painter keeps exactly the extent of an unchanged node and draws changed neighbours next to
// it, so every leaf must ink only inside its extent: drawn alone, at its box's size, on white.
TEST(InkExtent, LeavesInkOnlyInsideTheirExtent) {
  real_font_doubles real;
  platform::freetype_font_engine& fonts = real.fonts;
  struct ink_case {
    const char* shows;
    const char* content;
  };
  const ink_case cases[] = {
      {"letters, digits and signs", R"(\B{\C(abcdefghijklmnopqrstuvwxyz)\C(ABCDEFGHIJKLMNOPQRSTUVWXYZ)\C(0123456789+-=\(\))})"},
      // Drawn at the size measured (the view size rounded): at 400 % a level of 69.6 pixels is
      // measured at 70 and would be drawn at 69 if truncated.
      {"characters in a large template", R"(\B{\T(59){\B{\C(x2)\S(405)}}})"},
      // Drawn at the size measured (the view size rounded), a unit wider than the box.
      {"large operator", R"(\B{\L(84,1)})"},
      {"arrow of a long-arrow template", R"(\B{\T(38,0){\B{\C(1)}\B{}\L(84,1)}})"},
      {"repeated large operator", R"(\B{\L(450,2)})"},
      // Rings of contour integrals: an ellipse's outline, arrow circles set off centre.
      {"contour integral rings", R"(\B{\I(1,1)\I(2,1)\I(3,1)\I(2,2)})"},
      // Outlines through the right and bottom edges of the box.
      {"angle brackets", R"(\B{\T(0,2){\B{\C(x)}\V(9)\V(10)}})"},
      // I-beams on a zero-width box.
      {"ascent and descent struts", R"(\B{\MSA\C(a)\MSD})"},
      // One-pixel outlines with sharp corners: no mitred spike past the box.
      {"overbrace", R"(\B{\T(3){\B{\C(x)}\B{\C(n)}\V(15)}})"},
      {"fraction rule", R"(\B{\T(6){\B{\C(b)}\B{\C(a)}\V(23)}})"},
      // Strokes wider than a pixel reach half their width past the box's edges.
      {"radical", R"(\B{\T(11,0){\B{\C(x)}\V(0)}})"},
      {"right radical", R"(\B{\T(61,0){\B{\C(x)}\V(62)}})"},
      {"tall radical", R"(\B{\T(11,0){\B{\M(1,0){\B{\C(a)}\B{\C(b)}\B{\C(c)}}}\V(0)}})"},
      {"long division", R"(\B{\T(13){\B{\C(a)}\V(32)}})"},
      {"angle division", R"(\B{\T(60){\B{\C(x)}\V(55)}})"},
      {"stretchy arrows", R"(\B{\T(40){\B{\C(a)}\B{\C(b)}\V(30)}\T(40){\B{\C(u)}\B{\C(x)}\V(31)}})"},
      {"harpoon", R"(\B{\T(44){\B{\C(v)}\V(53)}})"},
      {"symbol beside a negative space", R"(\B{\C(a)\SP(32)\S(405)\C(b)})"},
      // Slanted strokes: bands whose one-pixel edge runs through the box's right and bottom.
      {"negated letters", R"(\B{\T(56){\B{\C(x)}\V(21)}\T(56){\B{\C(y)}\V(36)}\T(56){\B{\C(=)}\V(37)}})"},
      {"diagonal and slash fractions", R"(\B{\T(8){\B{\C(1)}\B{\C(2)}\V(21)}\T(10){\B{\C(a)}\B{\C(b)}\V(21)}})"},
      // Symbols widened after sizing: a brace's glyph stretches over the widened box.
      {"hat and tilde over a template", R"(\B{\T(46){\B{\C(xy)}\V(42)}\T(46){\B{\C(W)}\V(41)}})"},
      {"bar over an italic letter", R"(\B{\T(46){\B{\C(f)}\V(23)}})"},
      {"underbrace and underbar", R"(\B{\T(45){\B{\C(ab)}\V(16)}\T(45){\B{\C(q)}\V(25)}})"},
      {"right division", R"(\B{\T(54){\B{\C(a)}\V(35)}\T(55){\B{\C(b)}\B{\C(q)}\V(35)}})"},
      // Control marks, shown in the editor.
      {"spaces, align mark and height strut", R"(\B{\C(a)\SP(5)\SP(32)&\MSH(3)\C(b)})"},
  };
  for (const std::uint32_t rate : {100u, 400u}) {
    for (const ink_case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.shows << " at " << rate << "%");
      const std::unique_ptr<ceqn_editor> editor = editor_with_content(c.content);
      ASSERT_NE(editor, nullptr);
      editor->set_view_rate(rate);
      ceqn_draw painter(editor.get());
      std::vector<ceq*> leaves;
      collect_leaves(editor->root(), leaves);
      for (ceq* leaf : leaves) {
        SCOPED_TRACE(testing::Message() << "kind " << int{leaf->kind} << " code " << leaf->subtype);
        const std::unique_ptr<platform::image_canvas> image = drawn_alone(painter, fonts, leaf);
        ASSERT_NE(image, nullptr);
        const myrect ink = ink_of(*image);
        if (ink.right <= ink.left) continue;
        EXPECT_TRUE(holds(leaf->extent, ink))
            << "ink " << ink.left << "," << ink.top << "-" << ink.right << "," << ink.bottom << " extent "
            << leaf->extent.left << "," << leaf->extent.top << "-" << leaf->extent.right << "," << leaf->extent.bottom;
      }
    }
  }
}


// The I-beam of an ascent or descent strut is a stem with a tick at each end reaching a point
// either side of it: at every zoom the ticks' ink stands symmetric about the stem's column.
TEST(InkExtent, IBeamTicksReachAsFarRightOfTheStemAsLeft) {
  real_font_doubles real;
  platform::freetype_font_engine& fonts = real.fonts;
  struct beam_case {
    const char* content;
    std::uint32_t rate;
    int reach;  // a point in pixels at the rate
  };
  const beam_case cases[] = {
      {R"(\B{\MSA})", 100, 1},
      {R"(\B{\MSD})", 100, 1},
      {R"(\B{\MSA})", 200, 2},
      {R"(\B{\MSD})", 200, 2},
      {R"(\B{\MSA})", 400, 4},
  };
  const platform::color white{255, 255, 255};
  for (const beam_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.content << " at " << c.rate << "%");
    const std::unique_ptr<ceqn_editor> editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    editor->set_view_rate(c.rate);
    ceqn_draw painter(editor.get());
    ceq* const strut = editor->root()->child;
    ASSERT_NE(strut, nullptr);
    const std::unique_ptr<platform::image_canvas> image = drawn_alone(painter, fonts, strut);
    ASSERT_NE(image, nullptr);
    for (const int y : {margin, margin + strut->box.height()}) {
      SCOPED_TRACE(testing::Message() << "tick at row " << y - margin);
      std::vector<int> inked;
      for (int x = 0; x < image->width(); ++x) {
        if (!(*image->pixel({x, y}) == white)) inked.push_back(x - margin);
      }
      ASSERT_FALSE(inked.empty());
      EXPECT_EQ(inked.front(), -c.reach);
      EXPECT_EQ(inked.back(), c.reach);
      EXPECT_EQ(static_cast<int>(inked.size()), 2 * c.reach + 1);
    }
  }
}

}  // namespace
