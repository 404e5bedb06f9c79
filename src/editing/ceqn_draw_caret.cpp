/*
 * Copies the finished frame onto the screen canvas and lays the caret and the selection over it by
 * inverting pixels. Inverting the same pixels twice restores them, so the code has to remember
 * exactly what is inverted: caret_on_screen_ and the editor's selection_region hold the areas,
 * caret_drawn and selection_drawn the state. A copy of the whole view covers the overlay and drops
 * those records, while a partial copy takes the overlay off first. Screen changes made through
 * these records gather in screen_damage_ until take_screen_damage hands them over.
 */
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "editing/ceqn_draw.h"
#include "editing/ceqn_draw_geometry.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "model/elements/geometry_rects.h"
#include "platform/image_canvas.h"
#include "platform/services.h"

namespace {

constexpr platform::color white{255, 255, 255};

// A line of pen width w covers w pixels across, centred on the line as a wide pen is.
int pen_start(int at, int w) { return at - w / 2; }

bool show_cursor() { return platform::current_services().state.show_cursor; }

// Milliseconds cut to 32 bits, so the count wraps after about 49 days. Use it only for unsigned
// differences, as blink_caret does.
std::uint32_t tick_now() {
  const auto since_epoch = platform::current_services().clock_source.now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count());
}

// Gathers the pieces of a selection into one region. Overlapping pieces merge there, whereas
// inverting them one by one would flip the shared pixels back. It keeps a reference to the editor,
// which must outlive it.
class selection_rects {
 public:
  explicit selection_rects(const ceqn_editor& editor) : editor_(editor) {}

  // (box left, box top + extent top, box right, box top + extent bottom) in view coordinates,
  // clipped to the view.
  void add(const myrect& box, const myrect& extent) {
    const myrect& view = editor_.view_rect;
    // Takes layout coordinates to view coordinates: with scroll.x 30 and view.left 0, a box at 50
    // lands at 20.
    const int dx = -editor_.scroll.x - view.left;
    const int dy = -editor_.scroll.y - view.top;
    platform::rect r{box.left + dx, box.top + extent.top + dy, box.right + dx, box.top + extent.bottom + dy};
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, view.width());
    r.bottom = std::min(r.bottom, view.height());
    area.unite(r);
  }

  // A whole box or multibox; an empty one shows one pixel more at its left and bottom.
  void add_whole(const ceq* box) {
    myrect b;
    myrect e;
    if (box->parent == nullptr && box->kind == kind_multibox) {
      bounding_rects(box, editor_.nudges, editor_.view_rate, b, e);
      // bounding_rects gives the extent already placed, and add puts the box's top on it again, so
      // the position is taken out here.
      e.offset(-b.left, -b.top);
    } else {
      absolute_rects_nudged(box, editor_.view_rate, b, e);
    }
    if (box->child == nullptr) {
      e.left -= 1;
      e.bottom += 1;
    }
    add(b, e);
  }

  // A null end adds nothing, so selection_area can pass the sibling after a line's last node, or
  // the first child of an empty line, without testing it.
  void add_run(const ceq* from, const ceq* to) {
    if (from == nullptr || to == nullptr) return;
    myrect b;
    myrect e;
    sibling_run_rects(from, to, editor_.view_rate, b, e);
    e.offset(-b.left, -b.top);  // the run's extent comes placed; make it relative to its box
    add(b, e);
  }

  platform::canvas_region area;

 private:
  const ceqn_editor& editor_;
};

}  // namespace

// For use after the frame has been copied over the overlay. The inverted pixels are gone by then,
// so only the records are dropped; inverting once more would paint the marks instead of removing
// them.
void ceqn_draw::forget_screen_overlay() {
  editor->caret_drawn = 0;
  editor->selection_drawn = 0;
  editor->selection_region.reset();
  caret_on_screen_.clear();
}

void ceqn_draw::blit_to_screen(platform::image_canvas& screen) {
  if (frame_ == nullptr || editor == nullptr) return;
  screen.fill_rect({0, 0, screen.width(), screen_margin}, white);
  screen.fill_rect({0, 0, screen_margin, screen.height()}, white);
  screen.copy_from(*frame_, {0, 0, editor->view_rect.width(), editor->view_rect.height()},
                   {screen_margin, screen_margin});
  // Replaces the earlier damage rather than adding to it, since the whole canvas covers whatever
  // was noted before.
  screen_damage_ = platform::canvas_region({0, 0, screen.width(), screen.height()});
  unshown_ = {};
  forget_screen_overlay();
}

// Copies the whole view shifted by x and y from its usual place. The margins are not repainted, so
// only the copied rectangle joins the damage.
void ceqn_draw::blit_at(platform::image_canvas& screen, int x, int y) {
  if (frame_ == nullptr || editor == nullptr) return;
  const platform::point at{screen_margin + x, screen_margin + y};
  screen.copy_from(*frame_, {0, 0, editor->view_rect.width(), editor->view_rect.height()}, at);
  screen_damage_.unite({at.x, at.y, at.x + editor->view_rect.width(), at.y + editor->view_rect.height()});
  unshown_ = {};
  forget_screen_overlay();
}

void ceqn_draw::blit_changes(platform::image_canvas& screen) {
  if (frame_ == nullptr || editor == nullptr) return;
  // Must come before the copying: a part could cover half of an inverted caret, and inverting it
  // later would then leave that half marked. The overlay stays off until show_caret is called.
  hide_caret(screen);
  for (const platform::rect& part : unshown_.parts()) {
    const platform::rect at{part.left + screen_margin, part.top + screen_margin, part.right + screen_margin,
                            part.bottom + screen_margin};
    screen.copy_from(*frame_, part, {at.left, at.top});
    screen_damage_.unite(at);
  }
  unshown_ = {};
}

platform::canvas_region ceqn_draw::take_screen_damage() { return std::exchange(screen_damage_, {}); }

void ceqn_draw::invert_on_screen(platform::canvas& screen, const platform::canvas_region& area) {
  screen.invert_region(area);
  screen_damage_.unite(area);
}

void ceqn_draw::show_caret_rects(platform::canvas& screen) {
  // Recorded at drawing time so that erase_caret finds the same pixels even if the caret or the
  // scroll position has moved since. Call it only while no caret is drawn, or the old rectangles
  // are lost.
  caret_on_screen_ = caret_rects(editor->caret_box_rect, editor->caret_extent_rect, editor->caret_x);
  for (const platform::rect& r : caret_on_screen_) {
    screen.invert_rect(r);
    screen_damage_.unite(r);
  }
}

// Inverts the recorded rectangles, not freshly computed ones. The caller clears caret_drawn.
void ceqn_draw::erase_caret(platform::canvas& screen) {
  for (const platform::rect& r : caret_on_screen_) {
    screen.invert_rect(r);
    screen_damage_.unite(r);
  }
  caret_on_screen_.clear();
}

void ceqn_draw::hide_caret(platform::canvas& screen) {
  if (editor == nullptr) return;
  // A selection that an edit ended may still be on the screen, and a caret drawn where it was.
  if (editor->selection_region != nullptr) {
    invert_on_screen(screen, *editor->selection_region);
    editor->selection_region.reset();
  }
  editor->selection_drawn = 0;
  if (editor->caret_drawn != 0) {
    erase_caret(screen);
    editor->caret_drawn = 0;
  }
  // With caret_shown at 0, blink_caret will not bring the caret back by itself.
  if (editor->has_selection == 0) editor->caret_shown = 0;
}

void ceqn_draw::show_caret(platform::canvas& screen) {
  if (editor == nullptr) return;
  if (editor->has_selection != 0) {
    if (editor->selection_drawn == 0) paint_selection(screen);
    editor->selection_drawn = 1;
    return;
  }
  // A region left from a selection the frame copy has already covered.
  editor->selection_region.reset();
  // A second inversion would wipe the caret out, so repeated calls leave a drawn one alone.
  if (editor->caret_drawn == 0) {
    show_caret_rects(screen);
    editor->caret_drawn = 1;
  }
  editor->caret_shown = 1;
}

std::vector<platform::rect> ceqn_draw::caret_rects(const myrect& box, const myrect& extent, std::int32_t x) const {
  std::vector<platform::rect> rects;
  const int w = editor->view_rate < 300 ? 1 : editor->view_rate < 800 ? 2 : 3;
  // Subtracting these removes the scroll and adds the margin in one step: with scroll.x 30 and a
  // margin of 10, sx is 20 and a caret at 120 shows at 100.
  const int sx = editor->scroll.x - screen_margin;
  const int sy = editor->scroll.y - screen_margin;
  if (show_cursor()) {
    const int y = box.top + extent.bottom - sy;
    rects.push_back({box.left + extent.left - sx, pen_start(y, w), box.right - sx, pen_start(y, w) + w});
  }
  const int caret_x = box.left + extent.left + x - sx;
  // The upright stops w above the extent's bottom so that it never meets the horizontal line,
  // where shared pixels would be inverted twice and vanish. With w 3 and the bottom at 50, it ends
  // before row 47 and the line covers rows 49 to 51.
  rects.push_back(
      {pen_start(caret_x, w), box.top + extent.top - sy, pen_start(caret_x, w) + w, box.top + extent.bottom - sy - w});
  return rects;
}

// Inverts without noting the rectangles or the damage. Erasing needs another call with the same
// arguments, scroll and view rate.
void ceqn_draw::draw_caret(platform::canvas& screen, const myrect& box, const myrect& extent, std::int32_t x) const {
  if (editor == nullptr) return;
  for (const platform::rect& r : caret_rects(box, extent, x)) screen.invert_rect(r);
}

// Returns view coordinates without the screen margin, which paint_selection adds. In a line, a
// node stands for the place just after it and a null node for the place before the first child.
platform::canvas_region ceqn_draw::selection_area() const {
  if (editor == nullptr || editor->has_selection == 0) return {};
  const ceqn_editor& e = *editor;
  selection_rects rects(e);
  if (ceq_is_template_or_char_part(e.caret_node)) {
    myrect b;
    myrect x;
    absolute_rects_nudged(e.caret_node, e.view_rate, b, x);
    // Sizes are judged as they would be at rate 100. At rate 200 a width of 6 counts as 3, below
    // 4, and grows to 8; a width of 8 counts as 4 and stays.
    const float scale = static_cast<float>(e.view_rate) / 100.0f;
    if (static_cast<float>(b.width()) / scale < 4.0f) {
      b.left -= 1;
      b.right += 1;
    }
    if (static_cast<float>(x.height()) / scale < 4.0f) {
      x.top -= 1;
      x.bottom += 1;
    }
    rects.add(b, x);
    // The area is a member, not a local variable, so without the move it would be copied.
    return std::move(rects.area);
  }
  const ceq* const anchor_box = e.sel_anchor_box;
  const ceq* const end_box = e.sel_end_box;
  if (anchor_box == nullptr || end_box == nullptr) return {};
  const ceq* const anchor = e.sel_anchor_node;
  const ceq* const end = e.sel_end_node;
  if (anchor_box->kind == kind_multibox) {
    rects.add_whole(anchor_box);
  } else if (anchor_box == end_box) {
    if ((anchor == nullptr && end == nullptr) || anchor_box->child == nullptr) {
      rects.add_whole(anchor_box);
    } else if (anchor == nullptr || end == nullptr) {
      rects.add_run(anchor_box->child, anchor != nullptr ? anchor : end);
    } else if (anchor != end) {
      // The run starts after the left node and includes the right one: in A B C D, ends at A and C
      // select B and C. Equal nodes select nothing.
      const bool anchor_left = anchor->box.left <= end->box.left;
      rects.add_run((anchor_left ? anchor : end)->next, anchor_left ? end : anchor);
    }
  } else {
    myrect anchor_abs;
    myrect end_abs;
    myrect unused;
    absolute_rects(anchor_box, anchor_abs, unused);
    absolute_rects(end_box, end_abs, unused);
    // The selection may have been dragged either way, so the ends are sorted by height first. The
    // upper line is then taken from its node to its end, the lines between whole, and the lower
    // line up to its node.
    const bool anchor_upper = anchor_abs.top < end_abs.top;
    const ceq* const upper = anchor_upper ? anchor_box : end_box;
    const ceq* const upper_node = anchor_upper ? anchor : end;
    const ceq* const lower = anchor_upper ? end_box : anchor_box;
    const ceq* const lower_node = anchor_upper ? end : anchor;
    rects.add_run(upper_node != nullptr ? upper_node->next : upper->child, ceq_last_sibling(upper->child));
    for (const ceq* line = upper->next; line != nullptr && line != lower; line = line->next) {
      if (line->child == nullptr) {
        rects.add_whole(line);
      } else {
        rects.add_run(line->child, ceq_last_sibling(line->child));
      }
    }
    if (lower_node != nullptr) rects.add_run(lower->child, lower_node);
  }
  return std::move(rects.area);
}

void ceqn_draw::paint_selection(platform::canvas& screen) {
  if (editor == nullptr || editor->has_selection == 0) return;
  platform::canvas_region area;
  const platform::canvas_region view_area = selection_area();
  for (const platform::rect& r : view_area.parts()) {
    area.unite({r.left + screen_margin, r.top + screen_margin, r.right + screen_margin, r.bottom + screen_margin});
  }
  // Invert what changed: the new parts and the parts the selection no longer holds.
  platform::canvas_region changed = area;
  // Going from 10..50 to 10..70 inverts just 50..70; shrinking to 10..30 inverts just 30..50.
  // Pixels in both regions are left alone, which also avoids flicker.
  if (editor->selection_region != nullptr) {
    const platform::canvas_region& shown = *editor->selection_region;
    changed.subtract(shown);
    platform::canvas_region released = shown;
    released.subtract(area);
    changed.unite(released);
  }
  invert_on_screen(screen, changed);
  editor->selection_region = std::make_unique<platform::canvas_region>(std::move(area));
}

void ceqn_draw::blink_caret(platform::canvas& screen) {
  if (editor == nullptr || editor->has_selection != 0) return;
  const std::uint32_t now = tick_now();
  // Unsigned subtraction stays right across the wrap: from 4294967290 to 10 gives 16.
  const std::uint32_t elapsed = now - last_blink_tick;
  if (show_cursor()) {
    if (editor->caret_shown == 0 || elapsed < caret_blink_time) return;
    if (editor->caret_drawn != 0) {
      erase_caret(screen);
    } else {
      show_caret_rects(screen);
    }
    editor->caret_drawn = editor->caret_drawn != 0 ? 0 : 1;
    last_blink_tick = now;
    return;
  }
  // With the cursor switched off, a drawn caret is erased once its time is up, and nothing here
  // draws it again.
  if (editor->caret_drawn == 0 || elapsed < caret_blink_time) return;
  erase_caret(screen);
  editor->caret_drawn = 0;
}
