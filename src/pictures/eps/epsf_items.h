#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/myrbtree.h"
#include "core/myrect.h"

class ceq;
class ceqn;

// One drawing item: a node with its absolute box in layout units, and the items collected later
// that compare equal to it. The face, point size and style the order compares are read once,
// when the item is made.
struct epsf_t {
  epsf_t() = default;
  epsf_t(const epsf_t&) = delete;
  epsf_t& operator=(const epsf_t&) = delete;
  ~epsf_t();

  myrect box;
  ceq* node = nullptr;
  std::unique_ptr<epsf_t> next;  // the chain of equal items, in collection order
  epsf_t* last = nullptr;        // the chain's last item; set on the item the tree holds
  std::string face;
  float point_size = 0.0f;
  std::uint32_t font_style = 0;
};

// The order of the drawing items: by kind, nudge, subtype, size, style, per-kind value, face,
// point size, font style and colour; boxes, templates and stretchy symbols then by containment
// (the enclosing one first), position and background. 0 makes b join a's chain.
short eps_item_compare(epsf_t* a, epsf_t* b);

// The ordered set of one export's drawing items; it owns every item.
class eps_item_tree {
 public:
  eps_item_tree();
  eps_item_tree(const eps_item_tree&) = delete;
  eps_item_tree& operator=(const eps_item_tree&) = delete;

  // Adds the items of a node's subtree; parent_box is the box the node's box is relative to. The
  // node boxes are made absolute during the call and restored before it returns. False when a
  // node is null or memory runs out.
  bool collect(const ceqn& eqn, ceq* node, const myrect& parent_box);

  const myrbtree<epsf_t*>& items() const { return tree_; }

 private:
  bool add(const ceqn& eqn, ceq* node, const myrect& box);

  myrbtree<epsf_t*> tree_;
};
