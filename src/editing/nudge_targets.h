#pragma once

#include <vector>

#include "core/mypoint.h"

class ceq;
class ceqn_edit_state;

// The elements a selection-wide nudge moves, each as one unit with its whole subtree, in the
// order they are visited.
struct nudge_targets {
  enum kind_t {
    none,       // no selection
    part,       // a selected template part or accent
    multibox,   // a selected multi-line box
    one_box,    // the whole box or a run of its children
    lines,      // a range over several line boxes of one multi-line box
  };

  kind_t kind = none;
  ceq* box = nullptr;        // part: the part's holder; multibox: it; one_box: the box; lines: the multibox
  ceq* lower_box = nullptr;  // lines: the lower line
  bool whole_box = false;    // one_box: the box itself is the element
  std::vector<ceq*> elements;
};

nudge_targets find_nudge_targets(const ceqn_edit_state& editor);

// What one nudge moved one element by.
struct nudge_move {
  ceq* node = nullptr;
  mypoint delta;
};
