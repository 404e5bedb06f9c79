/*
 * Keeps an area as a list of rectangles that never overlap, so its size is a plain sum over the
 * parts. Uniting and subtracting both rest on append_difference, which cuts one rectangle out of
 * another. Touching parts are not merged, so the same area can be held as different lists,
 * depending on the order of the calls.
 */
#include "platform/canvas_region.h"

#include <algorithm>

namespace platform {

namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool overlaps(const rect& a, const rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Appends the parts of `from` outside `cut`: the bands above and below, then the pieces left
// and right of it.
void append_difference(const rect& from, const rect& cut, std::vector<rect>& out) {
  if (!overlaps(from, cut)) {
    out.push_back(from);
    return;
  }
  // The side pieces span just the rows both rectangles share, so they cannot overlap the bands.
  // Cutting {2, 2, 4, 4} from {0, 0, 10, 10} gives {0, 0, 10, 2}, {0, 4, 10, 10}, {0, 2, 2, 4} and
  // {4, 2, 10, 4}.
  const int middle_top = std::max(from.top, cut.top);
  const int middle_bottom = std::min(from.bottom, cut.bottom);
  if (from.top < cut.top) {
    out.push_back({from.left, from.top, from.right, cut.top});
  }
  if (cut.bottom < from.bottom) {
    out.push_back({from.left, cut.bottom, from.right, from.bottom});
  }
  if (from.left < cut.left) {
    out.push_back({from.left, middle_top, cut.left, middle_bottom});
  }
  if (cut.right < from.right) {
    out.push_back({cut.right, middle_top, from.right, middle_bottom});
  }
}

}  // namespace

canvas_region::canvas_region(const rect& area) { unite(area); }

void canvas_region::unite(const rect& area) {
  if (area.is_empty()) {
    return;
  }
  // Existing parts stay as they are; whatever they already cover is cut from the new area, which
  // may leave nothing to add.
  std::vector<rect> added{area};
  for (const rect& part : parts_) {
    std::vector<rect> rest;
    for (const rect& piece : added) {
      append_difference(piece, part, rest);
    }
    added = std::move(rest);
  }
  parts_.insert(parts_.end(), added.begin(), added.end());
}

void canvas_region::unite(const canvas_region& other) {
  for (const rect& part : other.parts_) {
    unite(part);
  }
}

void canvas_region::subtract(const rect& area) {
  if (area.is_empty()) {
    return;
  }
  std::vector<rect> rest;
  for (const rect& part : parts_) {
    append_difference(part, area, rest);
  }
  parts_ = std::move(rest);
}

void canvas_region::subtract(const canvas_region& other) {
  for (const rect& part : other.parts_) {
    subtract(part);
  }
}

bool canvas_region::contains(point p) const {
  return std::any_of(parts_.begin(), parts_.end(), [p](const rect& r) {
    return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom;
  });
}

long long canvas_region::area() const {
  long long total = 0;
  for (const rect& part : parts_) {
    // Widened before multiplying, so that the product is not computed in int.
    total += static_cast<long long>(part.width()) * part.height();
  }
  return total;
}

rect canvas_region::bounds() const {
  if (parts_.empty()) return {};
  // Starts from a real part, since an all-zero rectangle would pull the origin into the bounds.
  rect all = parts_.front();
  for (const rect& part : parts_) all = bounds_of(all, part);
  return all;
}

}  // namespace platform
