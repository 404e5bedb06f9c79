#pragma once

#include "core/myrect.h"

class ceq;

// Geometry from children, used at the end of template and box layouts. Coordinates compare as
// signed numbers, so a child above or left of the origin counts where it lies. A null node or
// one without children is left alone.

// The box becomes (0, 0, largest child right, largest child bottom).
void ceq_size_to_children(ceq* node);
// The extent becomes the union of the children's horizontal box spans and vertical extents
// (moved by their box tops); an empty box child counts with its whole box.
void ceq_compute_extent(ceq* node);

// What a child adds to that union: its box's left and right, its extent's top and bottom moved by
// its box top (an empty box child: its box).
myrect ceq_extent_part(const ceq* child);

// The same union taken one child at a time, for a layout that visits the children anyway.
class ceq_extent_union {
 public:
  void add(const ceq* child) { add(ceq_extent_part(child)); }
  void add(const myrect& part);
  // The union of the children added; empty before the first.
  const myrect& area() const { return area_; }

 private:
  myrect area_;
  bool empty_ = true;
};
