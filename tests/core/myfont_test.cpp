#include "core/mychar.h"
#include "core/myfont.h"

#include <gtest/gtest.h>

namespace {

TEST(MyFont, SizeNeverDropsToZeroOrBelow) {
  struct size_case {
    float start;
    float size;
    bool relative;
    float result;
  };
  const size_case cases[] = {
      {4, -5, true, 4}, {4, 2, true, 6},  {4, 0, false, 4}, {4, -1, false, 4},
      {4, 9, false, 9}, {4, -4, true, 4}, {4, -3.5f, true, 0.5f},
  };
  for (const auto& c : cases) {
    myfont f("Times New Roman", 0, c.start);
    f.set_size(c.size, c.relative);
    EXPECT_FLOAT_EQ(f.size(), c.result) << c.start << (c.relative ? " + " : " -> ") << c.size;
  }
}

TEST(MyFont, ConstructorLeavesABadSizeAtZero) {
  for (const float size : {0.0f, -2.0f}) {
    const myfont f("Arial", myfont::style_bold, size);
    EXPECT_FLOAT_EQ(f.size(), 0.0f);
    EXPECT_EQ(f.face, "Arial");
    EXPECT_EQ(f.style, myfont::style_bold);
  }
  const myfont empty;
  EXPECT_EQ(empty.face.length(), 0u);
  EXPECT_EQ(empty.ascent, 0);
  EXPECT_FLOAT_EQ(empty.leading, 0.0f);
}

mychar measured_char() {
  mychar c;
  c.face = "QJGreek";
  c.style = myfont::style_italic;
  c.set_size(12.5f);
  c.ascent = 11;
  c.descent = 3;
  c.leading = 1.5f;
  c.code = 301;
  c.advance = 7;
  c.bearing = -1;
  c.set_glyph_box(0, -9, 6, 0);
  return c;
}

TEST(MyChar, AssignCopiesAllButAnUnsetSize) {
  const mychar source = measured_char();
  mychar target;
  target.set_size(20.0f);
  EXPECT_TRUE(target.assign(source));
  EXPECT_EQ(target.face, "QJGreek");
  EXPECT_EQ(target.style, myfont::style_italic);
  EXPECT_FLOAT_EQ(target.size(), 12.5f);
  EXPECT_EQ(target.ascent, 11);
  EXPECT_EQ(target.descent, 3);
  EXPECT_FLOAT_EQ(target.leading, 1.5f);
  EXPECT_EQ(target.code, 301);
  EXPECT_EQ(target.advance, 7);
  EXPECT_EQ(target.bearing, -1);
  EXPECT_EQ(target.glyph_box(), myrect(0, -9, 6, 0));

  mychar keeps_size;
  keeps_size.set_size(20.0f);
  keeps_size.assign(mychar());
  EXPECT_FLOAT_EQ(keeps_size.size(), 20.0f);
  EXPECT_EQ(keeps_size.face.length(), 0u);
}

TEST(MyChar, GlyphBoxFromRectOrSides) {
  mychar c;
  EXPECT_EQ(c.glyph_box(), myrect());
  c.set_glyph_box(myrect(1, 2, 3, 4));
  EXPECT_EQ(c.glyph_box(), myrect(1, 2, 3, 4));
  c.set_glyph_box(5, 6, 7, 8);
  EXPECT_EQ(c.glyph_box(), myrect(5, 6, 7, 8));
}

}  // namespace
