#pragma once

#include <chrono>
#include <cstdint>

#include "core/mypoint.h"

class ceqn_editor;

// A drag selection as the editing view runs it, without the toolkit: from the button press to its
// release, every pointer move and every tick of the drag timer extends the selection to the
// pointer, and a pointer on or past an edge of the view first scrolls 5 pixels toward it. Points
// are in view coordinates (the window point less the view's 3-pixel margin); the editor's view
// rectangle and scroll position map them into the equation.
class mouse_drag {
 public:
  static constexpr std::chrono::milliseconds tick_period{10};
  static constexpr std::int32_t scroll_step = 5;

  // The button went down at a point: the click, and the drag starts there.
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
