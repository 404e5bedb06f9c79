/*
 * Tracks which palette group is open through mouse presses, moves and releases. A press opens a
 * group, a move onto another button switches to it, and a release closes the popup only after a
 * long hold, so a short click leaves it open.
 */
#include "app/palette_popup.h"

#include <cstdint>

#include "platform/clock.h"

void palette_popup_protocol::press(std::optional<int> button) {
  // After sliding from one button to another, the open group differs from the clicked one, so a
  // press on either button opens again instead of closing.
  if (popup_open_ && (!button || (button == open_group_ && button == clicked_))) {
    close();
    return;
  }
  open_group_at(button);
  clicked_ = button;
  open_time_ = clock_.now();
  hover_.reset();
  popup_open_ = true;
}

void palette_popup_protocol::release() {
  if (!popup_open_) return;
  // A 32-bit millisecond count taken unsigned, as a tick counter wraps.
  const auto held = std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now() - open_time_).count();
  if (static_cast<std::uint32_t>(held) > static_cast<std::uint32_t>(hold_time.count())) close();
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
