/*
 * Moves the caret through the equation tree, collapses a selection to a caret, finds neighbouring
 * slots and keeps the caret in view. A caret is a box plus a node: it stands just right of that
 * node, and a null node means before the first child. Left and right moves pick a target from the
 * adjacent node or, at the edge of a box, from the kind of the box's parent; with no target the
 * caret stays put. The slot finders only return a result and leave the editor unchanged.
 */
#include <algorithm>
#include <optional>

#include "editing/ceq_caret_search.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "model/elements/geometry_rects.h"

namespace {

// How far the view keeps the caret from its edges, in pixels.
constexpr std::int32_t scroll_margin = 12;

bool is_matrix(const ceq* node) {
  return node != nullptr && node->kind == kind_template && node->subtype == template_matrix;
}

// Zero-based, so the third cell of a row gives 2. The caret moves use it to reach the same column
// in the row above or below.
int index_among_siblings(const ceq* node) {
  int index = 0;
  for (const ceq* n = node->prev; n != nullptr; n = n->prev) ++index;
  return index;
}

// A template part or accent selected on its own: the caret node is that part.
bool is_selected_part(const ceq* node) {
  return node != nullptr && node->parent != nullptr &&
         (node->parent->kind == kind_template || node->parent->kind == kind_char);
}

caret_position box_start(ceq* box) { return {box, nullptr}; }
caret_position box_end(ceq* box) { return {box, ceq_last_sibling(box->child)}; }

// Before or after the nearest template at or above a node, in the box that holds it.
std::optional<caret_position> before_enclosing_template(ceq* node) {
  ceq* const t = ceq_enclosing_template(node);
  if (t == nullptr || t->parent == nullptr) return std::nullopt;
  return caret_position{t->parent, t->prev};
}

std::optional<caret_position> after_enclosing_template(ceq* node) {
  ceq* const t = ceq_enclosing_template(node);
  if (t == nullptr || t->parent == nullptr) return std::nullopt;
  return caret_position{t->parent, t};
}

std::int32_t clamp_scroll(std::int32_t value) { return std::max(value, 0); }

}  // namespace

void ceqn_editor::caret_left() {
  // While a selection stands, the caret moves only if that selection is being extended.
  if ((has_selection != 0 && extending == 0) || caret_box == nullptr) return;
  ceq* const p = caret_box;
  ceq* const q = caret_node;
  std::optional<caret_position> target;
  if (q != nullptr && q->kind == kind_template) {
    // Entered from the right: the end of the box the template is entered at from the left.
    ceq* const entry = is_matrix(q) ? ceq_last_sibling(q->child) : q->child;
    ceq* const box = ceq_first_box(entry);
    if (box != nullptr) target = box_end(box);
  } else if (q != nullptr) {
    target = caret_position{p, q->prev};
  } else if (ceq* const r = p->parent; r == nullptr) {
    // The start of a root box has nothing to its left.
    return;
  } else if (r->kind == kind_multibox) {
    // From the start of a line the caret goes to the end of the line before it. From the first
    // line it leaves the enclosing template on the left.
    if (p->prev != nullptr && p->prev->kind == kind_box) {
      target = box_end(p->prev);
    } else if (p->prev != nullptr || r->parent != nullptr) {
      target = before_enclosing_template(p);
    }
  } else if (r->kind == kind_rowbox) {
    // The first row has no row above it, so the caret leaves the matrix. While extending it leaves
    // from any row, instead of stepping to another cell.
    if (r->prev == nullptr || extending != 0) {
      target = before_enclosing_template(p);
    } else if (ceq* cell = ceq_nth_child(r->prev, index_among_siblings(p)); cell != nullptr) {
      // A cell with several lines is entered from the right at its last line; caret_right enters
      // such a cell at its first line.
      if (cell->kind == kind_multibox) cell = ceq_last_sibling(cell->child);
      if (cell != nullptr && cell->kind == kind_box) target = box_end(cell);
    }
  } else if (r->kind == kind_template && r->parent != nullptr && r->parent->kind == kind_box) {
    // A slot that hangs directly from a template is left by standing before the template, which
    // means after its previous sibling, or at the box start when that is null.
    target = caret_position{r->parent, r->prev};
  }
  if (!target) return;
  caret_box = target->box;
  caret_node = target->node;
}

void ceqn_editor::caret_right() {
  if ((has_selection != 0 && extending == 0) || caret_box == nullptr) return;
  ceq* const p = caret_box;
  ceq* const right = caret_node != nullptr ? caret_node->next : p->child;
  std::optional<caret_position> target;
  // An ordinary node is stepped over by making it the caret node. A template is entered instead,
  // at the start of its first box.
  if (right != nullptr && right->kind != kind_template) {
    target = caret_position{p, right};
  } else if (right != nullptr) {
    ceq* const box = ceq_first_box(right->child);
    if (box != nullptr) target = box_start(box);
  } else if (ceq* const r = p->parent; r == nullptr) {
    return;
  } else if (r->kind == kind_multibox) {
    if (p->next != nullptr) {
      if (p->next->kind == kind_box) target = box_start(p->next);
    } else if (r->parent != nullptr) {
      ceq* const t = ceq_enclosing_template(r);
      // The template itself becomes the caret node, which puts the caret just after it.
      if (t != nullptr && t->parent != nullptr && t->parent->kind == kind_box) target = caret_position{t->parent, t};
    }
  } else if (r->kind == kind_rowbox) {
    if (r->next == nullptr || extending != 0) {
      target = after_enclosing_template(p);
    } else if (ceq* cell = ceq_nth_child(r->next, index_among_siblings(p)); cell != nullptr) {
      if (cell->kind == kind_multibox) cell = cell->child;
      if (cell != nullptr && cell->kind == kind_box) target = box_start(cell);
    }
  } else if (r->kind == kind_template && r->parent != nullptr && r->parent->kind == kind_box) {
    target = caret_position{r->parent, r};
  }
  if (!target) return;
  caret_box = target->box;
  caret_node = target->node;
}

void ceqn_editor::caret_to_box_start() {
  if ((has_selection != 0 && extending == 0) || caret_box == nullptr) return;
  caret_node = nullptr;
}

void ceqn_editor::caret_to_box_end() {
  if ((has_selection != 0 && extending == 0) || caret_box == nullptr) return;
  caret_node = ceq_last_sibling(caret_box->child);
}

void ceqn_editor::caret_to_top() {
  ceq* const r = root();
  if ((has_selection != 0 && extending == 0) || r == nullptr) return;
  if (r->kind == kind_box) {
    caret_box = r;
    caret_node = nullptr;
  } else if (r->kind == kind_multibox && r->child != nullptr) {
    // A root with several lines is not a box that can hold the caret, so its first line is used.
    // An empty multibox leaves the caret where it was.
    caret_box = r->child;
    caret_node = nullptr;
  }
}

void ceqn_editor::caret_to_bottom() {
  ceq* const r = root();
  if ((has_selection != 0 && extending == 0) || r == nullptr) return;
  if (r->kind == kind_box) {
    caret_box = r;
    caret_node = ceq_last_sibling(r->child);
  } else if (r->kind == kind_multibox && r->child != nullptr) {
    caret_box = ceq_last_sibling(r->child);
    caret_node = ceq_last_sibling(caret_box->child);
  }
}

void ceqn_editor::collapse_selection_to_start() {
  // For a selected part the caret goes beside the template or character that owns it, in the box
  // around that owner, because the part is no child of that box.
  if (is_selected_part(caret_node)) {
    ceq* const holder = caret_node->parent;
    caret_box = holder->parent;
    caret_node = holder->prev;
    return;
  }
  if (sel_anchor_box == nullptr || sel_end_box == nullptr) return;
  // An end box that is a multibox stands for all its lines, so the caret goes to the start of the
  // first one.
  if (sel_end_box->kind == kind_multibox) {
    caret_box = sel_end_box->child;
    caret_node = nullptr;
    return;
  }
  if (sel_anchor_box == sel_end_box) {
    caret_box = sel_anchor_box;
    // A null node is the position before the first child, so it is the start whichever end holds
    // it.
    if (sel_anchor_node == nullptr || sel_end_node == nullptr) {
      caret_node = nullptr;
    } else {
      // Within one box, the end with the smaller right edge comes first: with edges at 40 and 70,
      // the caret goes after the node ending at 40.
      caret_node = sel_end_node->box.right < sel_anchor_node->box.right ? sel_end_node : sel_anchor_node;
    }
    return;
  }
  // For ends in two boxes the higher box is the start. Equal tops choose the moving end here and
  // the anchor in collapse_selection_to_end, so the two methods still give different ends.
  const bool end_first = sel_end_box->box.top <= sel_anchor_box->box.top;
  caret_box = end_first ? sel_end_box : sel_anchor_box;
  caret_node = end_first ? sel_end_node : sel_anchor_node;
}

void ceqn_editor::collapse_selection_to_end() {
  if (is_selected_part(caret_node)) {
    ceq* const holder = caret_node->parent;
    caret_box = holder->parent;
    caret_node = holder;
    return;
  }
  if (sel_anchor_box == nullptr || sel_end_box == nullptr) return;
  if (sel_end_box->kind == kind_multibox) {
    caret_box = ceq_last_sibling(sel_end_box->child);
    caret_node = caret_box != nullptr ? ceq_last_sibling(caret_box->child) : nullptr;
    return;
  }
  if (sel_anchor_box != sel_end_box) {
    const bool end_last = sel_end_box->box.top > sel_anchor_box->box.top;
    caret_box = end_last ? sel_end_box : sel_anchor_box;
    caret_node = end_last ? sel_end_node : sel_anchor_node;
    return;
  }
  caret_box = sel_end_box;
  if (sel_anchor_node == nullptr && sel_end_node == nullptr) {
    caret_node = ceq_last_sibling(caret_box->child);
  } else if (sel_anchor_node == nullptr || sel_end_node == nullptr) {
    // The null end lies before the first child, so the other end is the later one.
    caret_node = sel_anchor_node != nullptr ? sel_anchor_node : sel_end_node;
  } else {
    caret_node = sel_anchor_node->box.right > sel_end_node->box.right ? sel_anchor_node : sel_end_node;
  }
}

// Looks for a template from n first, then for another box beside p, then for the next cell or row,
// and at last steps out after the enclosing template. An empty result means there is no position
// to go to.
std::optional<caret_position> ceqn_editor::next_slot_position(ceq* start_box, ceq* p, ceq* n) const {
  if (start_box == nullptr || p == nullptr) return std::nullopt;
  if (n != nullptr) {
    if (ceq* const t = ceq_next_template(n); t != nullptr) {
      ceq* const box = ceq_first_box(t->child);
      if (box == nullptr) return std::nullopt;
      return box_start(box);
    }
    // With no template ahead, the caret goes to the end of the box, or back to its start when n is
    // already the last child. At the start n is null, so a further call goes on to the code below
    // and can leave the box.
    return n->next != nullptr ? box_end(p) : box_start(p);
  }
  ceq* const r = p->parent;
  if (r == nullptr) return box_end(p);
  if (ceq* const box = ceq_next_box(p->next); box != nullptr) return box_start(box);
  ceq* cell = nullptr;
  // Past the last line of a root multibox the search wraps round to its first line.
  if (r->kind == kind_multibox && r->parent == nullptr) {
    cell = r->child;
  } else if (r->kind == kind_multibox && r->parent != nullptr && r->parent->kind == kind_rowbox) {
    // From a multi-line cell the next stop is the following cell in the row, then the first cell
    // of the next row, and null after the last row.
    cell = r->next != nullptr ? r->next : r->parent->next != nullptr ? r->parent->next->child : nullptr;
  } else if (r->kind == kind_rowbox && r->next != nullptr) {
    cell = r->next->child;
  }
  if (cell != nullptr && cell->kind == kind_multibox) cell = cell->child;
  if (cell != nullptr) return box_start(cell);
  return after_enclosing_template(p);
}

// Mirrors next_slot_position, entering boxes at their end. With a node at the caret and no earlier
// template it always stops at the start of p first, so only a null n leaves the box.
std::optional<caret_position> ceqn_editor::previous_slot_position(ceq* start_box, ceq* p, ceq* n) const {
  if (start_box == nullptr || p == nullptr) return std::nullopt;
  if (ceq* const t = ceq_prev_template(n); t != nullptr) {
    ceq* const box = ceq_last_box(t->child);
    if (box == nullptr) return std::nullopt;
    return box_end(box);
  }
  if (n != nullptr) return box_start(p);
  ceq* const r = p->parent;
  if (r == nullptr) return box_end(p);
  if (ceq* const box = ceq_prev_box(p->prev); box != nullptr) return box_end(box);
  ceq* cell = nullptr;
  // Before the first line of a root multibox the search wraps round to its last line.
  if (r->kind == kind_multibox && r->parent == nullptr) {
    cell = ceq_last_sibling(r->child);
  } else if (r->kind == kind_multibox && r->parent != nullptr && r->parent->kind == kind_rowbox) {
    cell = r->prev != nullptr ? r->prev : r->parent->prev != nullptr ? ceq_last_sibling(r->parent->prev->child) : nullptr;
  } else if (r->kind == kind_rowbox && r->prev != nullptr) {
    cell = ceq_last_sibling(r->prev->child);
  }
  if (cell != nullptr && cell->kind == kind_multibox) cell = ceq_last_box(cell->child);
  if (cell != nullptr) return box_end(cell);
  return before_enclosing_template(p);
}

namespace {

std::int32_t vertical_centre(const ceq* node) { return node->box.top + node->box.height() / 2; }

// The first box or multibox of a template whose centre passes the test against the slot's.
template <class Passes>
ceq* neighbouring_slot(const ceq* box, Passes passes, bool last_line) {
  if (box == nullptr || box->parent == nullptr || box->parent->kind != kind_template) return nullptr;
  // Both centres are measured in the template's coordinates, so they compare directly. A slot at
  // top 0 with height 20 has centre 10 and lies above one at top 24 with height 20, centre 34. The
  // tests are strict, so a slot never matches itself.
  const std::int32_t centre = vertical_centre(box);
  for (ceq* c = box->parent->child; c != nullptr; c = c->next) {
    if (c->kind != kind_box && c->kind != kind_multibox) continue;
    if (!passes(vertical_centre(c), centre)) continue;
    if (c->kind == kind_box) return c;
    return last_line ? ceq_last_sibling(c->child) : c->child;
  }
  return nullptr;
}

}  // namespace

ceq* ceqn_editor::slot_above(const ceq* box) {
  return neighbouring_slot(box, [](std::int32_t c, std::int32_t own) { return c < own; }, true);
}

ceq* ceqn_editor::slot_below(const ceq* box) {
  return neighbouring_slot(box, [](std::int32_t c, std::int32_t own) { return c > own; }, false);
}

void ceqn_editor::scroll_to_caret() {
  // During a selection the moving end is followed, not the caret.
  ceq* const q = has_selection != 0 ? sel_end_box : caret_box;
  ceq* const p = has_selection != 0 ? sel_end_node : caret_node;
  const ceq* const r = root();
  if (q == nullptr || r == nullptr) return;
  myrect a;
  myrect extent;
  absolute_rects(q, a, extent);
  const std::int32_t w = view_rect.width();
  const std::int32_t h = view_rect.height();
  std::int32_t sx = scroll.x;
  std::int32_t sy = scroll.y;
  // A node's box is relative to the box holding it, so the absolute left edge of that box is added
  // to get the caret's x.
  const std::int32_t x = p != nullptr ? a.left + p->box.right : a.left;
  const std::int32_t y = p != nullptr ? a.top + p->box.top : a.top;
  // This branch handles a box whose right edge equals the root's. With a view 300 wide, no scroll
  // and the caret at 350, sx becomes 350 - 300 + 12 = 62. If that edge is at 355, it lies between
  // 300 and 362, so sx then becomes 67 and shows the edge with its margin.
  if (r->box.right == q->box.right) {
    if (x <= sx) {
      sx = clamp_scroll(x - scroll_margin);
    } else if (x >= sx + w) {
      sx = clamp_scroll(x - w + scroll_margin);
    }
    if (q->box.right > w && q->box.right < w + sx) {
      sx = q->box.right - w + scroll_margin;
    } else if (w > q->box.right) {
      sx = 0;
    }
  } else {
    if (x < sx) {
      sx = clamp_scroll(x - scroll_margin);
    } else if (x > sx + w) {
      sx = clamp_scroll(x - w + scroll_margin);
    }
    if (r->box.right < w) sx = 0;
  }
  // The bottom edge is tested first, so a box taller than the view is aligned by its bottom. With
  // a view 200 high and a bottom at 260, sy becomes 260 - 200 + 12 = 72.
  if (a.height() > h || a.bottom >= sy + h) {
    sy = clamp_scroll(a.bottom - h + scroll_margin);
  } else if (a.top <= sy) {
    sy = clamp_scroll(y - scroll_margin);
  }
  // A root that ends above the view's bottom edge needs no vertical scroll, whatever was worked
  // out above.
  if (r->box.bottom < h) {
    sy = 0;
  } else if (q->box.bottom > h && q->box.bottom < h + sy) {
    sy = q->box.bottom - h + scroll_margin;
  }
  scroll = mypoint{sx, sy};
}

void ceqn_editor::scroll_by(std::int32_t dx, std::int32_t dy) {
  const ceq* const r = root();
  if (r == nullptr) return;
  if (dx > 0) {
    // Forward scrolling stops where the root's right edge meets the view's: with a root edge at
    // 500, a view of 300, scroll 150 and dx 100, the result is min(250, 200) = 200. Content
    // narrower than the view gives a negative limit, which the clamp turns into 0.
    scroll.x = clamp_scroll(std::min(scroll.x + dx, r->box.right - view_rect.width()));
  } else if (dx < 0) {
    scroll.x = clamp_scroll(scroll.x + dx);
  }
  if (dy > 0) {
    scroll.y = clamp_scroll(std::min(scroll.y + dy, r->box.bottom - view_rect.height()));
  } else if (dy < 0) {
    scroll.y = clamp_scroll(scroll.y + dy);
  }
}
