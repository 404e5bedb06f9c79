/*
 * Checks what rows and multiboxes paint by drawing them on a recording canvas, which keeps each
 * drawing call as a line of text to compare. The cases cover the outline of an empty slot, the
 * background fill and the rule between two lines. Drawing takes its geometry from the boxes, so
 * each test lays its nodes out or sets their boxes by hand before it draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "model/elements/celem_rows.h"
#include "model/ceq_tree_fixture.h"
#include "model/tree/ceqn.h"
#include "platform/platform_doubles.h"
#include "platform/recording_canvas.h"

namespace {

using ceq_test::owned_tree;

// The slot's box (0, 0, 5, 12) moved by (2, 3) becomes (2, 3, 7, 15). The outline runs one unit
// inside the right and bottom edges, at 6 and 14, and ends on its starting point.
const std::string empty_slot_outline = "polyline solid/1/#969696 2,3 6,3 6,14 2,14 2,3";

color_unit_t teal() {
  color_unit_t c;
  c.id = 40;
  c.display = {0x33, 0x66, 0x99, 0};
  c.model = 1;
  c.set_name("Teal");
  return c;
}

class rows_draw_test : public ::testing::Test {
 protected:
  // An empty slot laid out at 12 pt, (0, 0, 5, 12), and placed at (2, 3) for drawing.
  owned_tree empty_slot(ceqn& eqn) {
    owned_tree box(celem_box::create(0, 0));
    celem_box_behaviour.layout(eqn, box.get());
    box->box.offset(2, 3);
    return box;
  }

  // Each call draws on a fresh canvas, so the records hold this one drawing and nothing from an
  // earlier case.
  std::vector<std::string> drawn(ceqn& eqn, ceq* node) {
    platform::recording_canvas dc;
    celem_box_behaviour.draw(dc, painter_, eqn, node);
    return dc.records();
  }

  // Members are built in declaration order, so the doubles are installed before the painter exists
  // and outlast it.
  installed_doubles doubles_;
  ceqn_draw painter_;
};

TEST_F(rows_draw_test, EmptySlotOutlineFollowsTheViewSwitches) {
  struct switch_case {
    const char* name;
    bool editor;
    std::uint8_t show_empty_slots;
    int show_nesting_level;
    bool outlined;
  };
  const switch_case cases[] = {
      {"editor showing empty slots", true, 1, 0, true},
      {"nesting levels shown instead", true, 1, 1, false},
      {"empty slots hidden", true, 0, 0, false},
      {"no editor (pictures, printing)", false, 1, 0, false},
  };
  for (const switch_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The doubles live for the whole test, so the value has to be written for each case; otherwise
    // the 1 of the second case would still hold in the third.
    doubles_.state.settings.show_nesting_level = c.show_nesting_level;
    ceqn_editor editor;
    ceqn plain;
    editor.view_rate = 100;
    editor.view_options.show_empty_slots = c.show_empty_slots;
    ceqn& eqn = c.editor ? static_cast<ceqn&>(editor) : plain;
    const owned_tree box = empty_slot(eqn);
    const std::vector<std::string> expected =
        c.outlined ? std::vector<std::string>{empty_slot_outline} : std::vector<std::string>{};
    EXPECT_EQ(drawn(eqn, box.get()), expected);
  }
}

TEST_F(rows_draw_test, BackgroundOnlyForAKnownColourAboveOne) {
  ceqn eqn;
  const color_unit_t known = teal();
  ASSERT_TRUE(eqn.colors.add(known));
  struct back_case {
    std::uint32_t back_color;
    std::size_t records;
  };
  // Colour 1 paints nothing, 40 is in the equation's table and fills the box, and 9999 is above
  // one but was never added, so it paints nothing either.
  const back_case cases[] = {{1, 0}, {static_cast<std::uint32_t>(known.id), 1}, {9999, 0}};
  for (const back_case& c : cases) {
    SCOPED_TRACE(c.back_color);
    owned_tree box = empty_slot(eqn);
    box->set_back_color(c.back_color);
    const std::vector<std::string> records = drawn(eqn, box.get());
    ASSERT_EQ(records.size(), c.records);
    if (c.records == 1) {
      EXPECT_EQ(records[0], "fill_rect 2,3,7,15 #336699");
    }
  }
}

// A row with a child records nothing from draw even though its background colour is known; the
// fill appears when draw_background is called directly.
TEST_F(rows_draw_test, BoxWithChildrenDrawsOnlyItsBackgroundWhenAsked) {
  ceqn eqn;
  const color_unit_t known = teal();
  ASSERT_TRUE(eqn.colors.add(known));
  const owned_tree box = ceq_test::box_of(ceq_test::make_char('x'));
  box->box.set(0, 0, 8, 12);
  box->set_back_color(static_cast<std::uint32_t>(known.id));
  EXPECT_TRUE(drawn(eqn, box.get()).empty());
  platform::recording_canvas dc;
  celem_box::draw_background(dc, eqn, box.get());
  EXPECT_EQ(dc.records().size(), 1u);
}

// Two empty lines 5 wide at 12 pt: the ink of line 1 ends at 11, line 2 starts at 18; the rule
// of 0.35 pt lies halfway, at 14 less half its thickness.
TEST_F(rows_draw_test, RuleBetweenLinesSpansTheLineOrTheBox) {
  struct rule_case {
    std::uint32_t reach;
    std::string expected;
  };
  const rule_case cases[] = {
      {flag_rule_below_line, "line solid/1/#000000 0,13 5,13"},
      {flag_rule_below_multibox, "line solid/1/#000000 0,13 9,13"},
  };
  for (const rule_case& c : cases) {
    SCOPED_TRACE(c.expected);
    ceqn eqn;
    const owned_tree multibox(celem_multibox::create(0, 0));
    ceq* const first = ceq_set_children(multibox.get(), celem_box::create(0, 0));
    ceq_append_siblings(first, celem_box::create(0, 0));
    // While the root is set, the equation and the test both own the multibox. The release below
    // must come before either is destroyed, or the tree would be deleted twice.
    eqn.set_root(ceq_ptr(multibox.get()));
    eqn.relayout(multibox.get());
    eqn.set_root(nullptr).release();  // the test keeps the tree
    // Widened after layout so that the two reaches differ: the line still ends at 5 while the
    // multibox ends at 9. With equal widths both cases would record the same rule.
    multibox->box.right = 9;
    first->flags |= c.reach;
    platform::recording_canvas dc;
    celem_multibox_behaviour.draw(dc, painter_, eqn, multibox.get());
    EXPECT_EQ(dc.records(), std::vector<std::string>{c.expected});
  }
}

}  // namespace
