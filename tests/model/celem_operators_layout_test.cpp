/*
 * Lays out large operators, integral signs and wide symbols, then draws them on a canvas that
 * records each call as text. Geometry is checked against the glyph measures stored by the layout,
 * and drawing by counting records that hold a given piece of text. Layout has to run before
 * drawing, and settings of the equation such as the sum or integral design have to be set before
 * layout. Operators need a parent box, which the fixture provides and owns; a wide symbol is laid
 * out alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/ceqn_draw.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_operators.h"
#include "model/elements/celem_widesymbol.h"
#include "model/chars_test_support.h"
#include "platform/platform_doubles.h"
#include "platform/recording_canvas.h"

namespace {

using chars_test::owned_chain;

// Counts the records that contain the text, not its occurrences. It is a plain substring search,
// so "code=12" would also match "code=123".
int count_of(const std::vector<std::string>& records, const std::string& part) {
  int n = 0;
  for (const std::string& r : records) n += r.find(part) != std::string::npos ? 1 : 0;
  return n;
}

// Operators stand in a box; at 12 points and a view rate of 100 a unit is a point.
class OperatorLayout : public testing::Test {
 protected:
  // The fixture keeps the box, which owns the node. The returned pointer therefore stays valid
  // until the test ends and must not be freed.
  ceq* in_box(ceq_ptr node) {
    ceq_ptr box = ceq::create(kind_box, 0, 0);
    ceq* const child = ceq_set_children(box.get(), std::move(node));
    boxes_.push_back(std::move(box));
    return child;
  }
  template <class Behaviour>
  std::vector<std::string> drawn(const Behaviour& behaviour, ceq* node) {
    // A new canvas for each call keeps the records of earlier drawings out of the counts.
    platform::recording_canvas canvas;
    ceqn_draw painter;
    behaviour.draw(canvas, painter, eqn_, node);
    return canvas.records();
  }

  // Members are destroyed in reverse order, so the boxes go first, then the equation, and the
  // doubles last.
  installed_doubles doubles_;
  ceqn eqn_;
  std::vector<owned_chain> boxes_;
};

TEST_F(OperatorLayout, RepeatedOperatorGlyphsAreOneAdvanceApartAndOneUnitNarrower) {
  ceq* const single = in_box(celem_largeop::create(450, 1));
  ceq* const twice = in_box(celem_largeop::create(450, 2));
  celem_largeop_behaviour.layout(eqn_, single);
  celem_largeop_behaviour.layout(eqn_, twice);
  // With an ink width of 12 and an advance of 10, one glyph gives a box of 11 and two give 12 + 10
  // - 1 = 21.
  const int ink_width = single->text().glyph_box().width();
  const int advance = single->text().advance;
  EXPECT_EQ(single->box.width(), ink_width - 1);
  EXPECT_EQ(twice->box.width(), ink_width + advance - 1);
  // The box is one unit narrower than the glyphs; the extent holds all their ink.
  EXPECT_EQ(twice->extent, myrect(0, 0, twice->box.right + 1, twice->box.bottom));
  // centred on the axis: a = 10, d = 1, axis offset 10 - 11 / 2 = 5
  EXPECT_EQ(twice->baseline, twice->box.height() / 2 + 5);

  const std::vector<std::string> records = drawn(celem_largeop_behaviour, twice);
  EXPECT_EQ(count_of(records, "glyph"), 2);
}

TEST_F(OperatorLayout, OperatorWithoutParentOrCountIsLeftAlone) {
  owned_chain loose(celem_largeop::create(450, 1));
  // An unlikely rectangle serves as a marker: if layout touched the box of a node without a
  // parent, the comparison below would show it.
  loose->box.set(1, 2, 3, 4);
  celem_largeop_behaviour.layout(eqn_, loose.get());
  EXPECT_EQ(loose->box, myrect(1, 2, 3, 4));

  ceq* const none = in_box(celem_largeop::create(450, 0));
  celem_largeop_behaviour.layout(eqn_, none);
  EXPECT_EQ(count_of(drawn(celem_largeop_behaviour, none), "glyph"), 0);
}

// The count comes from the document and can be any number. At two thousand million, even an
// advance of 2 units would carry the width past a 32-bit int, so the repeat stops at 64.
TEST_F(OperatorLayout, HugeStoredCountsAreCapped) {
  ceq* const op = in_box(celem_largeop::create(450, 2'000'000'000));
  celem_largeop_behaviour.layout(eqn_, op);
  EXPECT_EQ(count_of(drawn(celem_largeop_behaviour, op), "glyph"), 64);
}

TEST_F(OperatorLayout, SumDrawsTheEquationsVariant) {
  ceq* const sum = in_box(celem_largeop::create(450, 1));
  // The node still says 450; the glyph is picked from the equation's setting during layout, so the
  // change has to come first.
  eqn_.sum_variant = 4;
  celem_largeop_behaviour.layout(eqn_, sum);
  EXPECT_EQ(count_of(drawn(celem_largeop_behaviour, sum), "code=123"), 1);
}

TEST_F(OperatorLayout, TripleIntegralIsTwoAdvancesWiderThanOne) {
  ceq* const single = in_box(celem_integral::create(0, 1));
  ceq* const triple = in_box(celem_integral::create(0, 3));
  celem_integral_behaviour.layout(eqn_, single);
  celem_integral_behaviour.layout(eqn_, triple);
  EXPECT_EQ(triple->box.width(), single->box.width() + 2 * triple->text().advance);
  // The box has to leave room for the contour ring even when the sign has none, as here with ring
  // 0.
  EXPECT_GE(single->box.width(), contour_ellipse_size(eqn_, single));
  EXPECT_GE(single->box.width(), single->text().glyph_box().width());

  const std::vector<std::string> records = drawn(celem_integral_behaviour, triple);
  EXPECT_EQ(count_of(records, "glyph"), 3);
  EXPECT_EQ(count_of(records, "ellipse"), 0);
}

TEST_F(OperatorLayout, IntegralDesignFollowsTheIntSetting) {
  ceq* const sign = in_box(celem_integral::create(0, 1));
  eqn_.int_variant = 2;
  celem_integral_behaviour.layout(eqn_, sign);
  // Layout stores the chosen glyph code in the node, and drawing has to use that same one.
  EXPECT_EQ(sign->text().code, 119);
  EXPECT_EQ(count_of(drawn(celem_integral_behaviour, sign), "code=119"), 1);
}

TEST_F(OperatorLayout, ContourRingSpansEveryGlyph) {
  ceq* const sign = in_box(celem_integral::create(1, 2));
  celem_integral_behaviour.layout(eqn_, sign);
  const std::vector<std::string> records = drawn(celem_integral_behaviour, sign);
  ASSERT_EQ(count_of(records, "ellipse"), 1);
  const int e = contour_ellipse_size(eqn_, sign);
  // Two signs stand one advance apart, so the ring is its own size plus one advance wide. For a
  // box of 30, an advance of 10 and a size of 14, it is 24 wide and runs from 15 - 12 = 3 to 27.
  const int width = sign->text().advance + e;
  const int x = sign->box.width() / 2 - width / 2;
  const int y = sign->box.height() / 2 - e / 2;
  const std::string bounds =
      std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + width) + "," + std::to_string(y + e);
  EXPECT_EQ(count_of(records, bounds), 1) << records.back();
}

// Rings 2 and 3 are glyphs of their own and not ellipses, so at least two records are expected:
// the sign and its ring.
TEST_F(OperatorLayout, ArrowRingsDrawTheirCircleGlyphs) {
  for (const std::uint32_t ring : {2u, 3u}) {
    ceq* const sign = in_box(celem_integral::create(ring, 1));
    celem_integral_behaviour.layout(eqn_, sign);
    const std::vector<std::string> records = drawn(celem_integral_behaviour, sign);
    EXPECT_EQ(count_of(records, "ellipse"), 0);
    EXPECT_GE(records.size(), 2u) << ring;
  }
}

TEST(WideSymbolLayout, BoxIsTheInkAloneWithTheBaselineAtItsBottom) {
  installed_doubles doubles;
  ceqn eqn;
  owned_chain tilde(celem_widesymbol::create(463));
  celem_widesymbol_behaviour.layout(eqn, tilde.get());
  const myrect ink = tilde->text().glyph_box();
  EXPECT_EQ(tilde->box, myrect(0, 0, ink.width(), ink.height()));
  EXPECT_EQ(tilde->extent, tilde->box);
  // The baseline lies at the bottom edge, so the whole symbol stands above it.
  EXPECT_EQ(tilde->baseline, ink.height());

  platform::recording_canvas canvas;
  ceqn_draw painter;
  celem_widesymbol_behaviour.draw(canvas, painter, eqn, tilde.get());
  ASSERT_EQ(canvas.records().size(), 1u);
  // The glyph number comes from the symbol table, so the test follows the table when an entry
  // changes.
  const std::string glyph = "code=" + std::to_string(ceqn_table::symbol(463).glyph);
  EXPECT_NE(canvas.records().front().find(glyph), std::string::npos) << canvas.records().front();
}

}  // namespace
