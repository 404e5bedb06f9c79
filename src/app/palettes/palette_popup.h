#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "app/palettes/palette_scale.h"
#include "core/mypoint.h"
#include "core/myrect.h"

// The drop-down protocol of a docked palette's group buttons. A click opens the group under the
// pointer and leaves it open; a press held longer than the hold time closes it on release, so
// press, drag and release over a cell picks nothing. While a group is shown, moving over another
// button switches the popup to that group, and a click on any button but the one whose click
// opened the shown group shows that button's group: only a second click on the same button, or
// a click beside the buttons, closes it. Buttons are given by index, none by nullopt. Press and
// release carry their events' times (milliseconds of a counter that wraps), so a press whose
// handling was slow, as the first drawing of a sheet is, is not taken for a held one.
class palette_popup_protocol {
 public:
  static constexpr std::chrono::milliseconds hold_time{500};

  // Left button down with the button under the pointer.
  void press(std::optional<int> button, std::uint32_t time);
  // Left button up.
  void release(std::uint32_t time);
  // The pointer moved with the button under it.
  void move(std::optional<int> button);
  // Opens a group (from the keyboard as well): false when it is none or already shown.
  bool open_group_at(std::optional<int> button);
  // Hides the popup; the hover stays.
  void close();

  // The group whose popup is shown, or none.
  std::optional<int> open_group() const { return open_group_; }
  // Opened by a click (rather than by hover switching or the keyboard).
  bool opened_by_click() const { return popup_open_; }
  // The button that shows the hover frame, or none.
  std::optional<int> hover() const { return hover_; }

 private:
  std::optional<int> open_group_;
  bool popup_open_ = false;
  // The button whose click opened the popup.
  std::optional<int> clicked_;
  std::uint32_t press_time_ = 0;
  std::optional<int> hover_;
};

// Where a group's popup of a size opens for its button (screen coordinates, right and bottom
// excluded): three pixels below the button at its left edge; above it when the screen has no room
// below; moved left as far as the screen's right edge asks. Neither below nor above fits: it keeps
// to the screen's bottom, its top never above the screen's.
mypoint popup_origin(const myrect& button, palette_size popup, const myrect& screen);
