#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editing/ceqn_draw.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/cunit.h"
#include "model/settings/size_levels.h"
#include "model/settings/spacing_entries.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_radical.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

// Signs drawn at the Full size (12 pt) with the built-in settings.
class RadicalDraw : public testing::Test {
 protected:
  owned_tree sign(const cvariable& sign_class, const myrect& box, std::uint32_t thickness, std::uint32_t level = 0) {
    owned_tree node(sign_class.create());
    node->box = box;
    node->code = thickness;
    node->level = level;
    return node;
  }

  std::vector<std::string> drawn(const cvariable& sign_class, ceq* node) {
    platform::recording_canvas canvas;
    ceqn_draw painter;
    sign_class.draw(canvas, painter, eqn, node);
    return canvas.records();
  }

  // The pen widths of the records, in order.
  static std::vector<int> widths(const std::vector<std::string>& records) {
    std::vector<int> out;
    for (const std::string& r : records) {
      const std::size_t at = r.find("solid/");
      out.push_back(at == std::string::npos ? -1 : std::stoi(r.substr(at + 6)));
    }
    return out;
  }

  stretchy_test::installed_services services;
  ceqn eqn;
};

// At 400 %: vb = 48; a sign 552 = 11.5 vb tall in the box (10, 20)-(210, 572), bar 1.
// te = round(0.5 * 4 / 1.3 = 1.54) = 2; r = 1 + 0.1 * (552 - 72) / 48 = 2, so
// tl = round(0.7 * 4 / 1.3 * 2 = 4.31) = 4; d = 4 - 2 = 2.
// M = round(24 pt * 4) = 96, E = trunc(max(48, 96 / 0.53)) = 181; e = 552 * 0.3 = 165.6,
// rise = 552 * 0.05 = 27.6.
// X1 = min(181 * 0.04 = 7.24, 48 * 0.04 + 504 * 0.5 * 0.04 = 12) = 7.24;
// X2 = min(48 * 0.16 + 504 * 0.5 * 0.16 = 48, 181 * 0.16 = 28.96) = 28.96;
// X3 = min(48 * 0.53 + 504 * 0.5 * 0.53 = 159, 181 * 0.53 = 95.93) = 95.93.
TEST_F(RadicalDraw, LeftSignPolylineFromTailEndToBar) {
  eqn.view_rate = 400;
  const owned_tree node = sign(cvariable_sqrt_behaviour, myrect(10, 20, 210, 572), 1);
  const std::vector<std::string> expected = {
      // (10, trunc(572 - 165.6)) to (trunc(10 + 7.24 + 2), trunc(572 - 165.6 - 27.6))
      "line solid/2/#000000 10,406 19,378",
      // to (10 + round(28.96), 572)
      "line solid/4/#000000 19,378 39,572",
      // to (trunc(10 + 95.93), 20), then along the top to the right side
      "polyline solid/1/#000000 39,572 105,20 210,20",
  };
  EXPECT_EQ(drawn(cvariable_sqrt_behaviour, node.get()), expected);
}

TEST_F(RadicalDraw, RightSignPolylineFromBarToTailEnd) {
  eqn.view_rate = 400;
  const owned_tree node = sign(cvariable_rsqrt_behaviour, myrect(10, 20, 210, 572), 1);
  const std::vector<std::string> expected = {
      // (10, 20) to (trunc(210 - 1 - 95.93), 20) to (210 - 1 - round(28.96), 572)
      "polyline solid/1/#000000 10,20 113,20 180,572",
      // to (trunc(210 - 2 / 2 - 4 - 7.24 + 2), trunc(572 - 165.6 - 27.6))
      "line solid/4/#000000 180,572 199,378",
      // to (trunc(210 - 4 - 7.24 + 2), 378), then (210 - 2, trunc(572 - 165.6))
      "polyline solid/2/#000000 199,378 200,378 208,406",
  };
  EXPECT_EQ(drawn(cvariable_rsqrt_behaviour, node.get()), expected);
}

TEST_F(RadicalDraw, StrokeWidthsOfTailEndTailAndBar) {
  // At 1000 %: tail end 0.5 * 10 / 1.3 = 3.85, tail 0.7 * 10 / 1.3 = 5.38 before rounding. A sign
  // 1 unit tall keeps the tall factor at 1.
  eqn.view_rate = 1000;
  const struct {
    const char* what;
    std::uint32_t level;
    float sub_box;  // setting 94, percent
    std::uint32_t bar;
    std::vector<int> widths;  // tail end, tail, bar
  } cases[] = {
      {"full size", 0, 60.0f, 1, {4, 5, 1}},
      {"bar 0 draws as 1", 0, 60.0f, 0, {4, 5, 1}},
      {"tail never thinner than the bar", 0, 60.0f, 9, {4, 9, 9}},
      {"subscript: round(3.85 * 0.6), round(5.38 * 0.6)", 1, 60.0f, 1, {2, 3, 1}},
      {"sub-sub-subscript: then trunc(2 * 0.75), trunc(3 * 0.75)", 10, 60.0f, 1, {1, 2, 1}},
      {"sub-subscript without setting 94", 2, 0.0f, 1, {4, 5, 1}},
      {"sub-sub-subscript without setting 94: trunc(4 * 0.75), trunc(5 * 0.75)", 10, 0.0f, 1, {3, 3, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eqn.set_spacing(94, cunit(cunit::percent, c.sub_box));
    const owned_tree node = sign(cvariable_sqrt_behaviour, myrect(0, 0, 50, 1), c.bar, c.level);
    EXPECT_EQ(widths(drawn(cvariable_sqrt_behaviour, node.get())), c.widths);
  }
}

TEST_F(RadicalDraw, TailThickensWithHeightUpToDouble) {
  // At 1000 %, vb = 120; tl = round(5.38 * r), r = 1 + 0.1 * (H - 180) / 120 within 1 and 2.
  eqn.view_rate = 1000;
  const struct {
    int height;
    int tail;
  } cases[] = {
      {180, 5},   // 1.5 vb: r = 1
      {780, 8},   // r = 1.5: round(8.08)
      {1380, 11},  // 11.5 vb: r = 2, round(10.77)
      {3000, 11},  // held at 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    const owned_tree node = sign(cvariable_sqrt_behaviour, myrect(0, 0, 500, c.height), 1);
    EXPECT_EQ(widths(drawn(cvariable_sqrt_behaviour, node.get()))[1], c.tail);
  }
}

// The one stroke rule the screen sign and the SVG sign share: a tail up to twice as thick for a
// tall sign, thinner strokes in script sizes by "Sub-box line thickness" (60 %), a further quarter
// off in the sub-sub-subscript size.
TEST_F(RadicalDraw, StrokeFactorsOfHeightAndSize) {
  const struct {
    std::uint32_t size_index;
    float height;
    radical_stroke_factors want;
  } cases[] = {
      {level_full, 12.0f, {1.0f, 1.0f, 1.0f}},       // below 1.5 base sizes
      {level_full, 78.0f, {1.5f, 1.0f, 1.0f}},       // 6.5 base sizes: half as thick again
      {level_full, 1000.0f, {2.0f, 1.0f, 1.0f}},     // held at twice
      {level_subscript, 18.0f, {1.0f, 0.6f, 1.0f}},  // script size
      {level_symbol, 18.0f, {1.0f, 1.0f, 1.0f}},     // no script size
      {level_subsub_subscript, 18.0f, {1.0f, 0.6f, 0.75f}},
  };
  for (const auto& c : cases) {
    const radical_stroke_factors f = radical_strokes(eqn, c.size_index, c.height, 12.0f);
    EXPECT_FLOAT_EQ(f.tall, c.want.tall) << c.height;
    EXPECT_FLOAT_EQ(f.script, c.want.script) << c.size_index;
    EXPECT_FLOAT_EQ(f.smallest, c.want.smallest) << c.size_index;
  }
  ASSERT_TRUE(eqn.set_spacing(spacing_radical_sub_box_thickness, cunit(eqn.spacing(spacing_radical_sub_box_thickness).unit(), 0.0f)));
  EXPECT_FLOAT_EQ(radical_strokes(eqn, level_subscript, 18.0f, 12.0f).script, 1.0f);
  EXPECT_FLOAT_EQ(radical_strokes(eqn, level_subsub_subscript, 18.0f, 12.0f).smallest, 0.75f);
}

TEST_F(RadicalDraw, MissingNodeDrawsNothing) {
  EXPECT_TRUE(drawn(cvariable_sqrt_behaviour, nullptr).empty());
  EXPECT_TRUE(drawn(cvariable_rsqrt_behaviour, nullptr).empty());
}

}  // namespace
