#include <chrono>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "editing/frame_pixels.h"
#include "model/tree/ceq.h"
#include "model/elements/geometry_rects.h"
#include "platform/freetype_font_engine.h"
#include "platform/image_canvas.h"
#include "platform/platform_doubles.h"
#include "platform/services.h"

namespace {

using pixels = std::vector<platform::color>;

pixels snapshot(const platform::image_canvas& image) { return frame_pixels(image); }

platform::color inverted(platform::color c) {
  return {static_cast<std::uint8_t>(255 - c.red), static_cast<std::uint8_t>(255 - c.green),
          static_cast<std::uint8_t>(255 - c.blue)};
}

// The pixels in which the screen differs from the plain frame; each must be the plain pixel
// inverted.
platform::canvas_region inverted_area(const platform::image_canvas& screen, const pixels& plain) {
  platform::canvas_region area;
  const int w = screen.width();
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < w; ++x) {
      const platform::color was = plain[static_cast<std::size_t>(y * w + x)];
      const platform::color now = *screen.pixel({x, y});
      if (now == was) continue;
      EXPECT_EQ(now, inverted(was)) << x << "," << y;
      area.unite(platform::rect{x, y, x + 1, y + 1});
    }
  }
  return area;
}

bool same_area(const platform::canvas_region& a, const platform::canvas_region& b) {
  platform::canvas_region only_a = a;
  only_a.subtract(b);
  platform::canvas_region only_b = b;
  only_b.subtract(a);
  return only_a.empty() && only_b.empty();
}

platform::canvas_region shifted(const platform::canvas_region& view_area, int by) {
  platform::canvas_region out;
  for (const platform::rect& r : view_area.parts()) out.unite(platform::rect{r.left + by, r.top + by, r.right + by, r.bottom + by});
  return out;
}

class CaretOverlay : public testing::Test {
 protected:
  void SetUp() override { load("\\B{\\C(a)\\C(b)\\C(c)}"); }

  void load(const char* content) {
    editor = editor_with_content(content);
    ASSERT_NE(editor, nullptr);
    editor->view_rect = {0, 0, 240, 240};
    editor->scroll = {-20, -20};
    painter = std::make_unique<ceqn_draw>(editor.get());
    ASSERT_TRUE(painter->resize_buffers(fonts));
    screen = fonts.make_image(243, 243);
    painter->redraw();
  }

  // Copies the frame to the screen and answers the screen as it then is.
  pixels blit() {
    painter->blit_to_screen(*screen);
    return snapshot(*screen);
  }

  installed_doubles doubles;
  platform::freetype_font_engine fonts{VELMORANT_FONT_DIR};
  platform::services_override real_fonts{
      platform::services{doubles.profile, doubles.prompt, doubles.clock, doubles.folders, doubles.state, fonts}};
  std::unique_ptr<ceqn_editor> editor;
  std::unique_ptr<ceqn_draw> painter;
  std::unique_ptr<platform::image_canvas> screen;
};

// The caret is a column of the pen's width that stops w pixels above the box's bottom; with
// Show Cursor on, a line under the caret box goes with it. The frame never holds it.
TEST_F(CaretOverlay, CaretColumnIsInvertedOverTheFrameOnly) {
  struct caret_case {
    std::uint32_t rate;
    bool show_cursor;
    int w;
  };
  const std::vector<caret_case> cases = {{100, false, 1}, {299, true, 1}, {300, false, 2},
                                         {400, true, 2},  {800, false, 3}, {3200, false, 3}};
  for (const caret_case& c : cases) {
    SCOPED_TRACE(c.rate);
    doubles.state.show_cursor = c.show_cursor;
    editor->set_view_rate(c.rate);
    editor->set_caret(editor->root(), editor->root()->child);
    painter->redraw();
    const pixels frame_before = snapshot(*painter->frame());
    const pixels plain = blit();
    painter->show_caret(*screen);
    EXPECT_EQ(editor->caret_drawn, 1);

    const myrect& a = editor->caret_box_rect;
    const myrect& e = editor->caret_extent_rect;
    const int m = ceqn_draw::screen_margin;
    const int x = a.left + e.left + editor->caret_x - editor->scroll.x + m - c.w / 2;
    const int top = a.top + e.top - editor->scroll.y + m;
    const int bottom = a.top + e.bottom - editor->scroll.y + m;
    platform::canvas_region expected(platform::rect{x, top, x + c.w, bottom - c.w});
    if (c.show_cursor) {
      const int y = bottom - c.w / 2;
      expected.unite(platform::rect{a.left + e.left - editor->scroll.x + m, y, a.right - editor->scroll.x + m, y + c.w});
    }
    platform::canvas_region off_screen = expected;
    off_screen.subtract(platform::rect{0, 0, screen->width(), screen->height()});
    expected.subtract(off_screen);
    EXPECT_TRUE(same_area(inverted_area(*screen, plain), expected));
    EXPECT_EQ(snapshot(*painter->frame()), frame_before);

    painter->hide_caret(*screen);
    EXPECT_EQ(snapshot(*screen), plain);
    EXPECT_EQ(editor->caret_drawn, 0);
    EXPECT_EQ(editor->caret_shown, 0);
  }
}

// Showing twice draws once; hide then show with no change leaves the screen as it was; a caret
// moved between two refreshes shows only at its new place.
TEST_F(CaretOverlay, CaretMovesWithoutLeavingAnythingBehind) {
  ceq* const root = editor->root();
  editor->set_caret(root, root->child);
  const pixels plain = blit();
  painter->show_caret(*screen);
  const pixels shown = snapshot(*screen);
  const platform::canvas_region old_caret = inverted_area(*screen, plain);
  painter->show_caret(*screen);
  EXPECT_EQ(snapshot(*screen), shown);
  painter->hide_caret(*screen);
  painter->show_caret(*screen);
  EXPECT_EQ(snapshot(*screen), shown);

  painter->hide_caret(*screen);
  editor->set_caret(root, root->child->next->next);
  painter->redraw();
  const pixels plain_after = blit();
  painter->show_caret(*screen);
  // The caret alone, drawn on a blank image.
  const std::unique_ptr<platform::image_canvas> blank = fonts.make_image(screen->width(), screen->height());
  const pixels white = snapshot(*blank);
  painter->draw_caret(*blank, editor->caret_box_rect, editor->caret_extent_rect, editor->caret_x);
  const platform::canvas_region new_caret = inverted_area(*blank, white);
  EXPECT_TRUE(same_area(inverted_area(*screen, plain_after), new_caret));
  platform::canvas_region moved_away = old_caret;
  moved_away.subtract(new_caret);
  EXPECT_FALSE(moved_away.empty());
  painter->hide_caret(*screen);
  EXPECT_EQ(snapshot(*screen), plain_after);
}

// A selection is inverted over the frame; when it changes only the difference is inverted, so
// the screen always shows exactly the current selection.
TEST_F(CaretOverlay, SelectionIsInvertedAndFollowsItsChanges) {
  ceq* const root = editor->root();
  ceq* const a = root->child;
  ceq* const b = a->next;
  const pixels plain = blit();
  editor->sel_anchor_box = editor->sel_end_box = root;
  editor->sel_anchor_node = nullptr;
  editor->sel_end_node = b;
  editor->has_selection = 1;
  const pixels frame_before = snapshot(*painter->frame());
  painter->show_caret(*screen);
  const platform::canvas_region ab = painter->selection_area();
  ASSERT_FALSE(ab.empty());
  EXPECT_TRUE(same_area(inverted_area(*screen, plain), shifted(ab, ceqn_draw::screen_margin)));
  EXPECT_EQ(snapshot(*painter->frame()), frame_before);

  // Shrink to "b" alone, then move to "c": each time the screen shows just the selection.
  for (ceq* anchor : {a, b}) {
    editor->sel_anchor_node = anchor;
    editor->sel_end_node = anchor->next;
    painter->paint_selection(*screen);
    const platform::canvas_region now = painter->selection_area();
    EXPECT_TRUE(same_area(inverted_area(*screen, plain), shifted(now, ceqn_draw::screen_margin)));
    EXPECT_LT(now.area(), ab.area());
  }
  painter->hide_caret(*screen);
  EXPECT_EQ(snapshot(*screen), plain);
  EXPECT_EQ(editor->selection_region, nullptr);
}

// Over three lines: the tail of the first, the whole middle line and the head of the third.
TEST_F(CaretOverlay, SelectionOverLinesCoversTailMiddleAndHead) {
  load(R"(\M(0,0){\B{\C(a)\C(b)}\B{\C(c)\C(d)}\B{\C(e)\C(f)}})");
  ceq* const lines = editor->root();
  ASSERT_EQ(lines->kind, kind_multibox);
  ceq* const first = lines->child;
  ceq* const middle = first->next;
  ceq* const last = middle->next;
  editor->sel_anchor_box = last;
  editor->sel_anchor_node = last->child;  // after "e"
  editor->sel_end_box = first;
  editor->sel_end_node = first->child;  // after "a"
  editor->has_selection = 1;
  const platform::canvas_region area = painter->selection_area();
  const auto centre_of = [&](const ceq* node) {
    myrect box;
    myrect extent;
    absolute_rects(node, box, extent);
    return platform::point{(box.left + box.right) / 2 - editor->scroll.x,
                           box.top + (extent.top + extent.bottom) / 2 - editor->scroll.y};
  };
  struct expectation {
    const ceq* node;
    bool selected;
  };
  const std::vector<expectation> expected = {{first->child, false},        {first->child->next, true},
                                             {middle->child, true},        {middle->child->next, true},
                                             {last->child, true},          {last->child->next, false}};
  for (const expectation& x : expected) {
    EXPECT_EQ(area.contains(centre_of(x.node)), x.selected) << centre_of(x.node).x << "," << centre_of(x.node).y;
  }

  // An end at the start of the lower line selects nothing on it.
  editor->sel_anchor_node = nullptr;
  EXPECT_FALSE(painter->selection_area().contains(centre_of(last->child)));
}

TEST_F(CaretOverlay, SelectionOutsideTheViewIsClipped) {
  editor->scroll = {-200, -20};  // the root starts 200 pixels in: "c" lies past the right edge
  editor->sel_anchor_box = editor->sel_end_box = editor->root();
  editor->has_selection = 1;
  const platform::canvas_region area = painter->selection_area();
  ASSERT_FALSE(area.empty());
  for (const platform::rect& r : area.parts()) {
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, editor->view_rect.width());
    EXPECT_LE(r.bottom, editor->view_rect.height());
  }
}

// The blink runs on the clock service: on with Show Cursor it flips every blink period; off, the
// caret goes after one period and stays off.
TEST_F(CaretOverlay, CaretBlinksOnTheClock) {
  using std::chrono::milliseconds;
  editor->set_caret(editor->root(), editor->root()->child);
  doubles.clock.set(std::chrono::system_clock::time_point(milliseconds(10'000)));
  painter->last_blink_tick = 10'000;
  const pixels plain = blit();
  painter->show_caret(*screen);
  const pixels shown = snapshot(*screen);

  doubles.clock.advance(milliseconds(529));
  painter->blink_caret(*screen);
  EXPECT_EQ(snapshot(*screen), shown);
  doubles.clock.advance(milliseconds(1));
  painter->blink_caret(*screen);
  EXPECT_EQ(snapshot(*screen), plain);
  EXPECT_EQ(editor->caret_drawn, 0);
  EXPECT_EQ(editor->caret_shown, 1);
  doubles.clock.advance(milliseconds(530));
  painter->blink_caret(*screen);
  EXPECT_EQ(snapshot(*screen), shown);

  doubles.state.show_cursor = false;
  painter->blink_caret(*screen);  // within the period: stays
  doubles.clock.advance(milliseconds(600));
  painter->blink_caret(*screen);
  EXPECT_EQ(editor->caret_drawn, 0);
  const pixels off = snapshot(*screen);
  doubles.clock.advance(milliseconds(600));
  painter->blink_caret(*screen);
  EXPECT_EQ(snapshot(*screen), off);
  // A selection stops the blink.
  editor->has_selection = 1;
  doubles.state.show_cursor = true;
  doubles.clock.advance(milliseconds(600));
  painter->blink_caret(*screen);
  EXPECT_EQ(snapshot(*screen), off);
}

}  // namespace
