#pragma once

#include <vector>

#include "platform/canvas_types.h"

namespace platform {

// A figure built from straight segments and elliptic arcs, in device coordinates.
class canvas_path {
 public:
  enum class verb { move_to, line_to, arc_to, close };

  // An arc of the ellipse inscribed in `bounds`, counter-clockwise on the screen from the ray
  // through `start` to the ray through `end`; a line joins the current point to its start.
  struct arc {
    rect bounds;
    point start;
    point end;
  };

  struct element {
    verb kind = verb::move_to;
    point to;   // move_to, line_to
    arc curve;  // arc_to
  };

  void move_to(point p) { elements_.push_back({verb::move_to, p, {}}); }
  void line_to(point p) { elements_.push_back({verb::line_to, p, {}}); }
  void arc_to(const rect& bounds, point start, point end) { elements_.push_back({verb::arc_to, {}, {bounds, start, end}}); }
  void close() { elements_.push_back({verb::close, {}, {}}); }

  const std::vector<element>& elements() const { return elements_; }
  bool empty() const { return elements_.empty(); }

 private:
  std::vector<element> elements_;
};

}  // namespace platform
