#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "editing/caret_test_support.h"
#include "editing/ceqn_editor.h"
#include "editing/insert_test_support.h"
#include "editing/mouse_drag.h"
#include "model/tree/cinfo.h"
#include "model/elements/geometry_rects.h"
#include "platform/platform_doubles.h"
#include "platform/virtual_keys.h"

namespace {

// Laid out on the fixed-metrics engine at 400 %: a 0-19, b 19-41, the fraction 48-86 (its
// numerator c at 56-75 over y 0-50, its bar at y 47-48, its denominator b at 55-77 over y
// 45-95), d 93-112.
constexpr const char* fraction_row = "\\B{\\C(ab)\\T(6){\\B{\\C(b)}\\B{\\C(c)}\\V(23)}\\C(d)}";
// Lines 0-50 and 72-122; the second line starts at x 45 (d 45-64).
constexpr const char* two_lines = "\\M(2,0){\\B{\\C(abc)}\\B{\\C(d)}}";
// A fraction with a wide numerator between x and y.
constexpr const char* wide_numerator = "\\B{\\C(x)\\T(6){\\B{\\C(b)}\\B{\\C(cccc)}\\V(23)}\\C(y)}";

// The centre of a node's absolute layout rectangle.
mypoint centre_of(const ceq* node) {
  myrect box;
  myrect extent;
  absolute_rects(node, box, extent);
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

TEST(CaretMouse, AClickPutsTheCaretByThirds) {
  struct click_case {
    const char* content;
    mypoint point;
    const char* expected;
  };
  const click_case cases[] = {
      // A third into a character divides before from after.
      {fraction_row, {5, 50}, "/ @0"},
      {fraction_row, {6, 50}, "/ @1"},
      {fraction_row, {25, 50}, "/ @1"},
      {fraction_row, {26, 50}, "/ @2"},
      // The root has no right or bottom edge.
      {fraction_row, {1000, 50}, "/ @4"},
      {fraction_row, {50, 500}, "/ @2"},
      // Slots.
      {fraction_row, {57, 20}, "/2/1 @0"},
      {fraction_row, {70, 20}, "/2/1 @1"},
      {fraction_row, {60, 80}, "/2/0 @0"},
      // Between two lines the upper one reaches down to the next; the last reaches down without end.
      {two_lines, {10, 60}, "/0 @1"},
      {two_lines, {50, 400}, "/1 @0"},
      {two_lines, {1000, 100}, "/1 @1"},
  };
  for (const click_case& c : cases) {
    installed_doubles doubles;
    const auto e = editor_with_content(c.content);
    ASSERT_NE(e, nullptr);
    e->actions.merge_typing = 1;
    EXPECT_TRUE(e->click_at(c.point)) << c.content << " " << c.point.x << "," << c.point.y;
    EXPECT_EQ(describe_caret(*e), c.expected) << c.content << " " << c.point.x << "," << c.point.y;
    EXPECT_EQ(describe_position(e->anchor_box, e->anchor_node), c.expected);
    EXPECT_EQ(e->has_selection, 0);
    EXPECT_EQ(e->actions.merge_typing, 0);
  }
}

// The double-click state is the editor's own: a click in one document clears its state only.
TEST(CaretMouse, AClickClearsTheDoubleClickStateOfItsOwnEditor) {
  installed_doubles doubles;
  const auto clicked = editor_with_content(fraction_row);
  const auto other = editor_with_content(fraction_row);
  ASSERT_NE(clicked, nullptr);
  ASSERT_NE(other, nullptr);
  clicked->double_click_state = true;
  other->double_click_state = true;
  ASSERT_TRUE(clicked->click_at({6, 50}));
  EXPECT_FALSE(clicked->double_click_state);
  EXPECT_TRUE(other->double_click_state);
}

TEST(CaretMouse, AClickInAnEmptySlotPutsTheCaretAtItsStart) {
  installed_doubles doubles;
  const auto e = editor_with_content("\\B{\\T(6){\\B{}\\B{\\C(c)}\\V(23)}}");
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->click_at(centre_of(node_at(*e, "/0/0"))));
  EXPECT_EQ(describe_caret(*e), "/0/0 @0");
}

TEST(CaretMouse, AClickLeftOfAShortLastLineHitsNothing) {
  installed_doubles doubles;
  const auto e = editor_with_content(two_lines);
  ASSERT_NE(e, nullptr);
  e->set_caret(node_at(*e, "/0"), nullptr);
  EXPECT_FALSE(e->click_at({10, 400}));
  EXPECT_EQ(e->anchor_box, nullptr);
  EXPECT_EQ(describe_caret(*e), "/0 @0");
}

TEST(CaretMouse, AClickOnANudgedElementHitsItWhereItIsDrawn) {
  installed_doubles doubles;
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  ceq* const fraction = node_at(*e, "/2");
  fraction->set_nudge({800, 0});  // 100 pixels right at 400 %
  e->nudges.add(fraction);
  select_range(*e, e->root(), nullptr, e->root(), child_at(e->root(), 1));
  ASSERT_TRUE(e->click_at({170, 20}));
  EXPECT_EQ(describe_caret(*e), "/2/1 @1");
  EXPECT_EQ(e->has_selection, 0);
  e->nudges.remove(fraction);
}

TEST(CaretMouse, LeftAltClickSelectsOneTemplatePart) {
  struct part_case {
    const char* content;
    const char* part;  // the node whose centre is clicked; "" for a point right of everything
    const char* caret;
    const char* selection;
  };
  const part_case cases[] = {
      // The fraction's bar alone.
      {fraction_row, "/2/2", "/ part /2/2", "/ part /2/2 .. / part /2/2"},
      // A fence's left parenthesis alone.
      {"\\B{\\C(a)\\T(0,2){\\B{\\C(x)}\\V(3)\\V(4)}}", "/1/1", "/ part /1/1", "/ part /1/1 .. / part /1/1"},
      // Empty space of a box: the whole box.
      {fraction_row, "", "/ @0", "/ @0 .. / @0"},
      // Inside a slot away from any symbol: the whole slot.
      {fraction_row, "/2/1/0", "/2/1 @0", "/2/1 @0 .. /2/1 @0"},
  };
  for (const part_case& c : cases) {
    installed_doubles doubles;
    doubles.keys.press(platform::vk_lmenu);
    const auto e = editor_with_content(c.content);
    ASSERT_NE(e, nullptr);
    const std::string part = c.part;
    const mypoint point = part.empty() ? mypoint{1000, 50} : centre_of(node_at(*e, part));
    ASSERT_TRUE(e->click_at(point)) << c.content << " " << c.part;
    EXPECT_EQ(describe_caret(*e), c.caret) << c.content << " " << c.part;
    EXPECT_EQ(describe_selection(*e), c.selection) << c.content << " " << c.part;
    EXPECT_EQ(e->anchor_box, nullptr);
    // The second binding selects the same without the Alt key.
    doubles.keys.release(platform::vk_lmenu);
    e->set_caret(e->root(), nullptr);
    ASSERT_TRUE(e->select_part_at(point));
    EXPECT_EQ(describe_selection(*e), c.selection) << c.content << " " << c.part;
  }
}

TEST(CaretMouse, LeftAltClickOnAMatrixRuleSelectsTheRule) {
  installed_doubles doubles;
  doubles.keys.press(platform::vk_lmenu);
  const auto e = editor_with_content(
      "\\B{\\T(47,2,2,0,0){\\HL(23,0,0,1)\\R(2,1){\\B{\\C(a)}\\B{\\C(c)}}\\R(2,1){\\B{\\C(b)}\\B{\\C(d)}}}}");
  ASSERT_NE(e, nullptr);
  ceq* const matrix = node_at(*e, "/0");
  const auto* const info = ceq_info_as<cinfo_matrix>(matrix);
  ASSERT_NE(info, nullptr);
  ceq* const rule = info->hline_node(0);
  ASSERT_NE(rule, nullptr);
  myrect at = rule->box;
  at.offset(matrix->box.left, matrix->box.top);
  ASSERT_TRUE(e->click_at({(at.left + at.right) / 2, (at.top + at.bottom) / 2}));
  EXPECT_EQ(e->caret_node, rule);
  EXPECT_EQ(e->caret_box, e->root());
  EXPECT_EQ(e->has_selection, 1);
}

TEST(CaretMouse, DoubleAndTripleClicksSelectRunsAndBoxes) {
  installed_doubles doubles;
  // A row of characters is one run.
  const auto chars = editor_with_content("\\B{\\C(a+b=c)}");
  ASSERT_NE(chars, nullptr);
  ASSERT_TRUE(chars->click_at({25, 25}));
  ASSERT_TRUE(chars->select_run_at_caret());
  EXPECT_EQ(describe_selection(*chars), "/ @0 .. / @5");
  EXPECT_EQ(describe_caret(*chars), "/ @0");
  // A fraction between characters is a run of its own.
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  place_caret(*e, "/", 3);
  ASSERT_TRUE(e->select_run_at_caret());
  EXPECT_EQ(describe_selection(*e), "/ @2 .. / @3");
  // The third click: the whole box around the caret.
  place_caret(*e, "/2/1", 0);
  ASSERT_TRUE(e->select_box_content());
  EXPECT_EQ(describe_selection(*e), "/2/1 @0 .. /2/1 @1");
  // Nothing to select in an empty box.
  const auto empty = editor_with_content("\\B{}");
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->select_run_at_caret());
  EXPECT_TRUE(empty->select_box_content());
  EXPECT_EQ(describe_selection(*empty), "/ @0 .. / @0");
}

TEST(CaretMouse, DragsSelectFromTheMouseDownPosition) {
  struct drag_case {
    const char* content;
    const char* down;  // the mouse goes down just left of this node's right edge
    mypoint to;
    const char* selection;
    const char* caret;
  };
  const drag_case cases[] = {
      // Out of a numerator to the right of the fraction: from before the fraction when the drag
      // began in its left half, from after it otherwise.
      {wide_numerator, "/1/1/0", {1000, 47}, "/ @1 .. / @3", "/1/1 @1"},
      {wide_numerator, "/1/1/3", {1000, 47}, "/ @2 .. / @3", "/1/1 @4"},
      // From a numerator over the denominator (in the zone after b of the root): the selection
      // ends in the box holding the fraction.
      {fraction_row, "/2/1/0", {56, 80}, "/ @3 .. / @2", "/2/1 @1"},
      // Back to the mouse-down position: no selection.
      {fraction_row, "/2/1/0", {72, 22}, "none", "/2/1 @1"},
      // Across lines the anchor keeps its own place in its line.
      {two_lines, "/0/1", {60, 100}, "/0 @2 .. /1 @1", "/0 @2"},
  };
  for (const drag_case& c : cases) {
    installed_doubles doubles;
    const auto e = editor_with_content(c.content);
    ASSERT_NE(e, nullptr);
    myrect down;
    myrect extent;
    absolute_rects(node_at(*e, c.down), down, extent);
    ASSERT_TRUE(e->click_at({down.right - 1, (down.top + down.bottom) / 2})) << c.content;
    e->select_to_point(c.to);
    EXPECT_EQ(describe_selection(*e), c.selection) << c.content << " " << c.to.x << "," << c.to.y;
    EXPECT_EQ(describe_caret(*e), c.caret) << c.content;
  }
}

// A drag from inside a root in a numerator into the denominator selects the fraction, wherever
// in the denominator it ends.
TEST(CaretMouse, DragFromARadicandIntoTheDenominatorSelectsTheFraction) {
  constexpr const char* root_over_b = "\\B{\\C(ab)\\T(6){\\B{\\C(b)}\\B{\\T(11,0){\\B{\\C(x)}\\V(0)}}\\V(23)}\\C(d)}";
  for (const bool right_half : {false, true}) {
    installed_doubles doubles;
    const auto e = editor_with_content(root_over_b);
    ASSERT_NE(e, nullptr);
    myrect down;
    myrect below;
    myrect extent;
    absolute_rects(node_at(*e, "/2/1/0/0/0"), down, extent);
    absolute_rects(node_at(*e, "/2/0/0"), below, extent);
    ASSERT_TRUE(e->click_at({down.right - 1, (down.top + down.bottom) / 2}));
    e->select_to_point({right_half ? below.right - 1 : below.left + 1, (below.top + below.bottom) / 2});
    const std::string selection = describe_selection(*e);
    EXPECT_TRUE(selection == "/ @2 .. / @3" || selection == "/ @3 .. / @2") << right_half << " " << selection;
  }
}

TEST(CaretMouse, ShiftClickWithoutAnchorOnlyRefreshes) {
  installed_doubles doubles;
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  e->anchor_box = nullptr;
  e->select_to_point({10, 10});
  EXPECT_EQ(e->has_selection, 0);
  EXPECT_EQ(describe_caret(*e), "/ @0");
}

TEST(CaretMouse, ScrollingKeepsTheCaretInView) {
  installed_doubles doubles;
  const auto e = editor_with_content("\\B{\\C(abcdefghijklmnopqrst)}");
  ASSERT_NE(e, nullptr);
  e->view_rect = myrect(0, 0, 100, 200);
  place_caret(*e, "/", 10);
  const std::int32_t x = e->caret_box_rect.left + e->caret_x;
  ASSERT_GT(e->root()->box.right, x + 200);
  // 5 pixels left of the view: 12 pixels inside.
  e->scroll = {x + 5, 0};
  e->scroll_to_caret();
  EXPECT_EQ(e->scroll.x, x - 12);
  // Past the right edge: 12 pixels before it.
  e->scroll = {x - 100 - 5, 0};
  e->scroll_to_caret();
  EXPECT_EQ(e->scroll.x, x - 100 + 12);
  EXPECT_EQ(e->scroll.y, 0);
  // A drag's scroll steps stop at the ends.
  e->scroll = {0, 0};
  e->scroll_by(-5, -5);
  EXPECT_EQ(e->scroll, mypoint(0, 0));
  e->scroll_by(100000, 5);
  EXPECT_EQ(e->scroll, mypoint(e->root()->box.right - 100, 0));
}

TEST(CaretMouse, AnEquationSmallerThanTheViewNeverScrolls) {
  installed_doubles doubles;
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  e->view_rect = myrect(0, 0, 400, 300);
  for (const int index : {0, 2, 4}) {
    place_caret(*e, "/", index);
    e->scroll = {50, 60};
    e->scroll_to_caret();
    EXPECT_EQ(e->scroll, mypoint(0, 0)) << index;
    // Drag steps keep the origin at 0 too, instead of going below it.
    e->scroll_by(5, 5);
    EXPECT_EQ(e->scroll, mypoint(0, 0)) << index;
  }
}

}  // namespace

namespace {

TEST(CaretMouse, ADragPastTheViewKeepsScrollingOnEveryTick) {
  installed_doubles doubles;
  const auto e = editor_with_content("\\B{\\C(abcdefghijklmnopqrst)}");
  ASSERT_NE(e, nullptr);
  e->view_rect = myrect(0, 0, 100, 200);
  ASSERT_TRUE(press_view_button(*e, {30, 25}));
  mouse_drag drag(*e, {30, 25});
  const std::string anchor = describe_position(e->anchor_box, e->anchor_node);
  // Past the right edge: one step of 5 pixels, and the selection reaches the view's edge.
  drag.move({150, 25});
  EXPECT_EQ(e->scroll, mypoint(5, 0));
  ASSERT_EQ(e->has_selection, 1);
  const std::string first_end = describe_position(e->sel_end_box, e->sel_end_node);
  // The pointer rests there: every 10 milliseconds one more step.
  doubles.clock.advance(std::chrono::milliseconds(35));
  drag.tick();
  EXPECT_EQ(e->scroll, mypoint(20, 0));
  doubles.clock.advance(std::chrono::milliseconds(5));
  drag.tick();
  EXPECT_EQ(e->scroll, mypoint(25, 0));
  EXPECT_EQ(describe_position(e->sel_anchor_box, e->sel_anchor_node), anchor);
  EXPECT_NE(describe_position(e->sel_end_box, e->sel_end_node), first_end);
  // Back inside the view the ticks change nothing.
  drag.move({60, 25});
  const std::string inside_end = describe_position(e->sel_end_box, e->sel_end_node);
  doubles.clock.advance(std::chrono::milliseconds(50));
  drag.tick();
  EXPECT_EQ(e->scroll, mypoint(25, 0));
  EXPECT_EQ(describe_position(e->sel_end_box, e->sel_end_node), inside_end);
}

TEST(CaretMouse, TheButtonsModifiersChooseClickPartOrExtension) {
  struct button_case {
    const char* name;
    std::int32_t held;  // 0 for none
    const char* caret;
    const char* selection;
  };
  // The caret after a; the button goes down on the fraction's bar (x 60, a third into the
  // fraction), scrolled 10 pixels right.
  const button_case cases[] = {
      {"plain click", 0, "/ @3", "none"},
      {"left Alt: the part", platform::vk_lmenu, "/ part /2/2", "/ part /2/2 .. / part /2/2"},
      {"Ctrl: the part, without Alt", platform::vk_control, "/ part /2/2", "/ part /2/2 .. / part /2/2"},
      {"Shift: extended from the caret", platform::vk_shift, "/ @1", "/ @1 .. / @3"},
  };
  for (const button_case& c : cases) {
    installed_doubles doubles;
    if (c.held != 0) doubles.keys.press(c.held);
    const auto e = editor_with_content(fraction_row);
    ASSERT_NE(e, nullptr);
    place_caret(*e, "/", 1);
    e->scroll = {10, 0};
    press_view_button(*e, {50, 47});
    EXPECT_EQ(describe_caret(*e), c.caret) << c.name;
    EXPECT_EQ(describe_selection(*e), c.selection) << c.name;
    EXPECT_EQ(e->extending, 0) << c.name;
  }
}

TEST(CaretMouse, AnEquationInsideTheViewDoesNotScrollOnADrag) {
  installed_doubles doubles;
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  e->view_rect = myrect(0, 0, 400, 300);
  ASSERT_TRUE(press_view_button(*e, {5, 50}));
  mouse_drag drag(*e, {5, 50});
  drag.move({500, 50});
  doubles.clock.advance(std::chrono::milliseconds(100));
  drag.tick();
  EXPECT_EQ(e->scroll, mypoint(0, 0));
  EXPECT_EQ(describe_selection(*e), "/ @0 .. / @4");
}

}  // namespace

namespace {

TEST(CaretMouse, LeftAltClickOnAnAccentSelectsTheAccent) {
  installed_doubles doubles;
  doubles.keys.press(platform::vk_lmenu);
  const auto e = editor_with_content("\\B{\\C(x)\\A(2,3){\\C(v)}}");
  ASSERT_NE(e, nullptr);
  ceq* const letter = node_at(*e, "/1");
  const auto* const info = ceq_info_as<cinfo_char>(letter);
  ASSERT_NE(info, nullptr);
  ceq* const accent = info->first_attached;
  ASSERT_NE(accent, nullptr);
  myrect at = accent->box;
  at.offset(letter->box.left, letter->box.top);
  ASSERT_TRUE(e->click_at({(at.left + at.right) / 2, (at.top + at.bottom) / 2}));
  EXPECT_EQ(e->caret_node, accent);
  EXPECT_EQ(e->caret_box, e->root());
  // Collapsing the part selection puts the caret beside its character.
  e->move_right();
  EXPECT_EQ(describe_caret(*e), "/ @2");
}

}  // namespace
