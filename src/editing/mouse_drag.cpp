/*
 * Turns a button press and the drag after it into selection changes in the editor. Pointer moves
 * and timer ticks share one step, which scrolls first when the point is at an edge and then
 * selects to the point at the new scroll position. The last point and tick time carry over between
 * calls, so a resting pointer can keep the view scrolling.
 */
#include "editing/mouse_drag.h"

#include <algorithm>

#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "platform/services.h"
#include "platform/virtual_keys.h"

namespace {

// The view scrolls in a direction only when the equation (with the 3-pixel margin) is larger.
constexpr std::int32_t view_margin = 3;

std::chrono::system_clock::time_point now() { return platform::current_services().clock_source.now(); }

}  // namespace

bool press_view_button(ceqn_editor& editor, mypoint view_point) {
  const mypoint point{view_point.x + editor.scroll.x, view_point.y + editor.scroll.y};
  const platform::key_state& keys = platform::current_services().keys;
  if (keys.is_down(platform::vk_shift)) {
    editor.extending = 1;
    // The anchor is taken from the caret only when nothing is selected; an existing selection
    // keeps its own.
    if (editor.has_selection == 0) {
      editor.anchor_box = editor.caret_box;
      editor.anchor_node = editor.caret_node;
    }
    editor.select_to_point(point);
    editor.extending = 0;
    return editor.has_selection != 0;
  }
  if (keys.is_down(platform::vk_control)) return editor.select_part_at(point);
  return editor.click_at(point);
}

mouse_drag::mouse_drag(ceqn_editor& editor, mypoint view_point)
    : editor_(editor), last_point_(view_point), last_tick_(now()) {}

void mouse_drag::move(mypoint view_point) { step(view_point); }

void mouse_drag::tick() {
  const auto current = now();
  // A clock set back would make the elapsed time negative, so timing restarts from the new time
  // without a step.
  if (current < last_tick_) {
    last_tick_ = current;
    return;
  }
  // With 35 ms passed this runs three steps and carries 5 ms over to the next tick.
  for (; current - last_tick_ >= tick_period; last_tick_ += tick_period) step(last_point_);
}

void mouse_drag::step(mypoint p) {
  const myrect& view = editor_.view_rect;
  const ceq* const root = editor_.root();
  if (root == nullptr) return;
  // For a view 200 wide, a root box of 195 scrolls (198 > 197) and one of 194 does not.
  const bool scrolls_x = root->box.width() + view_margin > view.width() - view_margin;
  const bool scrolls_y = root->box.height() + view_margin > view.height() - view_margin;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  if (scrolls_x && p.x <= view.left) dx = -scroll_step;
  if (scrolls_x && p.x >= view.right) dx = scroll_step;
  if (scrolls_y && p.y <= view.top) dy = -scroll_step;
  if (scrolls_y && p.y >= view.bottom) dy = scroll_step;
  const bool at_edge = dx != 0 || dy != 0;
  const mypoint before = editor_.scroll;
  if (at_edge) editor_.scroll_by(dx, dy);
  if (at_edge && editor_.scroll == before) return;
  if (!at_edge && p == last_point_) return;
  last_point_ = p;
  const std::int32_t x = std::max(view.left, std::min(p.x, view.right));
  const std::int32_t y = std::max(view.top, std::min(p.y, view.bottom));
  editor_.select_to_point({x + editor_.scroll.x, y + editor_.scroll.y});
}
