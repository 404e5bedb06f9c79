/*
 * Checks the single, double and triple vertical bars: the height and baseline they take from the
 * slot, the width that follows from the line thickness, and the records they draw. Fit tests
 * change the equation's settings, build a template with a slot and a bar, and call fit_size, which
 * reads both. Draw tests set the box and stroke width by hand, so they do not depend on the fit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/myfont.h"
#include "editing/ceqn_draw.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_bar.h"
#include "bar_fence_fixture.h"

namespace {

// The slot's box and its ink differ in height, 15 against 12, so a result shows which of the two a
// mode measures.
const myrect box15{0, 0, 10, 15};
const myrect ink12{0, 2, 10, 14};

class BarFit : public testing::Test, protected stretchy_test::bar_fence_fixture {
 protected:
  // The returned bar belongs to the fixture's template, so it is good until the next fence() call
  // replaces that tree.
  ceq* fitted(const cvariable_bar& bar, std::int32_t mode, std::int32_t level, const myrect& slot_box,
              const myrect& slot_extent) {
    ceq* const side = fence(bar, mode, level, slot_box, slot_extent, 10);
    bar.fit_size(eqn, side, slot);
    return side;
  }
};

TEST_F(BarFit, HeightAndBaselineAddTheLevelUnrounded) {
  const struct {
    const char* what;
    float line_gap_percent;
    std::int32_t mode;
    std::int32_t level;
    myrect slot_box;
    myrect slot_extent;
    int height;
    int baseline;
  } cases[] = {
      {"fixed: level 2, whatever the slot", 0, 5, 2, {0, 0, 10, 40}, {0, 0, 10, 40}, 18, 15},
      {"adjusted on the baseline: half the level's height, truncated", 0, 1, 1, box15, ink12, 17, 11},
      {"semi-fixed: 9.33 increments over the font size add 9", 0, 3, 0, {0, 0, 10, 40}, {0, 0, 10, 40}, 39, 10},
      {"semi-fixed: 1.67 increments add 1, not 2", 0, 3, 0, {0, 0, 10, 17}, {0, 0, 10, 17}, 15, 9},
      {"a negative line gap shortens by 1 at each end", -20, 0, 0, box15, ink12, 13, 10},
      {"down to 2 at the least", -20, 1, 0, {0, 0, 1, 1}, {0, 0, 1, 1}, 2, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eqn.set_spacing(61, cunit(cunit::percent, c.line_gap_percent));
    const ceq* const side = fitted(cvariable_vertical_line_behaviour, c.mode, c.level, c.slot_box, c.slot_extent);
    EXPECT_EQ(side->box.height(), c.height);
    EXPECT_EQ(side->baseline, c.baseline);
    // Bars are filled without an outline, so unlike the angle brackets they ink no extra column or
    // row.
    EXPECT_EQ(side->extent, side->box);
  }
}

// A double bar is two strokes and one gap, a triple three strokes and two gaps, the gap being 1 at
// 100 % and 2 at 200 %. A thickness of 5.8 % of 30 is 1.74: the single bar cuts it to 1, while the
// others round to 2 and give 2 + 1 + 2 = 5 and 3 * 2 + 2 = 8.
TEST_F(BarFit, WidthFromTheLineThickness) {
  const struct {
    const char* what;
    float size;       // the template's point size
    cunit thickness;  // line thickness setting
    bool bold;
    std::uint32_t view_rate;
    int single, double_bar, triple;
  } cases[] = {
      {"1 pt", 12, cunit(cunit::pt, 1.0f), false, 100, 1, 3, 5},
      {"1.74: the single bar truncates, the others round", 30, cunit(cunit::percent, 5.8f), false, 100, 1, 5, 8},
      {"bold 1.4 pt: 1.68 rounds to 2, the single bar's 1.2 to 1", 12, cunit(cunit::pt, 1.4f), true, 100, 1, 5, 8},
      {"1.4 pt not bold", 12, cunit(cunit::pt, 1.4f), false, 100, 1, 3, 5},
      {"at 200 % the strokes stand 2 apart", 12, cunit(cunit::pt, 0.5f), false, 200, 1, 4, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eqn.set_size_entry(0, cunit(cunit::pt, c.size));
    eqn.set_spacing(3, c.thickness);
    eqn.view_rate = c.view_rate;
    const struct {
      const cvariable_bar& bar;
      int width;
    } bars[] = {{cvariable_vertical_line_behaviour, c.single},
                {cvariable_vertical_double_line_behaviour, c.double_bar},
                {cvariable_vertical_triple_line_behaviour, c.triple}};
    for (const auto& b : bars) {
      ceq* const side = fence(b.bar, 5, 0, box15, ink12, 10);
      {
        // The style is changed on a copy and stored back before fit_size, which takes the bold
        // adjustment from it.
        mychar changed = side->text();
        changed.style = c.bold ? myfont::style_bold : 0;
        side->set_text(changed);
      }
      b.bar.fit_size(eqn, side, slot);
      EXPECT_EQ(side->box.width(), b.width) << b.bar.code();
      EXPECT_EQ(side->extent, side->box);
    }
  }
}

TEST_F(BarFit, MissingPiecesChangeNothing) {
  ceq* const side = fence(cvariable_vertical_line_behaviour, 5, 2, box15, ink12, 10);
  side->box = myrect(1, 2, 3, 4);
  cvariable_vertical_line_behaviour.fit_size(eqn, side, nullptr);
  cvariable_vertical_line_behaviour.fit_size(eqn, nullptr, slot);
  // The mode and level are held by the parent template, so a bar without one cannot be laid out.
  side->parent = nullptr;
  cvariable_vertical_line_behaviour.fit_size(eqn, side, slot);
  EXPECT_EQ(side->box, myrect(1, 2, 3, 4));
}

class BarDraw : public testing::Test {
 protected:
  // Takes the base class so that a behaviour other than a bar can be drawn too. The stroke width
  // goes in through the node's code.
  std::vector<std::string> drawn(const cvariable& bar, const myrect& box, std::uint32_t thickness, bool metafile) {
    stretchy_test::owned_tree node(bar.create());
    node->box = box;
    node->code = thickness;
    platform::recording_canvas canvas;
    canvas.set_vector_mode(metafile);
    ceqn_draw painter;
    bar.draw(canvas, painter, eqn, node.get());
    return canvas.records();
  }

  stretchy_test::installed_services services;
  ceqn eqn;
};

// Screen strips stay inside the box, so a right strip 2 wide starts at 17 - 2 = 15, while the
// metafile line runs along the edge itself at 17. The triple's middle stroke starts after the
// first stroke and a gap, at 10 + 1 + 2 = 13.
TEST_F(BarDraw, ScreenStripsAndMetafileLines) {
  const myrect box{10, 20, 17, 40};
  const struct {
    const char* what;
    const cvariable& bar;
    std::uint32_t thickness;
    std::uint32_t view_rate;
    bool metafile;
    std::vector<std::string> records;
  } cases[] = {
      {"single, screen", cvariable_vertical_line_behaviour, 2, 100, false,
       {"fill_path #000000 M 10,20 L 12,20 L 12,40 L 10,40 Z"}},
      {"a stored 0 is 1 wide", cvariable_vertical_line_behaviour, 0, 100, false,
       {"fill_path #000000 M 10,20 L 11,20 L 11,40 L 10,40 Z"}},
      {"single, metafile", cvariable_vertical_line_behaviour, 2, 100, true, {"line solid/2/#000000 10,20 10,40"}},
      {"double, screen: strips at both edges", cvariable_vertical_double_line_behaviour, 2, 100, false,
       {"fill_path #000000 M 10,20 L 12,20 L 12,40 L 10,40 Z", "fill_path #000000 M 15,20 L 17,20 L 17,40 L 15,40 Z"}},
      {"double, metafile: lines on both edges", cvariable_vertical_double_line_behaviour, 2, 100, true,
       {"line solid/2/#000000 10,20 10,40", "line solid/2/#000000 17,20 17,40"}},
      {"triple at 200 %: the middle strip 2 after the first", cvariable_vertical_triple_line_behaviour, 1, 200, false,
       {"fill_path #000000 M 10,20 L 11,20 L 11,40 L 10,40 Z", "fill_path #000000 M 13,20 L 14,20 L 14,40 L 13,40 Z",
        "fill_path #000000 M 16,20 L 17,20 L 17,40 L 16,40 Z"}},
      {"triple, metafile", cvariable_vertical_triple_line_behaviour, 1, 200, true,
       {"line solid/1/#000000 10,20 10,40", "line solid/1/#000000 13,20 13,40", "line solid/1/#000000 17,20 17,40"}},
      {"a vertical arrow draws nothing", cvariable_uparrow_behaviour, 2, 100, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eqn.view_rate = c.view_rate;
    EXPECT_EQ(drawn(c.bar, box, c.thickness, c.metafile), c.records);
  }
}

}  // namespace
