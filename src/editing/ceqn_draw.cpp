#include "editing/ceqn_draw.h"

#include <optional>
#include <vector>

#include "editing/ceqn_draw_geometry.h"
#include "editing/ceqn_draw_lines.h"
#include "editing/ceqn_editor.h"
#include "model/elements/celem_lookup.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"
#include "model/settings/view_scale.h"
#include "platform/image_canvas.h"

namespace {

// Stretchy symbols, struts and the integral signs of the integral-with-box templates follow their
// neighbours without an edit of their own.
bool always_painted(const ceq* node) {
  return node->kind == kind_stretchy || (node->kind >= kind_mathstrut && node->kind <= kind_mathstrut_h) ||
         (node->kind == kind_integral && node->parent != nullptr && node->parent->kind == kind_template &&
          (node->parent->subtype == template_int_sub_box || node->parent->subtype == template_int_sub_super_box));
}

bool is_matrix(const ceq* node) { return node->kind == kind_template && node->subtype == template_matrix; }

bool char_has_accents(const ceq* node) {
  if (node->kind != kind_char) return false;
  const auto* const info = ceq_info_as<cinfo_char>(node);
  return info != nullptr && info->first_attached != nullptr;
}

// Every edge of the inner rectangle strictly inside the outer one.
bool strictly_inside(const myrect& inner, const myrect& outer) {
  return inner.left > outer.left && inner.right < outer.right && inner.top > outer.top &&
         inner.bottom < outer.bottom;
}

bool strictly_overlaps(const myrect& a, const myrect& view) {
  return a.right > view.left && a.left < view.right && a.bottom > view.top && a.top < view.bottom;
}

// An edge strictly between the rectangle's two sides.
bool crosses(std::int32_t edge, std::int32_t low, std::int32_t high) { return low < edge && edge < high; }

// The area of a node that a copy moves, built from a box (current or painted).
myrect copied_area(const ceq* node, const myrect& box, std::uint32_t view_rate) {
  if (char_has_accents(node)) return {box.left, box.top, box.right, box.top + node->extent.bottom};
  return placed_extent(box, node_ink(*node, view_rate));
}

template <class Visit>
void for_each_matrix_line(const ceq* matrix, bool vertical, Visit&& visit) {
  const auto* const info = ceq_info_as<cinfo_matrix>(matrix);
  if (info == nullptr) return;
  const int count = (vertical ? info->columns : info->rows) - 1;
  info->for_each_run([&](bool horizontal, int i, std::int32_t, std::int32_t, ceq* line) {
    if (horizontal != vertical && i < count) visit(line);
  });
}

}  // namespace

ceqn_draw::ceqn_draw(ceqn_editor* target) : editor(target) {}

ceqn_draw::~ceqn_draw() { release_buffers(); }

bool ceqn_draw::keeps_pixels(const ceq* node) const {
  if (!has_painted_bit(node) || node->box != node->drawn().box) return false;
  // A node at the edge of a view of another size or place may have ink the frame never held;
  // in the same view it was drawn, clipped alike, where it stands.
  return strictly_inside(node->drawn().box, editor->last_view_rect) || editor->last_view_rect == editor->view_rect;
}

bool ceqn_draw::draws_across_children(const ceq* node) {
  return (node->kind == kind_box && node->back_color() > 1) || is_matrix(node);
}

bool ceqn_draw::has_painted_bit(const ceq* node) {
  return (node->flags & (flag_drawn | flag_drawn_outside_view)) == flag_drawn;
}

bool ceqn_draw::stands_as_painted(const ceq* child) {
  if ((child->flags & flag_drawn) == 0 || !child->nudge().is_zero() || char_has_accents(child)) return false;
  const ceq_drawn& painted = child->drawn();
  return child->box == painted.box && painted.nudge.is_zero();
}

void ceqn_draw::update_painted_flag(ceq* node) {
  if (node == nullptr) return;
  node->set_flags(flag_drawn_outside_view, false);
  node->set_flags(flag_drawn, !always_painted(node));
}

void ceqn_draw::record_painted_state(ceq* node, painted_as how, const std::vector<ceq*>* read_lines) const {
  if (node == nullptr || editor == nullptr) return;
  ceq_drawn& painted = node->record_drawn();
  // An edit below a node clears its flag_drawn: with the flag it has the children it was recorded
  // with, and a long line is not counted again at every key.
  const bool children_recorded = how != painted_as::drawn && (node->flags & flag_drawn) != 0;
  painted.box = node->box;
  painted.nudge = node->nudge();
  painted.ruled = node->kind == kind_multibox && celem_multibox::has_ruled_lines(node);
  // A node kept or copied whole inks as it did when it was recorded.
  if (how == painted_as::drawn) {
    painted.ink = read_lines != nullptr ? node_ink_from_read_lines(*node, editor->view_rate, *read_lines)
                                        : node_ink_from_drawn_children(*node, editor->view_rate);
  }
  if (how == painted_as::outside_view) {
    painted.ink = node_ink(*node, editor->view_rate);
    // The ink stays known until an edit clears flag_drawn: later paints need not walk the subtree.
    if ((node->flags & flag_drawn) == 0 && !always_painted(node)) {
      node->flags |= flag_drawn | flag_drawn_outside_view;
    }
  }
  if (!children_recorded) {
    // The layout's record of a long box holds a place for each line.
    const cinfo_multibox* const lines = node->kind == kind_multibox ? celem_multibox::current_record(node) : nullptr;
    if (lines != nullptr) {
      painted.children = static_cast<std::uint32_t>(lines->stacked.size());
    } else {
      painted.children = 0;
      for (const ceq* c = node->child; c != nullptr; c = c->next) ++painted.children;
    }
  }
  if (node->kind != kind_char) return;
  const auto* const info = ceq_info_as<cinfo_char>(node);
  if (info == nullptr) return;
  for (ceq* accent = info->first_attached; accent != nullptr; accent = accent->next_accent()) {
    ceq_drawn& accent_painted = accent->record_drawn();
    accent_painted.box = accent->box;
    accent_painted.nudge = accent->nudge();
  }
}

void ceqn_draw::draw_leaf(platform::canvas& dc, ceq* node) {
  if (node == nullptr || editor == nullptr) return;
  switch (node->kind) {
    case kind_multibox:
    case kind_rowbox:
    case kind_template:
    case kind_linespace:
      return;
    default:
      break;
  }
  if (const ceqn_element* const behaviour = behaviour_of(node)) behaviour->draw(dc, *this, *editor, node);
}

ceq* ceqn_draw::draw_tree_node(platform::canvas& dc, ceq* node, const myrect& parent_origin,
                               const myrect& parent_previous_origin, const myrect& clip) {
  if (node == nullptr || editor == nullptr) return nullptr;
  ceq* const next = node->next;
  if (!node->nudge().is_zero()) {
    draw_nudged_node(dc, parent_origin, parent_previous_origin, node);
    return next;
  }
  node->box.offset(parent_origin.left, parent_origin.top);
  node->record_drawn().box.offset(parent_previous_origin.left, parent_previous_origin.top);
  const myrect g = moved_rect(node->box, -clip.left, -clip.top);
  const myrect e = node->extent;
  if (guides.nesting_level) {
    if (node->kind == kind_box || (node->kind == kind_multibox && node->parent == nullptr)) {
      draw_nesting_level(dc, g, e, node);
    }
    node->set_flags(flag_drawn, false);
  }
  const bool visible = touches(node->box, clip);
  const bool unchanged = ready && keeps_pixels(node);
  painted_as how = visible ? painted_as::kept : painted_as::outside_view;
  std::optional<std::vector<ceq*>> read_lines;
  if (visible && unchanged && meets_repainted(node, node->box)) {
    // Its ink in the erased area is drawn again; what it draws outside is put back after the walk.
    if (node->child == nullptr || draws_across_children(node) || node->kind == kind_multibox) {
      redrawn_kept_.push_back(to_device_rect(node_reach(node, node->box, node_ink(*node, editor->view_rate), false)));
    }
    draw_children(dc, node, clip);
  } else if (visible && !unchanged) {
    if (redraws_kept_ || !copy_from_previous_frame(dc, node, clip)) {
      read_lines = draw_children(dc, node, clip);
      update_painted_flag(node);
      how = painted_as::drawn;
      // The walks have read the lines the layout moved.
      if (auto* const lines = node->kind == kind_multibox ? ceq_info_as<cinfo_multibox>(node) : nullptr) {
        lines->take_moved();
      }
    }
    finish_copy();
    draw_node_guides(dc, node, g, e, parent_origin);
  }
  node->box.offset(-parent_origin.left, -parent_origin.top);
  record_painted_state(node, how, read_lines ? &*read_lines : nullptr);
  return next;
}

bool ceqn_draw::stays_kept(const ceq* child, const myrect& box, const ceq* parent) const {
  // A multi-line box records its rules at every paint, kept or not.
  if (!ready || child->kind == kind_multibox || !has_painted_bit(child)) return false;
  const myrect& painted_parent = parent->drawn().box;
  if (parent->box.left != painted_parent.left || parent->box.top != painted_parent.top) return false;
  const myrect& last_view = editor->last_view_rect;
  if (!strictly_inside(box, last_view) && !(last_view == editor->view_rect)) return false;
  return !meets_repainted(child, box);
}

bool ceqn_draw::copy_from_previous_frame(platform::canvas& dc, const ceq* node, const myrect& clip) {
  if (frame_ == nullptr || previous_frame_ == nullptr || &dc != frame_.get()) return false;
  const myrect& box = node->box;
  const myrect& painted = node->drawn().box;
  const myrect& last_view = editor->last_view_rect;
  if (!has_painted_bit(node) || !node->drawn().nudge.is_zero() || editor->view_rate != editor->last_view_rate) {
    return false;
  }
  if (painted.width() != box.width() || painted.height() != box.height()) return false;
  // Unmoved, its pixels are where they belong: the walk goes on to its children at the view's
  // edge instead of copying it onto itself, unless it draws across them.
  if (painted == box && !draws_across_children(node)) return false;
  // What is copied is the node's extent; nudged nodes below it may lie outside.
  if (has_nudged_below(node)) return false;
  if (!strictly_overlaps(painted, last_view)) return false;
  if (crosses(last_view.left, painted.left, painted.right) && painted.left < box.left) return false;
  if (crosses(last_view.right, painted.left, painted.right) && painted.left > box.left) return false;
  if (crosses(last_view.top, painted.top, painted.bottom) && painted.top < box.top) return false;
  if (crosses(last_view.bottom, painted.top, painted.bottom) && painted.top > box.top) return false;
  if (last_view.width() < clip.width() || last_view.height() < clip.height()) return false;

  myrect destination = copied_area(node, box, editor->view_rate);
  myrect source = copied_area(node, painted, editor->view_rate);
  if (destination.left < clip.left) {
    source.left += clip.left - destination.left;
    destination.left = clip.left;
  }
  if (destination.top < clip.top) {
    source.top += clip.top - destination.top;
    destination.top = clip.top;
  }
  if (destination.right > clip.right) {
    source.right -= destination.right - clip.right;
    destination.right = clip.right;
  }
  if (destination.bottom > clip.bottom) {
    source.bottom -= destination.bottom - clip.bottom;
    destination.bottom = clip.bottom;
  }
  if (source.right > source.left && source.bottom > source.top) {
    copy_later(to_device_rect(source), to_device_rect(destination));
  }
  return true;
}

void ceqn_draw::copy_later(const platform::rect& source, const platform::rect& destination) {
  const platform::point shift{destination.left - source.left, destination.top - source.top};
  const platform::rect& p = pending_copy_;
  // The two areas make one rectangle exactly: the copy of either part is the copy of the whole.
  const bool one_band = !p.is_empty() && shift == pending_shift_ && destination.top == p.top &&
                        destination.bottom == p.bottom && destination.left <= p.right && p.left <= destination.right;
  if (one_band) {
    pending_copy_ = platform::bounds_of(p, destination);
    return;
  }
  finish_copy();
  pending_copy_ = destination;
  pending_shift_ = shift;
}

void ceqn_draw::finish_copy() {
  if (pending_copy_.is_empty()) return;
  const platform::rect& d = pending_copy_;
  const platform::rect source{d.left - pending_shift_.x, d.top - pending_shift_.y, d.right - pending_shift_.x,
                              d.bottom - pending_shift_.y};
  frame_->copy_from(*previous_frame_, source, {d.left, d.top});
  pending_copy_ = {};
}

std::optional<std::vector<ceq*>> ceqn_draw::draw_children(platform::canvas& dc, ceq* node, const myrect& clip) {
  finish_copy();
  if (node->child == nullptr) {
    draw_leaf(dc, node);
    return std::nullopt;
  }
  if (node->kind == kind_box && node->back_color() > 1) celem_box::draw_background(dc, *editor, node);
  if (is_matrix(node)) {
    const auto draw_line = [&](ceq* line) { draw_tree_node(dc, line, node->box, node->drawn().box, clip); };
    for_each_matrix_line(node, true, draw_line);
    for_each_matrix_line(node, false, draw_line);
  }
  const std::optional<std::vector<ceq*>> lines = lines_to_read(node);
  const std::vector<ceq*>* const read = lines ? &*lines : nullptr;
  std::size_t at = 0;
  for (ceq* child = first_read(node, read); child != nullptr;) {
    // Out of the view where it was recorded, or kept in it, it draws nothing and its record stays
    // as it is.
    const myrect box = moved_rect(child->box, node->box.left, node->box.top);
    if (!guides.nesting_level && stands_as_painted(child) && (!touches(box, clip) || stays_kept(child, box, node))) {
      child = next_read(child, read, at);
      continue;
    }
    // The next child is read before the child is drawn.
    ceq* const next = next_read(child, read, at);
    draw_tree_node(dc, child, node->box, node->drawn().box, clip);
    child = next;
  }
  finish_copy();
  if (node->kind == kind_multibox) celem_multibox_behaviour.draw(dc, *this, *editor, node);
  return lines;
}

void ceqn_draw::draw_nudged_node(platform::canvas& dc, const myrect& parent_origin,
                                 const myrect& parent_previous_origin, ceq* node) {
  if (node == nullptr || node->nudge().is_zero() || editor == nullptr) return;
  const myrect view = editor->view_rect;
  const mypoint saved = node->nudge();
  node->set_nudge(mypoint());
  const myrect unnudged = moved_rect(node->box, parent_origin.left - view.left, parent_origin.top - view.top);
  finish_copy();
  if (guides.nudged_parts) draw_nudge_outline(dc, unnudged, node->extent, false);
  const int dx = scale_nudge(saved.x, editor->view_rate);
  const int dy = scale_nudge(saved.y, editor->view_rate);
  node->box.offset(dx, dy);
  draw_tree_node(dc, node, parent_origin, parent_previous_origin, view);
  finish_copy();
  if (guides.nudged_parts) draw_nudge_outline(dc, moved_rect(unnudged, dx, dy), node->extent, true);
  node->box.offset(-dx, -dy);
  node->set_nudge(saved);
}

void ceqn_draw::draw_subtree(platform::canvas& dc, ceq* node, const myrect& parent_origin, const myrect& clip) {
  if (node == nullptr || editor == nullptr) return;
  const int dx = parent_origin.left + scale_nudge(node->nudge().x, editor->view_rate);
  const int dy = parent_origin.top + scale_nudge(node->nudge().y, editor->view_rate);
  node->box.offset(dx, dy);
  if (!touches(node->box, clip)) {
    node->box.offset(-dx, -dy);
    return;
  }
  if (node->kind == kind_box && node->child != nullptr && node->back_color() > 1) {
    celem_box::draw_background(dc, *editor, node);
  }
  for (ceq* child = node->child; child != nullptr; child = child->next) draw_subtree(dc, child, node->box, clip);
  if (is_matrix(node)) {
    const auto draw_line = [&](ceq* line) { draw_subtree(dc, line, node->box, clip); };
    for_each_matrix_line(node, false, draw_line);
    for_each_matrix_line(node, true, draw_line);
  } else if (node->child == nullptr) {
    draw_leaf(dc, node);
  } else if (node->kind == kind_multibox) {
    celem_multibox_behaviour.draw(dc, *this, *editor, node);
  }
  node->box.offset(-dx, -dy);
}
