#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/myrect.h"
#include "model/ceq.h"
#include "model/ceq_link.h"
#include "model/ceqn.h"
#include "model/celem_rows.h"
#include "templates/template_text_support.h"

// Every node's geometry after layout, in tree order, to compare one layout with another.
struct placed {
  myrect box;
  myrect extent;
  std::int32_t baseline;
  bool operator==(const placed&) const = default;
};

inline void collect_placed(const ceq* node, std::vector<placed>& out) {
  for (; node != nullptr; node = node->next) {
    out.push_back({node->box, node->extent, node->baseline});
    collect_placed(node->child, out);
  }
}

// The content read into a new root box of a fresh equation at the view rate, laid out in full
// the given number of times.
inline std::vector<placed> laid_out_content(std::string_view text, std::uint32_t view_rate, int passes) {
  ceqn eqn(nullptr);
  eqn.view_rate = view_rate;
  content_reader input(text);
  ceq* const root = celem_box::create(0, 0);
  ceq_set_children(root, input.read().release());
  eqn.set_root(root);
  for (int i = 0; i < passes; ++i) eqn.relayout(root);
  std::vector<placed> boxes;
  collect_placed(root, boxes);
  return boxes;
}
