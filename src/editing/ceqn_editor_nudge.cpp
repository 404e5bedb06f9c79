/*
 * Shifts the selected elements by offsets kept on the nodes, reports which nodes moved and how
 * far, and replays or reverses such reports. The direction commands and set_nudge run a command
 * object through run_recorded. The selection methods ask find_nudge_targets for the nodes, change
 * them one by one, then clear layout and paint flags according to the kind of target. The editor's
 * nudges collection has to match the nodes whose offset is not zero, so offsets are changed
 * through nudge_node_by or set_node_nudge.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/rounding.h"
#include "editing/caction_nudge.h"
#include "editing/ceqn_editor.h"
#include "model/elements/auto_style.h"
#include "model/tree/ceq_subtree_flags.h"
#include "platform/services.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;

void beep() { platform::current_services().prompter.beep(); }

ceq* topmost(ceq* node) {
  while (node->parent != nullptr) node = node->parent;
  return node;
}

// A line range changes the lower line's layout and the automatic styles of every line.
void relayout_lines(ceqn_editor& editor, const nudge_targets& t) {
  t.lower_box->set_flags(flag_drawn, false);
  t.lower_box->set_flags(flag_changed, true);
  ceq_set_subtree_flags(t.box, mask_laid_out_and_drawn, false);
  for (ceq* line = t.box->child; line != nullptr; line = line->next) apply_auto_styles(line);
  editor.invalidate(t.box);
}

// The painted bits a selection-wide move by a delta clears after the elements moved.
void after_nudge_by(ceqn_editor& editor, const nudge_targets& t) {
  switch (t.kind) {
    case nudge_targets::multibox:
      // Multi-line boxes without a parent need nothing more here, since nudge_node_by has cleared
      // the flags below each node it moved.
      if (t.box->parent != nullptr) ceq_set_subtree_flags(topmost(t.box), flag_drawn, false);
      break;
    case nudge_targets::one_box:
      ceq_set_subtree_flags(topmost(t.box), flag_drawn, false);
      break;
    case nudge_targets::lines:
      relayout_lines(editor, t);
      break;
    default:
      break;
  }
}

std::vector<nudge_move> moved(const std::vector<ceq*>& nodes, const std::vector<mypoint>& before) {
  std::vector<nudge_move> moves;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The vectors run in parallel, so before must be taken from the same nodes in the same order.
    // Recording the difference rather than the requested value keeps clamped moves exact: from
    // (10, 0) to (0, 0) gives (-10, 0), and a node already at the value gives no entry.
    const mypoint delta(nodes[i]->nudge().x - before[i].x, nodes[i]->nudge().y - before[i].y);
    if (!delta.is_zero()) moves.push_back({nodes[i], delta});
  }
  return moves;
}

std::vector<mypoint> nudges_of(const std::vector<ceq*>& nodes) {
  std::vector<mypoint> out;
  out.reserve(nodes.size());
  for (const ceq* n : nodes) out.push_back(n->nudge());
  return out;
}

}  // namespace

std::int32_t ceqn_editor::nudge_step() const {
  // A larger view_rate gives a smaller step: 100 gives 32 and 200 gives 16. The lower bound of 1
  // keeps a rate of 0 from dividing by zero.
  return round_to_int(3200.0f / static_cast<float>(std::max<std::uint32_t>(view_rate, 1)));
}

mypoint ceqn_editor::nudge_node_by(ceq* node, std::int16_t dx, std::int16_t dy) {
  if (node == nullptr) return {};
  std::int32_t x = dx;
  std::int32_t y = dy;
  // Each axis is judged alone. A step past the limit is dropped whole with a beep, not shortened,
  // while the other axis may still move.
  if (std::abs(node->nudge().x + x) > nudge_limit) {
    beep();
    x = 0;
  }
  if (std::abs(node->nudge().y + y) > nudge_limit) {
    beep();
    y = 0;
  }
  // A fully refused move returns before any flag changes, and callers recognise the zero result
  // and record nothing.
  if (x == 0 && y == 0) return {};
  // Must be read before set_nudge. The node joins nudges only on leaving zero and is taken out on
  // returning to it: steps of 32, 32 and -64 add it, leave it, then remove it.
  const bool was_zero = node->nudge().is_zero();
  node->set_nudge(mypoint(node->nudge().x + x, node->nudge().y + y));
  ceq_set_subtree_flags(node, mask_laid_out_and_drawn, false);
  if (node->nudge().is_zero()) {
    nudges.remove(node);
  } else if (was_zero) {
    nudges.add(node);
  }
  return {x, y};
}

void ceqn_editor::set_node_nudge(ceq* node, std::int16_t x, std::int16_t y) {
  if (node == nullptr) return;
  const mypoint old = node->nudge();
  // Values beyond the limit are pulled back to it with a beep, where nudge_node_by would refuse
  // the step.
  const auto clamp = [](std::int32_t v) {
    if (std::abs(v) <= nudge_limit) return v;
    beep();
    return v < 0 ? -nudge_limit : nudge_limit;
  };
  const mypoint value(clamp(x), clamp(y));
  node->set_nudge(value);
  ceq_set_subtree_flags(root(), flag_drawn, false);
  if (value.is_zero()) {
    if (!old.is_zero()) nudges.remove(node);
  } else if (old.is_zero()) {
    nudges.add(node);
  }
}

// Checks the node and all its descendants, stopping at the first different offset. Siblings of the
// starting node are not visited, and null counts as no match.
bool ceqn_editor::subtree_has_nudge(const ceq* node, const mypoint& nudge) const {
  if (node == nullptr || !(node->nudge() == nudge)) return false;
  for (const ceq* c = node->child; c != nullptr; c = c->next) {
    if (!subtree_has_nudge(c, nudge)) return false;
  }
  return true;
}

std::vector<nudge_move> ceqn_editor::nudge_selection_by(std::int16_t dx, std::int16_t dy) {
  const nudge_targets t = find_nudge_targets(*this);
  std::vector<nudge_move> moves;
  for (ceq* node : t.elements) {
    // The applied delta is stored, not the requested one, so an axis stopped at the limit is
    // recorded as 0 and can be reversed exactly.
    const mypoint applied = nudge_node_by(node, dx, dy);
    if (!applied.is_zero()) moves.push_back({node, applied});
  }
  after_nudge_by(*this, t);
  return moves;
}

std::vector<nudge_move> ceqn_editor::set_selection_nudge(std::int16_t x, std::int16_t y) {
  const nudge_targets t = find_nudge_targets(*this);
  // The old offsets have to be saved before the loop overwrites them, because moved() derives the
  // deltas from them.
  const std::vector<mypoint> before = nudges_of(t.elements);
  if (t.kind == nudge_targets::part) invalidate(t.box);
  for (ceq* node : t.elements) set_node_nudge(node, x, y);
  switch (t.kind) {
    case nudge_targets::multibox:
      invalidate(t.box);
      break;
    case nudge_targets::one_box:
      invalidate(t.box);
      // set_node_nudge clears only the drawn flag, so a partly selected box has its layout flags
      // cleared here before its automatic styles are applied again.
      if (!t.whole_box) {
        ceq_set_subtree_flags(t.box, mask_laid_out_and_drawn, false);
        apply_auto_styles(t.box);
      }
      break;
    case nudge_targets::lines:
      relayout_lines(*this, t);
      break;
    default:
      break;
  }
  return moved(t.elements, before);
}

// With back set, each recorded delta is negated: a move of -32 from 96 to 64 is reversed by adding
// 32. Using nudge_node_by keeps nudges in step. The moves hold plain node pointers, so the nodes
// must still exist.
void ceqn_editor::apply_nudge_moves(const std::vector<nudge_move>& moves, bool back) {
  for (const nudge_move& m : moves) {
    const int sign = back ? -1 : 1;
    nudge_node_by(m.node, static_cast<std::int16_t>(sign * m.delta.x), static_cast<std::int16_t>(sign * m.delta.y));
  }
  // The targets come from the selection as it stands now, not from the moves.
  after_nudge_by(*this, find_nudge_targets(*this));
}

namespace {

std::vector<nudge_move> nudge_selection_step(ceqn_editor& editor, int sx, int sy) {
  if (editor.has_selection == 0) return {};
  const std::int32_t step = editor.nudge_step();
  std::vector<nudge_move> moves =
      editor.nudge_selection_by(static_cast<std::int16_t>(sx * step), static_cast<std::int16_t>(sy * step));
  // These marks are set even when the limit refused every element; only a missing selection
  // returns before them.
  editor.format_stale = 1;
  editor.modified = 1;
  editor.container_stale = 1;
  return moves;
}

}  // namespace

std::vector<nudge_move> ceqn_editor::nudge_selection_left() { return nudge_selection_step(*this, -1, 0); }
std::vector<nudge_move> ceqn_editor::nudge_selection_right() { return nudge_selection_step(*this, 1, 0); }
std::vector<nudge_move> ceqn_editor::nudge_selection_up() { return nudge_selection_step(*this, 0, -1); }
std::vector<nudge_move> ceqn_editor::nudge_selection_down() { return nudge_selection_step(*this, 0, 1); }

// Reports the one offset that describes the selection, or the caret node's when nothing is
// selected. On false, out keeps its old value.
bool ceqn_editor::selection_nudge(mypoint& out) const {
  if (has_selection == 0) {
    if (caret_node == nullptr) return false;
    out = caret_node->nudge();
    return true;
  }
  const nudge_targets t = find_nudge_targets(*this);
  const mypoint zero;
  const auto children_unnudged = [&](const ceq* node) {
    for (const ceq* c = node->child; c != nullptr; c = c->next) {
      if (!subtree_has_nudge(c, zero)) return false;
    }
    return true;
  };
  switch (t.kind) {
    case nudge_targets::none:
      return false;
    case nudge_targets::part:
      out = t.elements.front()->nudge();
      return true;
    case nudge_targets::multibox:
    case nudge_targets::one_box:
      // A partly selected box leaves the switch, so its elements are compared with each other
      // below.
      if (t.kind == nudge_targets::one_box && !t.whole_box) break;
      if (!children_unnudged(t.box)) return false;
      out = t.box->nudge();
      return true;
    default:
      break;
  }
  if (t.elements.empty()) return false;
  const mypoint reference = t.elements.front()->nudge();
  for (const ceq* node : t.elements) {
    // One shared offset is not enough: an offset on a descendant would also make a single value
    // misleading.
    if (!(node->nudge() == reference) || !children_unnudged(node)) return false;
  }
  out = reference;
  return true;
}

namespace {

template <class Command>
bool run_nudge_command(ceqn_editor& editor) {
  return editor.run_recorded([&editor] { return std::make_unique<Command>(&editor); },
                             [](ceqn_action& action) { return action.execute(); });
}

}  // namespace

bool ceqn_editor::nudge_left() { return run_nudge_command<caction_nudgeleft>(*this); }
bool ceqn_editor::nudge_right() { return run_nudge_command<caction_nudgeright>(*this); }
bool ceqn_editor::nudge_up() { return run_nudge_command<caction_nudgeup>(*this); }
bool ceqn_editor::nudge_down() { return run_nudge_command<caction_nudgedown>(*this); }

bool ceqn_editor::set_nudge(std::int16_t x, std::int16_t y) {
  // The cast is valid because the factory in the same call creates a caction_nudge_set.
  return run_recorded([this] { return std::make_unique<caction_nudge_set>(this); },
                      [x, y](ceqn_action& action) { return static_cast<caction_nudge_set&>(action).execute(x, y); });
}
