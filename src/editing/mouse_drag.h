#pragma once

#include <chrono>
#include <cstdint>

#include "core/mypoint.h"

class ceqn_editor;

// The left button goes down at a view point (the window point less the view's 3-pixel margin).
// With Shift the selection extends from the caret to it. With Ctrl the template part under it is
// selected: the left-Alt click's part selection, for window systems that take Alt+click for
// themselves. Otherwise the click (which itself selects the part while the left Alt key is held).
// True when something was hit.
bool press_view_button(ceqn_editor& editor, mypoint view_point);

// A drag selection as the editing view runs it, without the toolkit: from the button press to its
// release, every pointer move and every tick of the drag timer extends the selection to the
// pointer, and a pointer on or past an edge of the view first scrolls 5 pixels toward it. Points
// are in view coordinates (the window point less the view's 3-pixel margin); the editor's view
// rectangle and scroll position map them into the equation.
class mouse_drag {
 public:
  static constexpr std::chrono::milliseconds tick_period{10};
  static constexpr std::int32_t scroll_step = 5;

  // The drag starts where the button went down (after press_view_button).
  mouse_drag(ceqn_editor& editor, mypoint view_point);

  // The pointer moved while the button is held.
  void move(mypoint view_point);
  // The drag timer: one step at the last pointer position for every tick period passed on the
  // platform clock since the last step, so that the view keeps scrolling while the pointer rests
  // outside it.
  void tick();

 private:
  void step(mypoint view_point);

  ceqn_editor& editor_;
  mypoint last_point_;
  std::chrono::system_clock::time_point last_tick_;
};
