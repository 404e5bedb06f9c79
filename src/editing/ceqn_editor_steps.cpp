/*
 * Moves the caret by element, line, cell and template slot. A position is the pair caret_box and
 * caret_node, where a null node means before the box's first child. The left and right steps walk
 * the siblings and then climb out of the enclosing template, while the up and down steps choose a
 * target from the kind of the box's parent and a goal column. The Tab steps share tab_state,
 * tab_template and tab_start_box, which let repeated presses continue one cycle.
 */
#include <algorithm>
#include <array>
#include <optional>

#include "editing/ceq_caret_search.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "model/elements/geometry_rects.h"
#include "platform/services.h"

namespace {

// Templates whose Tab order follows the "Western" rule, and the stretchy codes (subtypes) of
// their bars.
constexpr std::array<std::uint32_t, 4> western_tab_templates{template_vertical_fraction,
                                                             template_script_vertical_fraction,
                                                             template_arrow_under_over_box,
                                                             template_rdivision_quotient};
constexpr std::array<std::uint32_t, 11> western_bar_codes{23, 29, 30, 31, 35, 45, 46, 47, 48, 49, 50};

// The code is compared only for stretchy nodes, since a subtype of another kind may have the same
// number. Null is accepted and is no bar.
bool is_western_bar(const ceq* node) {
  return node != nullptr && node->kind == kind_stretchy &&
         std::find(western_bar_codes.begin(), western_bar_codes.end(), node->subtype) != western_bar_codes.end();
}

bool is_western_template(const ceq* t) {
  return std::find(western_tab_templates.begin(), western_tab_templates.end(), t->subtype) !=
         western_tab_templates.end();
}

}  // namespace

void ceqn_editor::update_caret_rect() {
  if (has_selection != 0) return;
  update_caret_rects();
}

void ceqn_editor::update_goal_column() {
  if (has_selection != 0) return;
  update_caret_goal_x();
}

namespace {

// The caret into a box at a goal column: right of the first child whose right edge reaches it.
caret_position placed_at_goal(ceq* box, std::int32_t goal) {
  myrect absolute;
  myrect extent;
  absolute_rects(box, absolute, extent);
  const std::int32_t left = absolute.left;
  // Child edges are relative to the box, so its absolute left is added. An empty box, or a goal at
  // or before the first child's left edge, gives the position before all children.
  if (box->child == nullptr || left + box->child->box.left >= goal) return {box, nullptr};
  ceq* c = box->child;
  // With left at 100, right edges 20, 50 and 80 and a goal of 140, the second child is chosen
  // because 150 is the first edge to reach it. The last child is never tested, so a goal beyond
  // the content lands after it.
  for (; c->next != nullptr; c = c->next) {
    if (left + c->box.right >= goal) break;
  }
  return {box, c};
}

}  // namespace

void ceqn_editor::step_left() {
  // An existing selection blocks the step unless it is being extended.
  if ((has_selection != 0 && extending == 0) || caret_box == nullptr) return;
  if (caret_node != nullptr) {
    // From the first child this gives null, which is still a position in the same box, so leaving
    // the box takes one more step.
    caret_node = caret_node->prev;
    return;
  }
  ceq* const p = caret_box->parent;
  if (p == nullptr) return;
  if (p->kind == kind_multibox && caret_box->prev != nullptr) {
    caret_left();
    return;
  }
  // At the start of the first line of a top-level multi-line box there is nowhere further left, so
  // the caret stays.
  if (p->kind == kind_multibox && p->parent == nullptr) return;
  ceq* const t = ceq_enclosing_template(caret_box);
  if (t == nullptr || t->parent == nullptr) return;
  caret_box = t->parent;
  // The caret lands just left of the template that was left; a null prev means the start of the
  // outer box.
  caret_node = t->prev;
}

void ceqn_editor::step_right() {
  if ((has_selection != 0 && extending == 0) || caret_box == nullptr) return;
  // With a null caret node the first child is the one to cross, so both cases advance by one
  // element.
  ceq* const next = caret_node != nullptr ? caret_node->next : caret_box->child;
  if (next != nullptr) {
    caret_node = next;
    return;
  }
  ceq* const p = caret_box->parent;
  if (p == nullptr) return;
  if (p->kind == kind_multibox && caret_box->next != nullptr) {
    caret_right();
    return;
  }
  if (p->kind == kind_multibox && p->parent == nullptr) return;
  ceq* const t = ceq_enclosing_template(caret_box);
  if (t == nullptr || t->parent == nullptr) return;
  caret_box = t->parent;
  // Leaving to the right puts the caret after the template itself, where step_left uses the
  // template's previous sibling.
  caret_node = t;
}

void ceqn_editor::step_up(std::int32_t goal) {
  if ((has_selection != 0 && extending == 0) || caret_box == nullptr || caret_box->parent == nullptr) return;
  ceq* const p = caret_box->parent;
  // Stays empty when no move is possible or when a called method such as move_left has already
  // moved the caret; the end of the method must not overwrite that position.
  std::optional<caret_position> target;
  if (p->kind == kind_multibox) {
    ceq* const holder = p->parent;
    if (caret_box->prev != nullptr) {
      target = placed_at_goal(caret_box->prev, goal);
    } else if (extending != 0) {
      move_left();
    } else if (holder != nullptr && holder->kind == kind_template) {
      ceq* const slot = slot_above(p);
      // With no slot above, the caret leaves the template on its left side. step_down leaves on
      // the right by using holder as the node.
      target = slot != nullptr ? caret_position{slot, nullptr} : caret_position{holder->parent, holder->prev};
    } else if (holder != nullptr && holder->kind == kind_rowbox) {
      ceq* cell = p->prev;
      // Coming from below, a cell of several lines is entered at its last line; step_down takes
      // the first.
      if (cell != nullptr && cell->kind == kind_multibox) cell = ceq_last_sibling(cell->child);
      if (cell != nullptr) target = placed_at_goal(cell, goal);
    } else {
      move_left();
    }
  } else if (p->kind == kind_rowbox) {
    // While a selection is being extended the neighbouring cells are passed over, and the caret
    // goes to the position before the whole matrix in its parent box.
    ceq* cell = extending == 0 ? caret_box->prev : nullptr;
    if (cell != nullptr && cell->kind == kind_multibox) cell = ceq_last_sibling(cell->child);
    ceq* const matrix = p->parent;
    if (cell != nullptr) {
      target = placed_at_goal(cell, goal);
    } else if (matrix != nullptr && matrix->parent != nullptr) {
      target = caret_position{matrix->parent, matrix->prev};
    }
  } else if (p->kind == kind_template) {
    ceq* const slot = extending == 0 ? slot_above(caret_box) : nullptr;
    if (slot != nullptr) {
      target = caret_position{slot, nullptr};
    } else {
      move_left();
    }
  } else {
    caret_to_box_start();
    caret_left();
  }
  // The box can be null when the node being left has no parent; the caret then stays where it was.
  if (!target || target->box == nullptr) return;
  caret_box = target->box;
  caret_node = target->node;
}

void ceqn_editor::step_down(std::int32_t goal) {
  if ((has_selection != 0 && extending == 0) || caret_box == nullptr || caret_box->parent == nullptr) return;
  ceq* const p = caret_box->parent;
  std::optional<caret_position> target;
  if (p->kind == kind_multibox) {
    ceq* const holder = p->parent;
    // Lines are tried first, then slots or cells around the multi-line box, and last the position
    // after the structure that holds it.
    if (caret_box->next != nullptr) {
      target = placed_at_goal(caret_box->next, goal);
    } else if (extending != 0) {
      move_right();
    } else if (holder != nullptr && holder->kind == kind_template) {
      ceq* const slot = slot_below(p);
      target = slot != nullptr ? caret_position{slot, nullptr} : caret_position{holder->parent, holder};
    } else if (holder != nullptr && holder->kind == kind_rowbox) {
      ceq* cell = p->next;
      if (cell != nullptr && cell->kind == kind_multibox) cell = cell->child;
      ceq* const matrix = holder->parent;
      if (cell != nullptr) {
        target = placed_at_goal(cell, goal);
      } else if (matrix != nullptr && matrix->parent != nullptr) {
        target = caret_position{matrix->parent, matrix};
      }
    } else {
      move_right();
    }
  } else if (p->kind == kind_rowbox) {
    // As in step_up, extending passes over the cells, but here the caret ends after the matrix.
    ceq* cell = extending == 0 ? caret_box->next : nullptr;
    if (cell != nullptr && cell->kind == kind_multibox) cell = cell->child;
    ceq* const matrix = p->parent;
    if (cell != nullptr) {
      target = placed_at_goal(cell, goal);
    } else if (matrix != nullptr && matrix->parent != nullptr) {
      target = caret_position{matrix->parent, matrix};
    }
  } else if (p->kind == kind_template) {
    ceq* const slot = extending == 0 ? slot_below(caret_box) : nullptr;
    if (slot != nullptr) {
      target = caret_position{slot, nullptr};
    } else {
      move_right();
    }
  } else {
    caret_to_box_end();
    caret_right();
  }
  if (!target || target->box == nullptr) return;
  caret_box = target->box;
  caret_node = target->node;
}

namespace {

constexpr std::int32_t after_tab = 1;
constexpr std::int32_t after_backtab = 2;

// A Tab or Shift+Tab press after another kind of move, or in another template, starts a new
// cycle from the caret box.
void continue_tab_cycle(ceqn_editor& e, std::int32_t state) {
  ceq* t = ceq_enclosing_template(e.caret_box);
  // Outside any template the root stands in, so presses there can share a cycle too.
  if (t == nullptr) t = e.root();
  // This compares with the state of the previous move, so callers set tab_state only after this
  // call.
  if (e.tab_state != state || e.tab_template != t) {
    e.tab_template = t;
    e.tab_start_box = e.caret_box;
  }
}

}  // namespace

void ceqn_editor::caret_backtab() {
  if (caret_box == nullptr) return;
  continue_tab_cycle(*this, after_backtab);
  if (const std::optional<caret_position> target = previous_slot_position(tab_start_box, caret_box, caret_node)) {
    caret_box = target->box;
    caret_node = target->node;
  }
  // Set even when no position was found, so the next press still continues the same cycle.
  tab_state = after_backtab;
}

void ceqn_editor::step_next_slot() {
  ceq* const b = caret_box;
  ceq* const n = caret_node;
  if (b == nullptr) return;
  continue_tab_cycle(*this, after_tab);
  const bool western = platform::current_services().state.settings.western == 1;
  ceq* const holder = b->parent;
  // The special order applies only to a box directly inside a template; boxes of multi-line slots
  // and matrix cells take the ordinary path.
  const bool western_rule = western && holder != nullptr && holder->kind == kind_template;
  // The next slot position from a node of B, or the Western rule's position in its templates.
  const auto next_from = [&](ceq* from) -> std::optional<caret_position> {
    // In the last slot of this template the order turns back: from after an element to the start
    // of the previous slot, from the slot's start to whatever previous_slot_position finds.
    if (western_rule && holder->subtype == template_buildrel && b->next == nullptr) {
      if (n != nullptr) return b->prev != nullptr ? std::optional(caret_position{b->prev, nullptr}) : std::nullopt;
      return previous_slot_position(tab_start_box, b, nullptr);
    }
    if (western_rule && (is_western_template(holder) || holder->subtype == template_buildrel)) {
      // Without a bar next, the search goes on from the following sibling. With one, the lines
      // below go back towards the slot before this one, depending on whether the caret follows an
      // element and whether the box has content.
      if (!is_western_bar(b->next)) return next_slot_position(tab_start_box, b->next, nullptr);
      if (n != nullptr) return b->prev != nullptr ? std::optional(caret_position{b->prev, nullptr}) : std::nullopt;
      if (b->child != nullptr) return previous_slot_position(tab_start_box, b->prev, from);
      return previous_slot_position(tab_start_box, b, nullptr);
    }
    return next_slot_position(tab_start_box, b, from);
  };
  std::optional<caret_position> target;
  // At the end of a box without a parent, Tab wraps round to its start.
  if (n != nullptr && n->next == nullptr && holder == nullptr) {
    target = caret_position{b, nullptr};
  } else if (n != nullptr) {
    target = next_from(n->next);
  } else if (b->child != nullptr) {
    ceq* const first_template = ceq_next_template(b->child);
    // From the start of a box with content, Tab heads for a template found among it; with none, it
    // jumps to the end of the box.
    target = first_template == nullptr ? caret_position{b, ceq_last_sibling(b->child)} : next_from(first_template);
  } else if (!(western && holder == nullptr)) {
    target = next_from(nullptr);
  }
  tab_state = after_tab;
  if (!target || target->box == nullptr) return;
  // The caret has to stand in a line, so a multi-line box is replaced by its first line.
  if (target->box->kind == kind_multibox && target->box->child != nullptr) target->box = target->box->child;
  caret_box = target->box;
  caret_node = target->node;
}
