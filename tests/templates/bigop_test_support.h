#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/myrect.h"
#include "model/ceq.h"
#include "model/ceq_link.h"
#include "model/ceqn.h"
#include "model/celem_rows.h"
#include "templates/template_text_support.h"

// A child as its own layout would leave it: box at the origin, ink extent measured from the box
// top, baseline from the box top.
struct hand_laid {
  myrect box;
  myrect extent;
  std::int32_t baseline;
};

inline void lay_by_hand(ceq* node, const hand_laid& laid) {
  node->box = laid.box;
  node->extent = laid.extent;
  node->baseline = laid.baseline;
}

// The template's children in order.
inline std::vector<ceq*> children_of(const ceq* node) {
  std::vector<ceq*> out;
  for (ceq* child = node->child; child != nullptr; child = child->next) out.push_back(child);
  return out;
}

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

// Reads the content into a root box of a fresh equation, lays it out in full the given number of
// times and answers every node's geometry in tree order.
inline std::vector<placed> laid_out_in_full(ceqn& eqn, const std::string& content, int passes) {
  content_reader input(content);
  tree content_node = input.read();
  ceq* const root = celem_box::create(0, 0);
  ceq_set_children(root, content_node.release());
  eqn.set_root(root);
  for (int i = 0; i < passes; ++i) eqn.relayout(root);
  std::vector<placed> boxes;
  collect_placed(root, boxes);
  return boxes;
}
