#pragma once

#include <vector>

#include "platform/canvas_types.h"

namespace platform {

// An area made of rectangles, kept as disjoint rectangles.
class canvas_region {
 public:
  canvas_region() = default;
  explicit canvas_region(const rect& area);

  void unite(const rect& area);
  void unite(const canvas_region& other);
  void subtract(const rect& area);
  void subtract(const canvas_region& other);

  bool contains(point p) const;
  bool empty() const { return parts_.empty(); }
  long long area() const;
  // The smallest rectangle that holds every part; empty for an empty region.
  rect bounds() const;
  const std::vector<rect>& parts() const { return parts_; }

 private:
  std::vector<rect> parts_;
};

}  // namespace platform
