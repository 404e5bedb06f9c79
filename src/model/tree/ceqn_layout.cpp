#include "model/elements/auto_style.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_kinds.h"
#include "model/elements/celem_lookup.h"
#include "model/elements/celem_rows.h"

namespace {

constexpr std::uint32_t flag_new_and_changed = flag_new | flag_changed;

bool has(const ceq* node, std::uint32_t flag) { return (node->flags & flag) != 0; }

bool is_phantom(const ceq* node) {
  return node->kind == kind_vphantom || node->kind == kind_hphantom;
}

void move_box_to_origin(ceq* node) { node->box.offset(-node->box.left, -node->box.top); }

void mark_laid_out(ceq* node) {
  node->set_flags(flag_new, false);
  node->set_flags(flag_laid_out, true);
}

void run_layout(const ceqn_element* behaviour, ceqn& eqn, ceq* node) {
  if (behaviour != nullptr) behaviour->layout(eqn, node);
}

// Script templates up to this id stand right of their base, the others left of it.
constexpr std::uint32_t right_scripts_last = 17;

bool is_left_script(const ceq* node) { return ceq_is_script_template(node) && node->subtype > right_scripts_last; }

// The ink of a char overhangs its advance to the right.

void mark_changed(ceq* node) {
  node->set_flags(flag_drawn, false);
  node->set_flags(flag_changed, true);
}

// A laid-out leaf is only moved back to the origin; this one is laid out anew.
void lay_out_afresh(ceq* node) {
  mark_changed(node);
  node->set_flags(flag_laid_out, false);
}

// Neighbours whose layout reads a changed node are laid out again with it: the scripts that
// take it or what stands beyond it as their base (right scripts after it, left scripts before it,
// each past the nodes scripts look past), a space after it, and a char that takes its width from
// a height strut just before it (after a new strut, or after a node put between the strut and the
// char).
// Answers the leftmost left script marked, or null.
ceq* mark_neighbours_reading(ceq* p) {
  for (ceq* n = p->next; n != nullptr && ceq_is_passed_by_scripts(n); n = n->next) {
    if (n->kind == kind_template && n->subtype <= right_scripts_last) mark_changed(n);
  }
  ceq* left_script = nullptr;
  for (ceq* n = p->prev; n != nullptr && ceq_is_passed_by_scripts(n); n = n->prev) {
    if (is_left_script(n)) {
      mark_changed(n);
      left_script = n;
    }
  }
  const auto is_height_strut = [](const ceq* n) { return n != nullptr && n->kind == kind_mathstrut_h; };
  ceq* const next = p->next;
  // A negative space takes no width at the start of its row: it reads whether it has a left
  // neighbour.
  if (next != nullptr && next->kind == kind_space) lay_out_afresh(next);
  if (next != nullptr && next->kind == kind_char && (is_height_strut(p) || is_height_strut(p->prev))) {
    mark_changed(next);
  }
  return left_script;
}

// Ready for a full layout: not laid out, new and changed, not reached by the pass.
void make_ready(ceq* node) {
  node->set_flags(flag_laid_out | flag_visited, false);
  node->set_flags(flag_new_and_changed, true);
}

// Lays out every child afresh in one walk: a long row misses the cache at every child, so each
// child is made ready just as the pass reaches it instead of in a walk of its own. Only a left
// script reads a child ahead of the pass: it lays out the base after it (ctempl_lscript) and marks
// it visited, so the children up to that base are made ready before the script; from `unready`
// on, no child has been touched. A row's child drops its changed mark once laid out: the row's
// own layout reads none and marks them all laid out afterwards in any case.
void lay_out_children_afresh(ceqn& eqn, ceq* node) {
  const bool row = node->kind == kind_box;
  ceq* unready = node->child;
  for (ceq* c = node->child; c != nullptr; c = c->next) {
    if (c == unready) {
      make_ready(c);
      unready = c->next;
    }
    if (is_left_script(c)) {
      while (unready != nullptr) {
        ceq* const ahead = unready;
        make_ready(ahead);
        unready = ahead->next;
        if (!ceq_is_passed_by_scripts(ahead)) break;
      }
    }
    if (!has(c, flag_visited)) eqn.layout_all(c);
    if (row) c->set_flags(flag_changed, false);
  }
}

bool comes_before(const ceq* a, const ceq* b) {
  for (const ceq* n = a; n != nullptr; n = n->next) {
    if (n == b) return true;
  }
  return false;
}

bool overhangs_right(const ceq* node) {
  const mychar& text = node->text();
  return text.glyph_box().width() + text.bearing > text.advance;
}

}  // namespace

void ceqn::layout_node(ceq* node) {
  if (node == nullptr) return;
  if (is_phantom(node)) {
    // A phantom follows its content, laid out or not before.
    run_layout(kind_behaviour(node->kind), *this, node);
  } else if (node->child != nullptr) {
    switch (node->kind) {
      case kind_box:
      case kind_multibox:
        run_layout(kind_behaviour(node->kind), *this, node);
        break;
      case kind_template:
        for (ceq* c = node->child; c != nullptr; c = c->next) move_box_to_origin(c);
        run_layout(behaviour_of(node), *this, node);
        for (ceq* c = node->child; c != nullptr; c = c->next) {
          c->set_flags(flag_new_and_changed, false);
          c->set_flags(flag_laid_out, true);
        }
        break;
      default:
        break;
    }
  } else if (has(node, flag_laid_out)) {
    switch (node->kind) {
      case kind_box:
        celem_box_behaviour.layout(*this, node);
        node->set_flags(flag_changed, false);
        break;
      case kind_hfill:
        node->box.right = node->box.left;
        break;
      case kind_stretchy:
        node->box.set(0, 0, 0, 0);
        break;
      case kind_char: {
        // Measured at the origin, it goes back where its row placed it: the row then tells
        // whether it moved, and a letter styled again as it was keeps its pixels.
        const myrect placed = node->box;
        celem_char_behaviour.layout(*this, node);
        node->box.offset(placed.left, placed.top);
        break;
      }
      default:
        move_box_to_origin(node);
        break;
    }
  } else {
    switch (node->kind) {
      case kind_box:
        celem_box_behaviour.layout(*this, node);
        node->set_flags(flag_new_and_changed, false);
        node->set_flags(flag_laid_out, true);
        break;
      case kind_char:
      case kind_accent:
      case kind_largeop:
      case kind_integral:
      case kind_mathstrut:
      case kind_align:
      case kind_space:
      case kind_hfill:
      case kind_mathstrut_ascent:
      case kind_mathstrut_descent:
      case kind_mathstrut_h:
        run_layout(kind_behaviour(node->kind), *this, node);
        break;
      case kind_tab:
        node->box.set(0, 0, 0, 0);
        break;
      default:
        break;
    }
  }
  node->set_flags(flag_visited, true);
}

void ceqn::layout_changed(ceq* node) {
  if (node == nullptr) return;
  // An edit marks every box above it changed: a box of lines left as laid out holds no line to
  // lay out, and its walk over them all is spared.
  if (node->kind == kind_multibox && (node->flags & (flag_laid_out | flag_new_and_changed)) == flag_laid_out) return;
  if (is_phantom(node)) {
    const auto* const phantom = ceq_info_as<cinfo_phantom>(node);
    if (phantom == nullptr) return;
    if (phantom->content != nullptr && !has(phantom->content.get(), flag_laid_out)) {
      layout_changed(phantom->content.get());
    }
  } else {
    ceq* start = node->child;
    if (node->kind == kind_box) {
      const auto* const info = ceq_info_as<cinfo_box>(node);
      if (info == nullptr) return;
      if (info->first_changed != nullptr) start = info->first_changed;
    } else if (node->kind == kind_multibox) {
      if (ceq* const line = celem_multibox::first_changed_line(node)) start = line;
    }
    for (ceq* c = start; c != nullptr; c = c->next) c->set_flags(flag_visited, false);
    for (ceq* c = start; c != nullptr; c = c->next) {
      if (!has(c, flag_visited) && (!has(c, flag_laid_out) || has(c, flag_changed))) layout_changed(c);
    }
  }
  if (has(node, flag_new) || !has(node, flag_laid_out) || has(node, flag_changed)) {
    layout_node(node);
  }
  mark_laid_out(node);
}

void ceqn::layout_all(ceq* node) {
  if (node == nullptr) return;
  node->set_flags(flag_laid_out, false);
  node->set_flags(flag_new_and_changed, true);
  if (node->kind == kind_box) {
    auto* const info = ceq_info_as<cinfo_box>(node);
    if (info == nullptr) return;
    info->first_changed = nullptr;
  }
  if (is_phantom(node)) {
    for (ceq* c = node->child; c != nullptr; c = c->next) make_ready(c);
  } else {
    lay_out_children_afresh(*this, node);
  }
  layout_node(node);
  if (node->kind == kind_template) {
    for (ceq* c = node->child; c != nullptr; c = c->next) c->set_flags(flag_changed, false);
  }
  mark_laid_out(node);
}

void ceqn::update_layout(ceq* node) {
  if (node == nullptr) return;
  if (view_rate == laid_out_rate) {
    layout_changed(node);
  } else {
    layout_all(node);
    laid_out_rate = view_rate;
  }
  node->set_flags(flag_new_and_changed, false);
  node->set_flags(flag_laid_out, true);
}

void ceqn::relayout(ceq* node) {
  if (node == nullptr) return;
  layout_all(node);
  laid_out_rate = view_rate;
  node->set_flags(flag_new_and_changed, false);
  node->set_flags(flag_laid_out, true);
}

void ceqn::invalidate(ceq* node) {
  // A negative space takes no width at the start of its row: an edit before it changes its width.
  if (node != nullptr && node->kind == kind_space) lay_out_afresh(node);
  bool overhang = false;
  for (ceq* p = node; p != nullptr; p = p->parent) {
    ceq* const box = p->parent;
    if (box != nullptr && box->kind == kind_multibox) celem_multibox::note_changed_line(box, p);
    if (box != nullptr && box->kind == kind_box) {
      ceq* const left_script = mark_neighbours_reading(p);
      ceq* start = p == node || has(p, flag_new) ? restyle_after_edit(box, p) : p;
      if (start == nullptr) start = p;
      while (start->prev != nullptr && start->prev->kind == kind_hfill) {
        start = start->prev;
        start->set_flags(flag_drawn, false);
      }
      if (ceq* const before = start->prev; before != nullptr) {
        if (before->kind == kind_char && overhangs_right(before)) {
          before->set_flags(flag_drawn, false);
          before->set_flags(flag_changed, true);
          start = before;
          overhang = true;
        }
        if (!has(before, flag_laid_out) || has(before, flag_new) || has(before, flag_changed)) {
          before->set_flags(flag_drawn, false);
          start = before;
        }
      }
      if (left_script != nullptr && comes_before(left_script, start)) start = left_script;
      ceq* after = p->next;
      for (; after != nullptr && after->kind == kind_hfill; after = after->next) {
        after->set_flags(flag_drawn, false);
        after->set_flags(flag_changed, true);
      }
      while (after != nullptr && !has(after, flag_laid_out)) after = after->next;
      if (after != nullptr && after->kind == kind_char && (overhang || after->text().bearing < 0)) {
        after->set_flags(flag_drawn, false);
      }
      auto* const info = ceq_info_as<cinfo_box>(box);
      if (info == nullptr) return;
      info->first_changed = start;
    }
    p->set_flags(flag_drawn, false);
    p->set_flags(flag_changed, true);
  }
}

void ceqn::set_subtree_level(ceq* node, std::uint32_t level) {
  if (node == nullptr) return;
  node->reset_format(level);
  switch (node->kind) {
    case kind_box:
      celem_box_behaviour.set_size_level(node, level);
      break;
    case kind_multibox:
      for (ceq* line = node->child; line != nullptr; line = line->next) {
        celem_box_behaviour.set_size_level(line, level);
      }
      break;
    case kind_template:
      if (const ceqn_element* const behaviour = behaviour_of(node)) {
        behaviour->set_size_level(node, level);
      }
      break;
    case kind_char:
      if (const auto* const info = ceq_info_as<cinfo_char>(node)) {
        for (ceq* a = info->first_attached; a != nullptr; a = a->next_accent()) a->reset_format(level);
      }
      break;
    case kind_vphantom:
    case kind_hphantom: {
      const auto* const phantom = ceq_info_as<cinfo_phantom>(node);
      if (phantom != nullptr && phantom->content != nullptr &&
          !has(phantom->content.get(), flag_explicit_level)) {
        phantom->content->reset_format(level);
        celem_box_behaviour.set_size_level(phantom->content.get(), level);
      }
      break;
    }
    default:
      break;
  }
  apply_auto_styles(node);
}
