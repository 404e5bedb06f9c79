#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"

class ceq;

// A range of the tree in document order: the boxes of its two ends and the nodes at them.
struct ceqn_node_range {
  void clear() {
    start_box = nullptr;
    end_box = nullptr;
    start_node = nullptr;
    end_node = nullptr;
  }

  ceq* start_box = nullptr;
  ceq* end_box = nullptr;
  ceq* start_node = nullptr;
  ceq* end_node = nullptr;
};

// A saved copy of the selection: what was selected and the deep copies made of it. The record
// owns the copies (until free_selection_copy frees them or move_selection_copy_to_slot hands
// them to a slot); its ranges are links.
struct ceqn_selection_copy {
  // What was saved.
  enum : std::int32_t {
    kind_whole_multibox = 1,  // the copy is one copy of the multibox
    kind_whole_box = 2,       // the copy is one copy of the box
    kind_lines = 3,           // a chain of boxes: the partial first line, the lines between, the partial last line
    kind_run = 4,             // a new box holding copies of the selected nodes
    kind_part = 5,            // a template's slot or a char's accent, and its copy
  };

  ceqn_selection_copy() {
    selected.clear();
    copy.clear();
  }

  std::int32_t kind = 0;
  ceqn_node_range selected;
  ceqn_node_range copy;  // first and last copied box, first and last copied node
  ceq_ptr copies;        // the copied box, the chain of copied lines, or the copied part
};

// Puts a saved selection into a new template's slot: the slot becomes a multi-line box for
// saved lines and otherwise takes the copied nodes; the emptied holder of the copy is freed.
// Nothing for a null slot or record.
void move_selection_copy_to_slot(ceq* slot, ceqn_selection_copy* copy);
