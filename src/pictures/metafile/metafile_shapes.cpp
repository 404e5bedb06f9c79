/*
 * Gives out table slots to pens and brushes, which share used_, and reports each change of
 * selection as a slot to create in and a slot to delete.
 */
#include "pictures/metafile/metafile_shapes.h"

#include <algorithm>

template <class Object>
metafile_objects::change metafile_objects::select(selection<Object>& current, const Object& wanted) {
  if (current.made && current.object == wanted) return {};
  const bool stock = stock_nulls_ && !wanted.has_value();
  // The new slot is taken before the old one is freed, as both objects exist for a moment: with a
  // pen in 0 and a brush in 1, the next pen gets 2 and the one after it 0.
  const change result{true, stock ? -1 : take_slot(), current.slot};
  if (current.slot >= 0) used_[static_cast<std::size_t>(current.slot)] = false;
  current = {true, wanted, result.created};
  return result;
}

metafile_objects::change metafile_objects::select_pen(const std::optional<platform::pen>& pen) {
  return select(pen_, pen);
}

metafile_objects::change metafile_objects::select_brush(const std::optional<platform::color>& fill) {
  return select(brush_, fill);
}

int metafile_objects::take_slot() {
  const auto free = std::find(used_.begin(), used_.end(), false);
  const auto slot = static_cast<int>(free - used_.begin());
  if (free == used_.end()) {
    used_.push_back(true);
  } else {
    *free = true;
  }
  most_ = std::max(most_, static_cast<int>(std::count(used_.begin(), used_.end(), true)));
  return slot;
}
