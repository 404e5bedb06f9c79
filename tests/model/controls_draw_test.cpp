/*
 * Checks the marks an editor paints for elements that have no ink of their own, such as struts,
 * fills and spaces. A recording canvas turns each stroke into a line of text with pen style,
 * width, colour and points, which is compared with the expected strings. The fixture lays out a
 * single element, shifts its box and draws it through the behaviour looked up for its kind; one
 * test instead paints a whole row through the painter. Visibility depends on the editor's options,
 * on a hiding scope, and on whether the equation is an editor at all.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "model/elements/celem_lookup.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "platform/platform_doubles.h"
#include "platform/recording_canvas.h"

namespace {

using tree = ceq_ptr;

using records = std::vector<std::string>;

// Elements laid out at 100 percent in a Full-size row, then drawn with their box at (10, 20).
class ControlsDraw : public ::testing::Test {
 protected:
  // At 100 percent one point is one unit, which keeps the expected coordinates easy to derive.
  ControlsDraw() { editor_.view_rate = 100; }

  // Each call replaces row_, freeing the tree of the call before. The element must be laid out
  // before the shift, since layout sets the box that is then moved.
  records drawn(ceqn& eqn, std::int32_t kind, std::uint32_t subtype = 0, std::uint32_t code = 0,
                bool after_fill = false) {
    row_ = ceq::create(kind_box, 0, 0);
    row_->set_info(std::make_unique<cinfo_box>());
    // A negative space that comes first in its row gets no width, so it needs an element before it
    // to have a visible extent.
    if (after_fill) ceq_append_child(row_.get(), ceq::create(kind_hfill, 0, 0));
    ceq* const node = ceq_append_child(row_.get(), ceq::create(kind, subtype, code));
    const ceqn_element* const behaviour = kind_behaviour(kind);
    behaviour->layout(eqn, node);
    // Moving the box off the origin, by different amounts in x and y, exposes drawing code that
    // ignores the box position or swaps the axes.
    node->box.offset(10, 20);
    platform::recording_canvas dc;
    behaviour->draw(dc, painter_, eqn, node);
    return dc.records();
  }

  installed_doubles doubles_;
  ceqn_editor editor_;
  // The painter keeps working on this fixture's editor, even in the test that hands it another
  // equation.
  ceqn_draw painter_{&editor_};
  tree row_;
};

TEST_F(ControlsDraw, GreyMarksWhileControlsAreShown) {
  struct draw_case {
    const char* name;
    std::int32_t kind;
    std::uint32_t subtype;
    std::uint32_t code;
    bool after_fill;
    records expected;
  };
  // Coordinates follow from the box at (10, 20). The math strut is 11 high, so its line runs from
  // 20 to 31. The em space is 10 wide and 5 high, so its bracket ends on the last pixels inside
  // the box, 19 and 24. The negative space has its right edge at 8 and is drawn from 9 back to 7.
  const draw_case cases[] = {
      // Extent (-1, 0, 1, 2): a triangle 2 high on the bottom edge.
      {"mark", kind_align, 0, 0, false, {"polyline solid/1/#969696 9,22 11,22 10,20 9,22"}},
      {"math strut", kind_mathstrut, 0, 0, false, {"line solid/1/#969696 10,20 10,31"}},
      {"fill", kind_hfill, 0, 0, false, {"line solid/1/#969696 10,20 10,22"}},
      {"ascent strut",
       kind_mathstrut_ascent,
       0,
       0,
       false,
       {"line solid/1/#969696 9,20 12,20", "line solid/1/#969696 10,20 10,30", "line solid/1/#969696 9,30 12,30"}},
      {"descent strut",
       kind_mathstrut_descent,
       0,
       0,
       false,
       {"line solid/1/#969696 9,20 12,20", "line solid/1/#969696 10,20 10,21", "line solid/1/#969696 9,21 12,21"}},
      // Extent (0, 8, 12, 10): the line at y 30 from x 10 to 22, a 2-unit tick below it.
      {"height strut centred",
       kind_mathstrut_h,
       0,
       3,
       false,
       {"line solid/1/#969696 10,30 22,30", "line solid/1/#969696 16,30 16,32"}},
      {"height strut left",
       kind_mathstrut_h,
       0,
       4,
       false,
       {"line solid/1/#969696 10,30 22,30", "line solid/1/#969696 11,30 13,32"}},
      {"height strut right",
       kind_mathstrut_h,
       0,
       5,
       false,
       {"line solid/1/#969696 10,30 22,30", "line solid/1/#969696 21,30 19,32"}},
      // Box (10, 20, 11, 25): a small inverted V.
      {"one-point space",
       kind_space,
       0,
       0,
       false,
       {"line solid/1/#969696 10,23 10,24", "line solid/1/#969696 10,23 11,24"}},
      {"em space", kind_space, 6, 0, false, {"polyline solid/1/#969696 10,23 10,24 19,24 19,23"}},
      // Width -2 after the fill: red, one pixel left of the box.
      {"negative space", kind_space, 32, 0, true, {"polyline solid/1/#ff0000 9,23 9,24 7,24 7,23"}},
  };
  for (const draw_case& c : cases) {
    EXPECT_EQ(drawn(editor_, c.kind, c.subtype, c.code, c.after_fill), c.expected) << c.name;
  }
}

TEST_F(ControlsDraw, NothingWhileControlsAreHiddenOrOutsideAnEditor) {
  installed_doubles doubles;
  // A plain equation has no editor view options, so nothing may be drawn for it even while the
  // editor shows its controls.
  ceqn plain;
  plain.view_rate = 100;
  const std::int32_t kinds[] = {kind_align, kind_mathstrut, kind_mathstrut_ascent, kind_mathstrut_descent,
                                kind_mathstrut_h, kind_hfill, kind_space};
  for (const std::int32_t kind : kinds) {
    // Code 3 is the centred form that draws two lines in the table above, so an empty result here
    // can only come from the hiding.
    const std::uint32_t code = kind == kind_mathstrut_h ? 3 : 0;
    editor_.view_options.show_controls = 0;
    EXPECT_TRUE(drawn(editor_, kind, 0, code).empty()) << kind;
    // Switched back on before the plain equation is tried, so that its empty result is not caused
    // by the editor option. This also leaves the controls shown for the checks after the loop.
    editor_.view_options.show_controls = 1;
    EXPECT_TRUE(drawn(plain, kind, 0, code).empty()) << kind;
  }
  {
    // Marks are hidden while this object lives; the check after the block shows that its end
    // brings them back.
    const hide_controls_scope printing(editor_);
    EXPECT_TRUE(drawn(editor_, kind_align).empty());
  }
  EXPECT_FALSE(drawn(editor_, kind_align).empty());
}

TEST_F(ControlsDraw, PainterDrawsTheMarksOfARow) {
  ceq_ptr owned_row = ceq::create(kind_box, 0, 0);
  // Kept because the owning pointer is moved into the equation before the layout and the drawing.
  ceq* const row = owned_row.get();
  row->set_info(std::make_unique<cinfo_box>());
  ceq* const strut = ceq_set_children(row, ceq::create(kind_mathstrut, 0, 0));
  editor_.set_root(std::move(owned_row));
  editor_.relayout(row);
  platform::recording_canvas dc;
  painter_.draw_node(dc, row);
  // The expected stroke is built from the strut's box after the relayout, so the test does not
  // depend on where the row places it. It is searched for among the records, since the painter may
  // draw other things too.
  const std::string mark = "line solid/1/#969696 " + std::to_string(strut->box.left) + "," +
                           std::to_string(strut->box.top) + " " + std::to_string(strut->box.left) + "," +
                           std::to_string(strut->box.bottom);
  EXPECT_NE(std::find(dc.records().begin(), dc.records().end(), mark), dc.records().end()) << mark;
}

TEST_F(ControlsDraw, MarkScalesWithTheViewRate) {
  // One point is now 3 units, so the triangle reaches 3 either side of x 10 and its base lies 6
  // below y 20. For the space the box bottom is 20 + 16 = 36; the tip sits at 36 - 6 = 30 and the
  // legs end at 35.
  editor_.view_rate = 300;
  // Box (0, 0, 0, 6), extent (-3, 0, 3, 6).
  EXPECT_EQ(drawn(editor_, kind_align), records{"polyline solid/1/#969696 7,26 13,26 10,20 7,26"});
  // k = 6: the box of a 3-unit space (16 high) starts 6 above its bottom.
  EXPECT_EQ(drawn(editor_, kind_space, 0), (records{"line solid/1/#969696 11,30 10,35", "line solid/1/#969696 11,30 13,35"}));
}

}  // namespace
