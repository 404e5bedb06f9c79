/*
 * Turns the parent-relative boxes stored in the node tree into absolute rectangles for one node, a
 * whole tree or a run of siblings. The plain absolute box comes first, nudges scaled to the view
 * rate are added to it, and the two bounding functions unite such nudged results. An extent is
 * shifted to its box's absolute place before it is united, since a stored extent counts from its
 * own box's origin.
 */
#include "model/elements/geometry_rects.h"

#include "model/tree/ceq.h"
#include "model/tree/nudge_list.h"
#include "model/settings/view_scale.h"

namespace {

// The extent moved from its box's origin to the absolute position of that box.
myrect placed_extent(const myrect& extent, const myrect& absolute_box) {
  myrect placed = extent;
  placed.offset(absolute_box.left, absolute_box.top);
  return placed;
}

bool comes_before(const ceq* a, const ceq* b) {
  for (const ceq* n = a; n != nullptr; n = n->next) {
    if (n == b) return true;
  }
  return false;
}

}  // namespace

void absolute_rects(const ceq* node, myrect& box, myrect& extent) {
  // Both outputs keep the caller's values here, so a caller that may pass null must set them
  // first.
  if (node == nullptr) return;
  box = node->box;
  extent = node->extent;
  // A box at left 5 in a parent at 20, itself in a root at 100, ends at 125.
  for (const ceq* p = node->parent; p != nullptr; p = p->parent) box.offset(p->box.left, p->box.top);
}

void absolute_rects_nudged(const ceq* node, std::uint32_t view_rate, myrect& box, myrect& extent) {
  if (node == nullptr) return;
  absolute_rects(node, box, extent);
  // Starts at the node itself, unlike the walk over box origins, because its own nudge is not yet
  // in the box.
  for (const ceq* n = node; n != nullptr; n = n->parent) {
    box.offset(scale_nudge(n->nudge().x, view_rate), scale_nudge(n->nudge().y, view_rate));
  }
}

void bounding_rects(const ceq* root, const ceqn_nudge_list& nudges, std::uint32_t view_rate,
                    myrect& box, myrect& extent) {
  box = myrect();
  extent = myrect();
  if (root == nullptr) return;
  box = root->box;
  extent = placed_extent(root->extent, root->box);
  nudges.for_each([&](const ceq* node) {
    myrect node_box;
    myrect node_extent;
    absolute_rects_nudged(node, view_rate, node_box, node_extent);
    box = united(box, node_box);
    extent = united(extent, placed_extent(node_extent, node_box));
  });
}

void sibling_run_rects(const ceq* a, const ceq* b, std::uint32_t view_rate, myrect& box,
                       myrect& extent) {
  box = myrect();
  extent = myrect();
  if (a == nullptr || b == nullptr || a->parent != b->parent) return;
  // Siblings link forwards only, so both directions are tried; a node comes before itself, which
  // lets a run of one pass.
  if (!comes_before(a, b) && !comes_before(b, a)) return;
  const ceq* const first = comes_before(a, b) ? a : b;
  const ceq* const last = first == a ? b : a;
  bool started = false;
  for (const ceq* n = first; n != nullptr; n = n->next) {
    myrect node_box;
    myrect node_extent;
    absolute_rects_nudged(n, view_rate, node_box, node_extent);
    node_extent = placed_extent(node_extent, node_box);
    // The first node replaces the empty rectangle instead of being united with it, so the origin
    // cannot widen the result.
    box = started ? united(box, node_box) : node_box;
    extent = started ? united(extent, node_extent) : node_extent;
    started = true;
    if (n == last) break;
  }
}
