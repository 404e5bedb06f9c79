#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "model/elements/celem_lookup.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "core/mybufferinputstream.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "platform/platform_doubles.h"

namespace {

using tree = ceq_ptr;

ceq_ptr make_row(std::uint32_t level) {
  ceq_ptr box = ceq::create(kind_box, 0, 0);
  box->set_info(std::make_unique<cinfo_box>());
  box->level = level;
  return box;
}

// One element in a row at a size level, optionally after a fill, laid out at a view rate.
class ControlsLayout : public ::testing::Test {
 protected:
  ceq* lay_out(std::int32_t kind, std::uint32_t subtype, std::uint32_t code, std::uint32_t rate,
               std::uint32_t row_level = 0, bool after_fill = false) {
    row_ = make_row(row_level);
    if (after_fill) ceq_append_child(row_.get(), ceq::create(kind_hfill, 0, 0));
    ceq* const node = ceq_append_child(row_.get(), ceq::create(kind, subtype, code));
    node->level = row_level;
    eqn_.view_rate = rate;
    kind_behaviour(kind)->layout(eqn_, node);
    return node;
  }

  installed_doubles doubles_;
  ceqn eqn_;
  tree row_;
};

struct layout_case {
  const char* name;
  std::int32_t kind;
  std::uint32_t code;
  std::uint32_t rate;
  std::uint32_t row_level;
  myrect box;
  myrect extent;
  std::int32_t baseline;
};

// 12 pt Full size, baseline displacement 15 %: at 100 percent V = 12, a = 10, b = 1, pt = 1.
TEST_F(ControlsLayout, StrutsMarksAndFills) {
  const layout_case cases[] = {
      // The triangle reaches a point either side; its one-pixel outline inks the column of its
      // right corner and the row of its base.
      {"mark", kind_align, 0, 100, 0, {0, 0, 0, 2}, {-1, 0, 2, 3}, 2},
      {"mark at 150", kind_align, 0, 150, 0, {0, 0, 0, 3}, {-1, 0, 2, 4}, 3},
      {"mark at 50", kind_align, 0, 50, 0, {0, 0, 0, 1}, {0, 0, 1, 2}, 1},
      {"math strut", kind_mathstrut, 0, 100, 0, {0, 0, 0, 11}, {-1, 0, 1, 11}, 10},
      // V = 18: a = 15.3 -> 15, b = 2.7 -> 2, pt = 1.5 -> 1.
      {"math strut at 150", kind_mathstrut, 0, 150, 0, {0, 0, 0, 17}, {-1, 0, 1, 17}, 15},
      {"math strut at 200", kind_mathstrut, 0, 200, 0, {0, 0, 0, 23}, {-2, 0, 2, 23}, 20},
      // In a Subscript row (50 %): V = 6, a = 5.1 -> 5, b = 0.9 -> 0.
      {"math strut in a subscript", kind_mathstrut, 0, 100, 1, {0, 0, 0, 5}, {-1, 0, 1, 5}, 5},
      // The I-beam's ticks reach a point either side of the stem's column, and its bottom tick
      // inks the row at the box's bottom edge.
      {"ascent strut", kind_mathstrut_ascent, 0, 100, 0, {0, 0, 0, 10}, {-1, 0, 2, 11}, 10},
      {"descent strut", kind_mathstrut_descent, 0, 100, 0, {0, 0, 0, 1}, {-1, 0, 2, 2}, 0},
      {"descent strut at 200", kind_mathstrut_descent, 0, 200, 0, {0, 0, 0, 3}, {-2, 0, 3, 4}, 0},
      // The line on the ascent (10) and the tick hanging two points from it, its last row 12
      // inked.
      {"height strut", kind_mathstrut_h, 3, 100, 0, {0, 0, 0, 0}, {0, 8, 12, 13}, 10},
      // Two points at 150 are 3 units: the line at 15, the tick down to 18.
      {"height strut at 150", kind_mathstrut_h, 4, 150, 0, {0, 0, 0, 0}, {0, 12, 18, 19}, 15},
      {"fill", kind_hfill, 0, 100, 0, {0, 0, 0, 2}, {0, 0, 0, 2}, 2},
      {"fill at 250", kind_hfill, 0, 250, 0, {0, 0, 0, 5}, {0, 0, 0, 5}, 5},
  };
  for (const layout_case& c : cases) {
    const ceq* const node = lay_out(c.kind, 0, c.code, c.rate, c.row_level);
    EXPECT_EQ(node->box, c.box) << c.name;
    EXPECT_EQ(node->extent, c.extent) << c.name;
    EXPECT_EQ(node->baseline, c.baseline) << c.name;
  }
}

// The space font's em ("M") is 10 units at 12, its space 3 and its "n" 6 on the fake font engine.
TEST_F(ControlsLayout, EverySpaceTypeAtFullSize) {
  const std::int32_t widths[40] = {
      1, 1, 2, 3, 5, 3, 10, 1, 3, 2,     // 0-9: 1 pt, 1 unit, em/6, em/3, em/2, space, em, em/8, em/4, size/8
      2, 3, 4, 6, 12, 2, 3, 4, 1, 1,     // 10-19: size/6 .. size, 2-4 pt, 1 Q, 2 Q
      2, 3, 4, 1, 0, 1, 1, 0, 6, 3,      // 20-29: 3-5 Q, 0.5 pt, 0.5 Q, em/16, size/16, none, n, n/2
      -1, -1, -2, -2, -3, -4, 0, -1, -1, -1,  // 30-39: -0.5 .. -4 pt, -0.5 .. -2 Q
  };
  for (std::uint32_t type = 0; type < 40; ++type) {
    const ceq* const node = lay_out(kind_space, type, 0, 100, 0, true);
    const std::string name = "type " + std::to_string(type);
    // Height: V * 85 % = 10.2 -> 10, halved 5.
    const myrect box(0, 0, widths[type], 5);
    EXPECT_EQ(node->box, box) << name;
    // The one-point space's V inks the column at its right edge; a negative space's open box
    // runs from one pixel left of the box's left (0) back to its right edge.
    const myrect extent = type == 0 ? myrect(0, 0, 2, 5) : type >= 30 ? myrect(widths[type] - 1, 0, 0, 5) : box;
    EXPECT_EQ(node->extent, extent) << name;
    EXPECT_EQ(node->baseline, 5) << name;
  }
}

TEST_F(ControlsLayout, SpacesFollowTheirSizeAndTheViewRate) {
  struct space_case {
    const char* name;
    std::uint32_t type;
    std::uint32_t rate;
    std::uint32_t level;
    bool after_fill;
    myrect box;
  };
  const space_case cases[] = {
      // V = 36: 30.6 -> 31, halved 15.5 -> 16.
      {"one point at 300", 0, 300, 0, false, {0, 0, 3, 16}},
      {"em at 200", 6, 200, 0, false, {0, 0, 21, 10}},
      // Subscript: size 6, em 5; height 5.1 -> 5, halved 2.5 -> 3.
      {"em in a subscript", 6, 100, 1, false, {0, 0, 5, 3}},
      {"negative first in its row", 32, 100, 0, false, {0, 0, 0, 5}},
      {"negative after an element", 32, 200, 0, true, {0, 0, -3, 10}},
      {"-1 pt after an element", 31, 100, 0, true, {0, 0, -1, 5}},
      // Subsub-Subscript (25 %): V = 3, 2.55 -> 3, halved 1.5 -> 2.
      {"smallest size", 1, 100, 10, false, {0, 0, 1, 2}},
  };
  for (const space_case& c : cases) {
    const ceq* const node = lay_out(kind_space, c.type, 0, c.rate, c.level, c.after_fill);
    EXPECT_EQ(node->box, c.box) << c.name;
    EXPECT_EQ(node->baseline, c.box.bottom) << c.name;
  }
}

TEST_F(ControlsLayout, SpaceIsAtLeastOnePointHigh) {
  eqn_.set_spacing(98, cunit(cunit::percent, 100.0f));  // nothing above the baseline
  const ceq* const node = lay_out(kind_space, 4, 0, 200);
  EXPECT_EQ(node->box.height(), 2);
  EXPECT_EQ(node->baseline, 2);
}

// A null node is no error: the layouts answer without throwing and leave the equation's laid-out
// tree as it was.
TEST_F(ControlsLayout, NullNodesAreLeftAlone) {
  const ceq* const space = lay_out(kind_space, 6, 0, 100);
  const myrect box = space->box;
  const std::uint32_t flags = space->flags;
  for (std::int32_t kind : {kind_align, kind_mathstrut, kind_mathstrut_ascent, kind_mathstrut_descent,
                            kind_mathstrut_h, kind_hfill, kind_space}) {
    EXPECT_NO_THROW(kind_behaviour(kind)->layout(eqn_, nullptr)) << "kind " << kind;
  }
  EXPECT_EQ(space->box, box);
  EXPECT_EQ(space->flags, flags);
}

TEST_F(ControlsLayout, LayoutPassSizesTheElementsInARow) {
  ceq_ptr owned_row = make_row(0);
  ceq* const row = owned_row.get();
  ceq* const strut = ceq_append_child(row, ceq::create(kind_mathstrut, 0, 0));
  ceq* const mark = ceq_append_child(row, ceq::create(kind_align, 0, 0));
  ceq* const space = ceq_append_child(row, ceq::create(kind_space, 6, 0));
  eqn_.set_root(std::move(owned_row));
  eqn_.relayout(row);
  EXPECT_EQ(strut->box.height(), 11);
  EXPECT_EQ(strut->baseline, 10);
  EXPECT_EQ(mark->box.width(), 0);
  EXPECT_EQ(mark->box.height(), 2);
  EXPECT_EQ(space->box.width(), 10);
  EXPECT_EQ(space->baseline, 5);
}

// A phantom takes the room of its content: a vertical one its height and baseline without
// width, a horizontal one its width without height; the row makes room for both.
TEST_F(ControlsLayout, PhantomsTakeTheRoomOfTheirContent) {
  const std::string text =
      "\\INFORMATION{\\CREATOR(Test)\\VERSION(5, 7, 0)}\\SETTING{\\BKCLR(0)}\\CONTENT{\\B{\\C(a)"
      "\\VP{\\B{\\M(3,0){\\B{\\C(x)}\\B{\\C(y)}\\B{\\C(z)}}}}\\HP{\\B{\\C(WWW)}}\\C(b)}}";
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ceq_ptr owned_row = reader.import_document(&stream, 0);
  ceq* const row = owned_row.get();
  ASSERT_NE(row, nullptr);
  eqn_.set_root(std::move(owned_row));
  eqn_.relayout(row);
  const ceq* const a = row->child;
  const ceq* const vertical = a->next;
  const ceq* const horizontal = vertical->next;
  const ceq* const b = horizontal->next;
  const ceq* const lines = ceq_info_as<cinfo_phantom>(vertical)->content.get();
  const ceq* const word = ceq_info_as<cinfo_phantom>(horizontal)->content.get();
  EXPECT_EQ(vertical->box.width(), 0);
  EXPECT_EQ(vertical->box.height(), lines->box.height());
  EXPECT_EQ(vertical->baseline, lines->baseline);
  EXPECT_EQ(horizontal->box.width(), word->box.width());
  EXPECT_EQ(horizontal->box.height(), 0);
  EXPECT_GT(word->box.width(), 0);
  EXPECT_GE(row->box.height(), lines->box.height());
  EXPECT_GE(b->box.left, horizontal->box.left + word->box.width());
  // The same boxes after a second full layout.
  const myrect before = horizontal->box;
  eqn_.relayout(row);
  EXPECT_EQ(horizontal->box, before);
}

}  // namespace
