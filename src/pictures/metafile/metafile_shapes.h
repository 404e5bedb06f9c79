#pragma once

#include <optional>
#include <vector>

#include "platform/canvas_types.h"

// What a drawn metafile holds: outlines filled and lines stroked, in logical units (the layout
// units of the export at 3,200 percent, 1/32 point), y downwards.

using metafile_contour = std::vector<platform::point>;

struct metafile_shape {
  // Closed contours are filled together under the non-zero winding rule; open ones are lines.
  std::vector<metafile_contour> contours;
  bool closed = true;
  std::optional<platform::pen> pen;      // none: no outline
  std::optional<platform::color> fill;   // none: not filled; only closed contours are filled

  friend bool operator==(const metafile_shape&, const metafile_shape&) = default;
};

// A picture of `width` by `height` logical units with its top-left corner at (0, 0).
struct metafile_picture {
  int width = 0;
  int height = 0;
  std::vector<metafile_shape> shapes;
};

// The table slots of the pen and the brush selected while a picture's shapes are written: a pen
// or brush unlike the selected one is made in the lowest free slot and selected, then the old one
// is deleted. With stock objects, the null pen and the null brush take no slot.
class metafile_objects {
 public:
  explicit metafile_objects(bool stock_nulls) : stock_nulls_(stock_nulls) {}

  struct change {
    bool selects = false;  // the selection changes
    int created = -1;      // the new object's slot; -1 for a stock object
    int deleted = -1;      // the slot of the object it replaces; -1 for none
  };
  change select_pen(const std::optional<platform::pen>& pen);
  change select_brush(const std::optional<platform::color>& fill);
  // The most objects the table held at once.
  int most() const { return most_; }

 private:
  template <class Object>
  struct selection {
    bool made = false;
    Object object;
    int slot = -1;
  };
  template <class Object>
  change select(selection<Object>& current, const Object& wanted);
  int take_slot();

  bool stock_nulls_;
  selection<std::optional<platform::pen>> pen_;
  selection<std::optional<platform::color>> brush_;
  std::vector<bool> used_;
  int most_ = 0;
};
