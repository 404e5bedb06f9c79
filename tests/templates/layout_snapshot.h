#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "core/myrect.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "templates/template_text_support.h"

// Where a layout left a node, to compare one layout with another or with numbers worked out by
// hand.
struct placed {
  myrect box;
  myrect extent;
  std::int32_t baseline = 0;

  static placed of(const ceq* node) { return {node->box, node->extent, node->baseline}; }
  bool operator==(const placed&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const placed& p) {
  return out << "box(" << p.box.left << "," << p.box.top << "," << p.box.right << "," << p.box.bottom << ") extent("
             << p.extent.left << "," << p.extent.top << "," << p.extent.right << "," << p.extent.bottom
             << ") baseline " << p.baseline;
}

// A child as its own layout left it, at the template's origin.
inline void set_laid_out(ceq* node, const placed& p) {
  node->box = p.box;
  node->extent = p.extent;
  node->baseline = p.baseline;
}

// Every node's geometry in tree order.
inline void collect_placed(const ceq* node, std::vector<placed>& out) {
  for (; node != nullptr; node = node->next) {
    out.push_back(placed::of(node));
    collect_placed(node->child, out);
  }
}

// Reads the content into a root box of the equation, lays it out in full the given number of
// times and answers every node's geometry in tree order.
inline std::vector<placed> laid_out_in_full(ceqn& eqn, std::string_view text, int passes) {
  content_reader input(text);
  eqn.set_root(celem_box::create(0, 0));
  ceq* const root = eqn.root();
  ceq_set_children(root, input.read());
  for (int i = 0; i < passes; ++i) eqn.relayout(root);
  std::vector<placed> boxes;
  collect_placed(root, boxes);
  return boxes;
}

// laid_out_in_full in a fresh equation at the view rate.
inline std::vector<placed> laid_out_content(std::string_view text, std::uint32_t view_rate, int passes) {
  ceqn eqn(nullptr);
  eqn.view_rate = view_rate;
  return laid_out_in_full(eqn, text, passes);
}
