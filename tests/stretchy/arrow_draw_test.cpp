/*
 * Checks the figures that the horizontal arrows and harpoons draw, by fitting a node to a length,
 * drawing it on a recording canvas and comparing the text records. Screen and metafile drawings
 * share their vertices except where a case lists its own, but are recorded as different
 * operations, so each has a helper that turns a list of points into the expected text. Other tests
 * take the points straight from arrow_outlines, move a fitted box, or spoil the arrowhead before
 * fitting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editing/ceqn_draw.h"
#include "model/elements/celem_lookup.h"
#include "platform/canvas_types.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_arrow.h"
#include "stretchy/cvariable_arrow_outline.h"
#include "arrow_test_support.h"

namespace {

using stretchy_test::owned_tree;
using outline = std::vector<platform::point>;

// Builds the path text the canvas records: M before the first point, L before each later one, then
// Z to close the figure.
std::string screen_record(const outline& points) {
  std::string text = "stroke_and_fill_path solid/0/#000000 #000000";
  const char* verb = " M ";
  for (const platform::point& p : points) {
    text += verb + std::to_string(p.x) + ',' + std::to_string(p.y);
    verb = " L ";
  }
  return text + " Z";
}

// A polygon closes itself, so the record has no Z, and its pen is 1 wide where the screen's is 0.
std::string metafile_record(const outline& points) {
  std::string text = "polygon solid/1/#000000 #000000";
  for (const platform::point& p : points) text += ' ' + std::to_string(p.x) + ',' + std::to_string(p.y);
  return text;
}

class ArrowDraw : public testing::Test, protected arrow_test::arrow_fixture {
 protected:
  // Draws on a new canvas, so the result holds the records of this call alone, one for each figure
  // in drawing order.
  std::vector<std::string> drawn(const cvariable_arrow& arrow, ceq* node, bool metafile) {
    platform::recording_canvas canvas;
    canvas.set_vector_mode(metafile);
    arrow.draw(canvas, painter, eqn, node);
    return canvas.records();
  }

  ceqn_draw painter;
};

// The outlines at 800 % with the box at the origin, one closed figure per arrow or harpoon.
TEST_F(ArrowDraw, OutlinesOfLength100OnScreenAndInMetafiles) {
  // A head is 120 by 80 units, which at 8/33 makes 29 by 19. On a box 100 wide the barbs therefore
  // start at 100 - 29 = 71, and the shaft meets the head 80 units behind the tip, at 100 - 19 =
  // 81.
  const outline upper_right_arrow = {{81, 8}, {71, 0}, {100, 10}, {71, 19}, {81, 10}, {0, 10}, {0, 8}};
  const struct {
    const cvariable_arrow& arrow;
    std::vector<outline> screen;
    std::vector<outline> metafile;  // empty: as on screen
  } cases[] = {
      {cvariable_leftarrow_behaviour, {{{19, 11}, {29, 19}, {0, 10}, {29, 0}, {19, 9}, {100, 9}, {100, 11}}}, {}},
      {cvariable_rightarrow_behaviour, {{{81, 9}, {71, 0}, {100, 10}, {71, 19}, {81, 11}, {0, 11}, {0, 9}}}, {}},
      {cvariable_leftrightarrow_behaviour,
       {{{19, 11}, {29, 19}, {0, 10}, {29, 0}, {19, 9}, {81, 9}, {71, 0}, {100, 10}, {71, 19}, {81, 11}}},
       {}},
      // The short lower arrow keeps its tip one head length in and stops 1.5 head lengths short.
      {cvariable_lright_sleft_arrows_behaviour,
       {upper_right_arrow, {{48, 30}, {58, 38}, {29, 29}, {58, 19}, {48, 28}, {56, 28}, {56, 30}}},
       {}},
      {cvariable_lright_lleft_arrows_behaviour,
       {upper_right_arrow, {{19, 30}, {29, 38}, {0, 29}, {29, 19}, {19, 28}, {100, 28}, {100, 30}}},
       {}},
      {cvariable_lright_lleft_harpoons_behaviour,
       {{{100, 10}, {0, 10}, {0, 8}, {81, 8}, {71, 0}}, {{19, 21}, {29, 29}, {0, 19}, {100, 19}, {100, 21}}},
       {}},
      {cvariable_left_harpoon_up_behaviour, {{{0, 10}, {29, 0}, {19, 8}, {100, 8}, {100, 10}}}, {}},
      // In a metafile the barb-down left harpoon lies one unit lower.
      {cvariable_left_harpoon_down_behaviour,
       {{{19, 2}, {29, 10}, {0, 0}, {100, 0}, {100, 2}}},
       {{{19, 3}, {29, 11}, {0, 1}, {100, 1}, {100, 3}}}},
  };
  for (const auto& c : cases) {
    const owned_tree node = fitted(c.arrow, 100);
    std::vector<std::string> screen;
    for (const outline& o : c.screen) screen.push_back(screen_record(o));
    EXPECT_EQ(drawn(c.arrow, node.get(), false), screen) << c.arrow.code();

    std::vector<std::string> metafile;
    for (const outline& o : c.metafile.empty() ? c.screen : c.metafile) metafile.push_back(metafile_record(o));
    EXPECT_EQ(drawn(c.arrow, node.get(), true), metafile) << c.arrow.code();
  }
}

// The tip stops one head length short of the right edge, at 100 - 29 = 71, which puts the barbs at
// 71 - 29 = 42. The shaft starts one and a half head lengths in, at 43.6 rounded to 44.
TEST_F(ArrowDraw, ShortenedUpperFiguresStartOneAndAHalfHeadsIn) {
  const owned_tree arrows = fitted(cvariable_sright_lleft_arrows_behaviour, 100);
  const std::vector<std::string> records = drawn(cvariable_sright_lleft_arrows_behaviour, arrows.get(), false);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], screen_record({{52, 8}, {42, 0}, {71, 10}, {42, 19}, {52, 10}, {44, 10}, {44, 8}}));

  const owned_tree harpoons = fitted(cvariable_sright_lleft_harpoons_behaviour, 100);
  const std::vector<std::string> harpoon_records =
      drawn(cvariable_sright_lleft_harpoons_behaviour, harpoons.get(), false);
  ASSERT_EQ(harpoon_records.size(), 2u);
  EXPECT_EQ(harpoon_records[0], screen_record({{71, 10}, {44, 10}, {44, 8}, {52, 8}, {42, 0}}));
}

// A head is 29 units long here and the least box of a pair one head long: a shortened figure must
// still keep its head and shaft inside the box, and its shaft must not pass its own tip.
TEST_F(ArrowDraw, ShortenedFiguresStayInsideShortBoxes) {
  const cvariable_arrow* const pairs[] = {
      &cvariable_sright_lleft_arrows_behaviour,   &cvariable_lright_sleft_arrows_behaviour,
      &cvariable_lright_lleft_arrows_behaviour,   &cvariable_sright_lleft_harpoons_behaviour,
      &cvariable_lright_sleft_harpoons_behaviour, &cvariable_lright_lleft_harpoons_behaviour,
  };
  for (const cvariable_arrow* arrow : pairs) {
    // Length 0 gives the least box, 29 wide; 45 lies just above one and a half heads and 58 is two
    // heads. At 30 the unadjusted rule would put the tip at 30 - 29 = 1 and the barbs at -28,
    // outside the box.
    for (const std::uint32_t length : {0u, 30u, 45u, 58u, 70u, 90u}) {
      const owned_tree node = fitted(*arrow, length);
      const myrect& box = node->box;
      const std::vector<outline> figures = arrow_outlines(eqn, static_cast<std::int32_t>(arrow->code()), parent, box);
      ASSERT_EQ(figures.size(), 2u);
      for (const outline& figure : figures) {
        for (const platform::point& p : figure) {
          // The right and bottom edges count as inside, because tips and shaft ends lie exactly on
          // them.
          EXPECT_TRUE(p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom)
              << arrow->code() << " at length " << length << ": (" << p.x << ", " << p.y << ") outside " << box.left
              << ".." << box.right;
        }
      }
    }
  }
}

TEST_F(ArrowDraw, OutlinesFollowTheBoxWhereThePainterPlacedIt) {
  for (std::uint32_t code = 29; code <= 54; ++code) {
    // The cast gives null both for a code without a behaviour and for one of another class, so the
    // loop skips either.
    const auto* const arrow = dynamic_cast<const cvariable_arrow*>(variable_behaviour(code));
    if (arrow == nullptr) continue;
    owned_tree node = fitted(*arrow, 100);
    const std::vector<std::string> at_origin = drawn(*arrow, node.get(), true);
    // Two empty drawings would compare equal below, so an arrow that draws nothing has to fail
    // here.
    ASSERT_FALSE(at_origin.empty()) << code;
    // The box moves without a new fit, so the outline must come from the box's position at drawing
    // time.
    node->box = myrect(node->box.left + 10, node->box.top + 20, node->box.right + 10, node->box.bottom + 20);
    // Shift every vertex of the origin drawing by (10, 20).
    std::vector<std::string> shifted;
    for (const std::string& record : at_origin) {
      std::string moved = "polygon solid/1/#000000 #000000";
      std::size_t pos = moved.size();
      // Each round starts on the space before a pair: " 19,11" yields 19 and 11 and appends "
      // 29,31". The prefix has the same length as the one in the record, so its size is also the
      // position of the first pair.
      while (pos < record.size()) {
        const std::size_t comma = record.find(',', pos);
        // After the last pair find returns npos, which min turns into the record's length, and
        // that ends the loop.
        const std::size_t end = std::min(record.find(' ', comma), record.size());
        moved += ' ' + std::to_string(std::stoi(record.substr(pos + 1, comma - pos - 1)) + 10) + ',' +
                 std::to_string(std::stoi(record.substr(comma + 1, end - comma - 1)) + 20);
        pos = end;
      }
      shifted.push_back(moved);
    }
    EXPECT_EQ(drawn(*arrow, node.get(), true), shifted) << code;
  }
}

TEST_F(ArrowDraw, DegenerateInputsDrawSafely) {
  owned_tree orphan(cvariable_leftarrow_behaviour.create());
  orphan->box = myrect(0, 0, 50, 10);
  EXPECT_TRUE(drawn(cvariable_leftarrow_behaviour, orphan.get(), false).empty()) << "no parent, no scale";
  EXPECT_TRUE(drawn(cvariable_leftarrow_behaviour, nullptr, false).empty());

  // A head of scale 0 has no extent: the arrow collapses to its box's hairline.
  eqn.left_arrowhead = arrow_test::with_scale(eqn.left_arrowhead, 0);
  // The head's five vertices fall together at the left end and the shaft's two at the right, so
  // the figure has no area but keeps its seven points.
  const owned_tree flat = fitted(cvariable_leftarrow_behaviour, 40);
  EXPECT_EQ(drawn(cvariable_leftarrow_behaviour, flat.get(), false),
            std::vector<std::string>{screen_record({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 0}, {40, 0}})});

  // A head with fewer than five points takes the origin for the missing ones.
  eqn.left_arrowhead = ceqn_glyph(33, 120, 80, {mypoint(80, 47), mypoint(120, 80)});
  const owned_tree short_head = fitted(cvariable_leftarrow_behaviour, 100);
  EXPECT_EQ(drawn(cvariable_leftarrow_behaviour, short_head.get(), false).size(), 1u);
}

TEST_F(ArrowDraw, ThePainterReachesEveryArrowClass) {
  // The moved-box test passes over codes that give no arrow, so the codes that must give one are
  // named here.
  for (const std::uint32_t code : {29u, 30u, 31u, 45u, 46u, 47u, 48u, 49u, 50u, 51u, 52u, 53u, 54u}) {
    const auto* const arrow = dynamic_cast<const cvariable_arrow*>(variable_behaviour(code));
    ASSERT_NE(arrow, nullptr) << code;
    EXPECT_EQ(arrow->code(), static_cast<std::int32_t>(code));
  }
}

}  // namespace
