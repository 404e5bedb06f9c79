/*
 * Follows presses, releases and moves to decide which group's popup is open, and places that popup
 * on the screen.
 */
#include "app/palettes/palette_popup.h"

#include <algorithm>

void palette_popup_protocol::press(std::optional<int> button, std::uint32_t time) {
  // Click 2, slide to 5, click 5: group 5 is open but clicked_ is still 2, so it stays; the next
  // click on 5 closes it.
  if (popup_open_ && (!button || (button == open_group_ && button == clicked_))) {
    close();
    return;
  }
  open_group_at(button);
  clicked_ = button;
  press_time_ = time;
  hover_.reset();
  popup_open_ = true;
}

void palette_popup_protocol::release(std::uint32_t time) {
  if (!popup_open_) return;
  // Unsigned, so the difference holds across the counter's wrap.
  const std::uint32_t held = time - press_time_;
  // A press held exactly 500 ms stays open, 501 closes.
  if (held > static_cast<std::uint32_t>(hold_time.count())) close();
}

void palette_popup_protocol::move(std::optional<int> button) {
  if (!button) {
    if (!open_group_) hover_.reset();
    return;
  }
  if (button != hover_) hover_ = button;
  if (open_group_) open_group_at(button);
}

bool palette_popup_protocol::open_group_at(std::optional<int> button) {
  if (!button || button == open_group_) return false;
  open_group_ = button;
  return true;
}

void palette_popup_protocol::close() {
  open_group_.reset();
  popup_open_ = false;
  clicked_.reset();
}

mypoint popup_origin(const myrect& button, palette_size popup, const myrect& screen) {
  constexpr int gap = 3;
  // The left edge wins when the popup is wider than the screen. Button left 1800, popup 300,
  // screen 0 to 1920 gives 1620.
  const int x = std::max(screen.left, std::min(button.left, screen.right - popup.cx));
  int y = button.bottom + gap;
  if (y + popup.cy > screen.bottom) {
    const int above = button.top - gap - popup.cy;
    y = above >= screen.top ? above : std::max(screen.top, screen.bottom - popup.cy);
  }
  return {x, y};
}
