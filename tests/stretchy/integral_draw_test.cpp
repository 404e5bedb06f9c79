/*
 * Checks what integral signs put on the canvas once their size is settled: nodes get their box,
 * glyph metrics, flag and variant by hand, without a call to fit_size. Each drawing is captured as
 * text records, which with() filters and numbers_after() turns back into coordinates. The tests
 * then compare glyph codes, the distance between repeated signs, the contour ellipse and the
 * circle arrows. The design comes from the fixture's equation, so int_variant and view_rate must
 * be set before drawing.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "editing/ceqn_draw.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_integral.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

// A sign at 12 points in the box (10, 0)-(22, 40), its glyph 12 wide with an advance of 14,
// drawn as fit_size left it.
class IntegralDraw : public testing::Test {
 protected:
  // The box stays 12 wide for any count, so a test with two signs relies on the glyph's advance,
  // not on a wider box.
  owned_tree sign(const cvariable_integral_sign& sign_class, std::uint32_t count, std::uint8_t flag,
                  std::int32_t variant) {
    owned_tree node(sign_class.create(count));
    node->box = myrect(10, 0, 22, 40);
    {
      // The character is copied, changed and stored back with set_text; changing the copy alone
      // would leave the node as it was.
      mychar changed = node->text();
      // Differs from the glyph width of 12, so a distance of 14 between signs can only come from
      // the advance.
      changed.advance = 14;
      changed.set_glyph_box(0, -10, 12, 30);
      node->set_text(changed);
    }
    auto* const stretch = ceq_info_as<cinfo_stretch>(node.get());
    stretch->flag = flag;
    stretch->value = variant;
    return node;
  }

  std::vector<std::string> drawn(const cvariable_integral_sign& sign_class, ceq* node, bool metafile = false) {
    platform::recording_canvas canvas;
    canvas.set_vector_mode(metafile);
    ceqn_draw painter;
    sign_class.draw(canvas, painter, eqn, node);
    return canvas.records();
  }

  // Keeps the drawing order, so with two signs the first entry found is the one drawn first.
  static std::vector<std::string> with(const std::vector<std::string>& records, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& r : records) {
      if (r.find(part) != std::string::npos) found.push_back(r);
    }
    return found;
  }

  // The numbers after the last space: "x,y" of a glyph's origin, "l,t,r,b" of an ellipse.
  static std::vector<int> numbers_after(const std::string& record, const std::string& marker) {
    // Reads comma-separated integers right behind the first marker: " at " in a record with " at
    // 10,35" gives 10 and 35. A missing marker gives an empty list, which is why callers assert
    // the size before indexing.
    std::vector<int> values;
    const std::size_t at = record.find(marker);
    if (at == std::string::npos) return values;
    const char* p = record.data() + at + marker.size();
    const char* const end = record.data() + record.size();
    while (p < end) {
      int v = 0;
      // from_chars skips no leading blanks, so the marker has to include the space before the
      // first number.
      const auto [next, ec] = std::from_chars(p, end, v);
      if (ec != std::errc()) break;
      values.push_back(v);
      p = next;
      // Anything but a comma ends the list, so text behind the numbers is ignored.
      if (p >= end || *p != ',') break;
      ++p;
    }
    return values;
  }

  // Declared before eqn, so it is constructed first and destroyed last.
  stretchy_test::installed_services services;
  ceqn eqn;
};

TEST_F(IntegralDraw, EachSignIsTheWholeGlyphOrThePieces) {
  const struct {
    const char* what;
    std::int32_t design;
    std::uint32_t count;
    std::uint8_t flag;
    std::vector<std::string> codes;  // each drawn once per sign
  } cases[] = {
      {"one whole glyph, variant 2", 1, 1, 1, {"\"ZUVivovuzaR\"", " code=103 "}},
      {"two whole glyphs", 1, 2, 1, {"\"ZUVivovuzaR\"", " code=103 "}},
      {"the second design", 2, 1, 1, {" code=108 "}},
      {"a design outside 1-3 is the first", 7, 1, 1, {" code=103 "}},
      {"pieces, twice", 1, 2, 0, {" code=99 ", " code=101 "}},
  };
  for (const auto& c : cases) {
    // The equation is shared by the cases, so each one sets its own design. Variant 2 is then code
    // 101 + 2 = 103 in the first design and 106 + 2 = 108 in the second.
    eqn.int_variant = c.design;
    const owned_tree node = sign(cvariable_integral_behaviour, c.count, c.flag, 2);
    const std::vector<std::string> records = drawn(cvariable_integral_behaviour, node.get());
    for (const std::string& code : c.codes) {
      // The match must be exact: two signs need two records with the code. For the pieces only the
      // top (99) and bottom (101) are listed, as they occur once per sign.
      EXPECT_EQ(with(records, code).size(), c.count) << c.what << ": " << code;
    }
  }
}

// The second sign stands one advance to the right of the first.
TEST_F(IntegralDraw, SignsStandOneAdvanceApart) {
  const owned_tree node = sign(cvariable_integral_behaviour, 2, 1, 0);
  const std::vector<std::string> glyphs = with(drawn(cvariable_integral_behaviour, node.get()), "glyph");
  ASSERT_EQ(glyphs.size(), 2u);
  const std::vector<int> first = numbers_after(glyphs[0], " at ");
  const std::vector<int> second = numbers_after(glyphs[1], " at ");
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0] - first[0], 14);
}

// The contour ellipse: a hairline on screen, the bar thickness in metafiles; it spans every sign.
TEST_F(IntegralDraw, ContourEllipseScreenAndMetafile) {
  // Enlarged tenfold so that the bar thickness comes to 3 units in the metafile and is clearly
  // apart from the screen's pen width of 0.
  eqn.view_rate = 1000;
  const owned_tree single = sign(cvariable_ointegral_behaviour, 1, 1, 0);
  const std::vector<std::string> screen = with(drawn(cvariable_ointegral_behaviour, single.get()), "ellipse");
  const std::vector<std::string> metafile =
      with(drawn(cvariable_ointegral_behaviour, single.get(), true), "ellipse");
  ASSERT_EQ(screen.size(), 1u);
  ASSERT_EQ(metafile.size(), 1u);
  EXPECT_NE(screen[0].find("solid/0/#000000 hollow"), std::string::npos) << screen[0];
  EXPECT_NE(metafile[0].find("solid/3/#000000 hollow"), std::string::npos) << metafile[0];

  const owned_tree pair = sign(cvariable_ointegral_behaviour, 2, 1, 0);
  const std::vector<std::string> wide = with(drawn(cvariable_ointegral_behaviour, pair.get()), "ellipse");
  // Two signs still share one ellipse.
  ASSERT_EQ(wide.size(), 1u);
  const std::vector<int> one = numbers_after(screen[0], "hollow ");
  const std::vector<int> two = numbers_after(wide[0], "hollow ");
  ASSERT_EQ(one.size(), 4u);
  ASSERT_EQ(two.size(), 4u);
  // Right minus left is the ellipse's width; the second sign adds exactly one advance to it.
  EXPECT_EQ((two[2] - two[0]) - (one[2] - one[0]), 14);
  // Top plus bottom is twice the vertical centre. The box runs from 0 to 40, so the sum should be
  // 40; the 1 allows for rounding to whole units.
  EXPECT_LE(std::abs(one[1] + one[3] - 40), 1) << "centred on the box";
}

// The circle arrows: the sign, then the arrow glyph, moved right for the left-turning arrow.
TEST_F(IntegralDraw, CircleArrowsFollowTheSign) {
  // Both nodes have the same box and metrics, so a difference in arrow position comes from the
  // sign class alone.
  const owned_tree left = sign(cvariable_oint_arrow_l_behaviour, 1, 1, 0);
  const owned_tree right = sign(cvariable_oint_arrow_r_behaviour, 1, 1, 0);
  const std::vector<std::string> left_records = drawn(cvariable_oint_arrow_l_behaviour, left.get());
  const std::vector<std::string> right_records = drawn(cvariable_oint_arrow_r_behaviour, right.get());
  // The order matters: record 0 is the sign, code 101 for variant 0, and record 1 is the arrow.
  ASSERT_EQ(left_records.size(), 2u);
  ASSERT_EQ(right_records.size(), 2u);
  EXPECT_NE(left_records[0].find(" code=101 "), std::string::npos) << left_records[0];
  EXPECT_NE(left_records[1].find(" code=110 "), std::string::npos) << left_records[1];
  EXPECT_NE(right_records[1].find(" code=111 "), std::string::npos) << right_records[1];
  const std::vector<int> l = numbers_after(left_records[1], " at ");
  const std::vector<int> r = numbers_after(right_records[1], " at ");
  ASSERT_EQ(l.size(), 2u);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_GT(l[0], r[0]);
}

// Uses the classes that add an ellipse or an arrow, so the extra part must be left out too when
// there is no node.
TEST_F(IntegralDraw, NothingWithoutANode) {
  EXPECT_TRUE(drawn(cvariable_ointegral_behaviour, nullptr).empty());
  EXPECT_TRUE(drawn(cvariable_oint_arrow_l_behaviour, nullptr).empty());
}

}  // namespace
