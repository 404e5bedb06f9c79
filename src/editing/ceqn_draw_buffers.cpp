#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "editing/ceqn_draw.h"
#include "editing/ceqn_draw_geometry.h"
#include "editing/ceqn_draw_lines.h"
#include "editing/ceqn_editor.h"
#include "model/elements/celem_drawing.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/elements/geometry_rects.h"
#include "model/settings/view_scale.h"
#include "platform/font_engine.h"
#include "platform/image_canvas.h"

namespace {

constexpr platform::color white{255, 255, 255};

// A new image of the size holding the top-left part of the old one; null when it cannot be made.
std::unique_ptr<platform::image_canvas> resized_image(const platform::image_canvas* old, int width, int height,
                                                      platform::font_engine& fonts) {
  std::unique_ptr<platform::image_canvas> image = fonts.make_image(width, height);
  if (image == nullptr) return nullptr;
  if (width > 0 && height > 0 && (image->width() != width || image->height() != height)) return nullptr;
  if (old != nullptr) {
    const platform::rect kept{0, 0, std::min(width, old->width()), std::min(height, old->height())};
    image->copy_from(*old, kept, {0, 0});
  }
  return image;
}

// The document's background colour; false when it has none or the table does not hold it.
bool background_color(const ceqn_editor& editor, platform::color& out) {
  if (editor.back_color <= 1) return false;
  color_unit_t unit;
  if (!editor.colors.find(editor.back_color, unit)) return false;
  out = element_color(editor, static_cast<std::uint32_t>(editor.back_color));
  return true;
}

bool overlap(const myrect& a, const myrect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Neighbours' ink may overlap (italic overhangs, nudges). A child drawn again blends its ink
// over whatever a kept neighbour left there, and a child copied from the previous frame
// overwrites a neighbour's ink; so a changed child and every neighbour whose ink meets its old
// or new ink are drawn, and so on along the row. A child that moved with its parent (the view
// scrolled, or the parent moved) stays as one that did not move: its neighbours moved alike, and
// copied from the previous frame they come out as they were. A child painted last time may be
// gone (deleted, or replaced by a new one) and its ink still lie where a sibling's subtree is
// kept: then every child whose ink met a sibling's at the last paint is drawn again, all of it.
// The parent's box and painted box are absolute. Without `pull` nothing is unpainted (the repaint
// draws what meets the changed area again for that area), and only which children share ink is
// recorded, for which the parent's box may be relative. Given `lines`, the lines of a multi-line
// box a walk reads, it reads only them, as neighbours in their order: no line is gone then, and
// the lines passed by have no pixels in the frame.
void unpaint_overlapped_siblings(const ceq* parent, std::uint32_t view_rate, bool pull,
                                 const std::vector<ceq*>* lines) {
  struct sibling {
    ceq* node;
    myrect ink_now;
    myrect ink_before;
    bool stays;
  };
  std::vector<sibling> row;
  std::uint32_t painted_before_count = 0;
  const myrect& parent_before = parent->drawn().box;
  const int shift_x = parent->box.left - parent_before.left;
  const int shift_y = parent->box.top - parent_before.top;
  std::size_t at = 0;
  for (ceq* c = first_read(parent, lines); c != nullptr; c = next_read(c, lines, at)) {
    const myrect now = moved_rect(c->box, parent->box.left + scale_nudge(c->nudge().x, view_rate),
                                  parent->box.top + scale_nudge(c->nudge().y, view_rate));
    const myrect ink_now = placed_extent(now, node_ink(*c, view_rate));
    // Only the pull reads the old ink: the record takes the ink about to be painted.
    if (!pull) {
      row.push_back({c, ink_now, ink_now, false});
      continue;
    }
    const ceq_drawn& drawn = c->drawn();
    const myrect before = moved_rect(drawn.box, parent_before.left, parent_before.top);
    // A node never painted has no old ink.
    const bool painted_before = drawn.box.width() != 0 || drawn.box.height() != 0;
    if (painted_before) ++painted_before_count;
    const myrect ink_before = painted_before ? placed_extent(before, drawn.ink) : ink_now;
    const bool stays = ceqn_draw::has_painted_bit(c) && now == moved_rect(before, shift_x, shift_y);
    row.push_back({c, ink_now, ink_before, stays});
  }
  const bool child_gone = pull && lines == nullptr && painted_before_count < parent->drawn().children;
  std::vector<std::size_t> redrawn;
  for (std::size_t i = 0; i < row.size() && pull; ++i) {
    if (child_gone && row[i].node->drawn().ink_shared) {
      ceq_set_subtree_flags(row[i].node, flag_drawn, false);
      row[i].stays = false;
    }
    if (!row[i].stays) redrawn.push_back(i);
  }
  while (!redrawn.empty()) {
    const sibling& changed = row[redrawn.back()];
    const std::size_t at = redrawn.back();
    redrawn.pop_back();
    const auto meets = [&](std::size_t j) {
      return overlap(row[j].ink_now, changed.ink_now) || overlap(row[j].ink_now, changed.ink_before);
    };
    // Both are drawn, neither copied: a copy would overwrite the other's ink.
    const auto unpaint = [&](std::size_t j) {
      ceq_set_subtree_flags(row[at].node, flag_drawn, false);
      ceq_set_subtree_flags(row[j].node, flag_drawn, false);
      if (!row[j].stays) return;
      row[j].stays = false;
      redrawn.push_back(j);
    };
    if (parent->kind != kind_template) {
      // Rows and lines set their children one after another: only a run of neighbours meets.
      for (std::size_t j = at; j-- > 0 && meets(j);) unpaint(j);
      for (std::size_t j = at + 1; j < row.size() && meets(j); ++j) unpaint(j);
      continue;
    }
    // A template places its few children anywhere: an operator's ink can meet a slot that is
    // not next to it in the list.
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (j != at && meets(j)) unpaint(j);
    }
  }
  // Which children's ink meets a sibling's in the frame about to be painted: in a row a run of
  // neighbours, and a nudged child anywhere.
  for (sibling& s : row) s.node->record_drawn().ink_shared = false;
  const auto mark_if_met = [&](std::size_t i, std::size_t j) {
    if (!overlap(row[i].ink_now, row[j].ink_now)) return false;
    row[i].node->record_drawn().ink_shared = true;
    row[j].node->record_drawn().ink_shared = true;
    return true;
  };
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (parent->kind == kind_template || !row[i].node->nudge().is_zero()) {
      for (std::size_t j = 0; j < row.size(); ++j) {
        if (j != i) mark_if_met(i, j);
      }
    } else {
      std::size_t j = i + 1;
      while (j < row.size() && mark_if_met(i, j)) ++j;
    }
  }
}

long long area_of(const platform::rect& r) {
  return static_cast<long long>(r.width()) * static_cast<long long>(r.height());
}

// Two rectangles that meet and nearly fill their bounding rectangle.
bool joins(const platform::rect& a, const platform::rect& b) {
  const bool meet = a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  return meet && area_of(platform::bounds_of(a, b)) * 4 <= (area_of(a) + area_of(b)) * 5;
}

// Rectangles that overlap and nearly fill their bounding rectangle become it: the glyphs of a row
// drawn again make one part to erase and copy, not one each. The rest join exactly.
platform::canvas_region joined_area(std::vector<platform::rect> parts) {
  // Each part erased and copied costs about as much as a thousand pixels more. A row's parts come
  // left to right, a glyph's old ink, its new ink, the next glyph's: one sweep joins those that
  // cost less together than apart, so the search for any two that join starts from a few parts,
  // not from two per glyph.
  constexpr long long pixels_a_part = 1024;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool cheaper_joined =
        kept > 0 && area_of(platform::bounds_of(parts[kept - 1], parts[i])) <=
                        area_of(parts[kept - 1]) + area_of(parts[i]) + pixels_a_part;
    if (cheaper_joined) {
      parts[kept - 1] = platform::bounds_of(parts[kept - 1], parts[i]);
    } else {
      parts[kept++] = parts[i];
    }
  }
  parts.resize(kept);
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      for (std::size_t j = i + 1; j < parts.size();) {
        const platform::rect both = platform::bounds_of(parts[i], parts[j]);
        if (!joins(parts[i], parts[j])) {
          ++j;
          continue;
        }
        parts[i] = both;
        parts[j] = parts.back();
        parts.pop_back();
        joined = true;
      }
    }
  }
  platform::canvas_region area;
  for (const platform::rect& part : parts) area.unite(part);
  // A compact area goes as its bounding rectangle.
  if (area.parts().size() < 2) return area;
  const platform::rect bounds = area.bounds();
  if (area_of(bounds) > 2 * area.area() + pixels_a_part * static_cast<long long>(area.parts().size())) return area;
  return platform::canvas_region(bounds);
}

}  // namespace

bool ceqn_draw::resize_buffers(platform::font_engine& fonts) {
  if (editor == nullptr) return false;
  const int width = editor->view_rect.width();
  const int height = editor->view_rect.height();
  auto frame = resized_image(frame_.get(), width, height, fonts);
  auto previous = frame != nullptr ? resized_image(previous_frame_.get(), width, height, fonts) : nullptr;
  if (frame == nullptr || previous == nullptr) {
    release_buffers();
    ready = false;
    return false;
  }
  frame_ = std::move(frame);
  previous_frame_ = std::move(previous);
  ready = true;
  return true;
}

void ceqn_draw::release_buffers() {
  frame_.reset();
  previous_frame_.reset();
  painted_once_ = false;
  unshown_ = {};
}

void ceqn_draw::redraw() {
  if (!ready || editor == nullptr || frame_ == nullptr || previous_frame_ == nullptr) return;
  const myrect& view = editor->view_rect;
  const myrect origin = moved_rect(view, -editor->scroll.x, -editor->scroll.y);
  const myrect previous_origin = moved_rect(view, -editor->painted_scroll.x, -editor->painted_scroll.y);
  guides = current_draw_guides();
  const bool whole_view = repaints_whole_view();
  std::vector<platform::rect> changed_parts;
  repaint_parts parts;
  parts.changed = whole_view ? nullptr : &changed_parts;
  // Kept nodes whose ink meets what changed are drawn again for the changed area only, unless a
  // moved container is copied from the previous frame: then they are drawn again as changed.
  parts.pull_neighbours = whole_view;
  collect(editor->root(), origin, previous_origin, parts, false);
  if (parts.copies) {
    changed_parts.clear();
    parts = repaint_parts{};
    parts.changed = &changed_parts;
    collect(editor->root(), origin, previous_origin, parts, false);
  } else {
    for (const read_row& row : parts.rows) {
      unpaint_overlapped_siblings(row.parent, editor->view_rate, false, row.lines ? &*row.lines : nullptr);
    }
  }
  repainted_ = whole_view ? platform::canvas_region(to_device_rect(view)) : joined_area(std::move(changed_parts));
  if (parts.pull_neighbours) {
    fill_erased(*frame_, repainted_, parts.kept, origin);
    draw_tree(*frame_, origin, previous_origin);
  } else {
    // A clip would do, but the rasteriser draws a clipped stroke's edges a shade apart.
    fill_erased(*frame_, repainted_, {}, origin);
    redraws_kept_ = true;
    redrawn_kept_.clear();
    draw_tree(*frame_, origin, previous_origin);
    redraws_kept_ = false;
    restore_around_repainted();
  }
  for (const platform::rect& part : repainted_.parts()) {
    previous_frame_->copy_from(*frame_, part, {part.left, part.top});
  }
  unshown_.unite(repainted_);
  painted_once_ = true;
  painted_back_color_ = editor->back_color;
  editor->painted_scroll = editor->scroll;
  editor->set_last_view_rect(view);
  editor->last_view_rate = editor->view_rate;
}

bool ceqn_draw::repaints_whole_view() const {
  const draw_guides none;
  return !painted_once_ || editor->back_color != painted_back_color_ || editor->show_width_margin == 1 ||
         !(guides == none);
}

void ceqn_draw::erase_background(platform::canvas& dc, ceq* root, const myrect& origin,
                                 const myrect& previous_origin) {
  if (editor == nullptr) return;
  repaint_parts parts;
  collect(root, origin, previous_origin, parts, false);
  fill_erased(dc, platform::canvas_region(to_device_rect(editor->view_rect)), parts.kept, origin);
}

void ceqn_draw::fill_erased(platform::canvas& dc, platform::canvas_region erased,
                            const std::vector<platform::rect>& kept, const myrect& origin) const {
  if (erased.empty()) return;
  const platform::rect bounds = erased.bounds();
  for (const platform::rect& k : kept) {
    if (k.left < bounds.right && bounds.left < k.right && k.top < bounds.bottom && bounds.top < k.bottom) {
      erased.subtract(k);
    }
  }
  platform::color background;
  if (editor->root() == nullptr || !background_color(*editor, background)) {
    dc.fill_region(erased, white);
    return;
  }
  // Only what is erased takes the background, so kept nodes stay visible over it.
  platform::canvas_region outside = erased;
  outside.subtract(to_device_rect(origin));
  erased.subtract(outside);
  dc.fill_region(outside, white);
  dc.fill_region(erased, background);
}

bool ceqn_draw::has_nudged_below(const ceq* node) const {
  bool found = false;
  editor->nudges.for_each([&](const ceq* nudged) {
    for (const ceq* p = nudged->parent; p != nullptr && !found; p = p->parent) found = p == node;
  });
  return found;
}

void ceqn_draw::keep_nudged_below(const ceq* node, std::vector<platform::rect>& kept) const {
  editor->nudges.for_each([&](const ceq* nudged) {
    int x = 0;
    int y = 0;
    const ceq* p = nudged;
    for (; p != nullptr && p != node; p = p->parent) {
      x += p->box.left + scale_nudge(p->nudge().x, editor->view_rate);
      y += p->box.top + scale_nudge(p->nudge().y, editor->view_rate);
    }
    if (p == nullptr || nudged == node) return;
    const myrect at = moved_rect(nudged->box, node->box.left + x - nudged->box.left, node->box.top + y - nudged->box.top);
    kept.push_back(to_device_rect(placed_extent(at, nudged->extent)));
  });
}

void ceqn_draw::collect_kept_region(ceq* node, const myrect& origin, const myrect& previous_origin,
                                    platform::canvas_region& kept) {
  repaint_parts parts;
  collect(node, origin, previous_origin, parts, false);
  for (const platform::rect& k : parts.kept) kept.unite(k);
}

void ceqn_draw::add_changed(std::vector<platform::rect>& changed, const myrect& area) const {
  const myrect& view = editor->view_rect;
  const platform::rect clipped{std::max(area.left, view.left), std::max(area.top, view.top),
                               std::min(area.right, view.right), std::min(area.bottom, view.bottom)};
  if (!clipped.is_empty()) changed.push_back(clipped);
}

myrect ceqn_draw::node_reach(const ceq* node, const myrect& box, const myrect& ink, bool painted) const {
  myrect reach = united(box, placed_extent(box, ink));
  const auto* const info = node->kind == kind_char ? ceq_info_as<cinfo_char>(node) : nullptr;
  for (const ceq* a = info != nullptr ? info->first_attached : nullptr; a != nullptr; a = a->next_accent()) {
    const myrect& accent = painted ? a->drawn().box : a->box;
    reach = united(reach, moved_rect(accent, box.left, box.top));
  }
  return reach;
}

bool ceqn_draw::adds_nothing(const ceq* child, const myrect& parent_box, const myrect& parent_painted,
                             bool pull) const {
  if (!stands_as_painted(child)) return false;
  const myrect& view = editor->view_rect;
  const myrect now = moved_rect(child->box, parent_box.left, parent_box.top);
  const myrect before = moved_rect(child->box, parent_painted.left, parent_painted.top);
  // Out of the view now and then: neither old nor new pixels of it lie in the view.
  if (!touches(now, view)) return !overlap(united(before, placed_extent(before, child->drawn().ink)), view);
  // Kept where it was: only the pull reads its ink.
  return !pull && now == before && (child->flags & flag_drawn_outside_view) == 0 && view == editor->last_view_rect;
}

bool ceqn_draw::may_be_copied(const ceq* node, const mypoint& parent_shift) const {
  const myrect& box = node->box;
  const myrect& painted = node->drawn().box;
  if (!has_painted_bit(node) || painted.width() != box.width() || painted.height() != box.height()) return false;
  if (node->child != nullptr) return painted != box || draws_across_children(node);
  // A leaf is drawn as cheaply as copied, unless it only moved with its parent: then its row is
  // copied at once, not drawn glyph by glyph.
  return !parent_shift.is_zero() && node->nudge().is_zero() && box == moved_rect(painted, parent_shift.x, parent_shift.y);
}

namespace {

bool meet(const platform::rect& a, const platform::rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool meets_region(const platform::rect& r, const platform::canvas_region& region) {
  return meet(r, region.bounds()) &&
         std::any_of(region.parts().begin(), region.parts().end(), [&r](const platform::rect& p) { return meet(r, p); });
}

}  // namespace

bool ceqn_draw::meets_repainted(const ceq* node, const myrect& box) const {
  if (!redraws_kept_) return false;
  if (meets_region(to_device_rect(placed_extent(box, node_ink(*node, editor->view_rate))), repainted_)) return true;
  const auto* const info = node->kind == kind_char ? ceq_info_as<cinfo_char>(node) : nullptr;
  for (const ceq* a = info != nullptr ? info->first_attached : nullptr; a != nullptr; a = a->next_accent()) {
    if (meets_region(to_device_rect(moved_rect(a->box, box.left, box.top)), repainted_)) return true;
  }
  return false;
}

void ceqn_draw::restore_around_repainted() {
  // Outside the repainted area the frame keeps its pixels, which the previous frame holds too.
  platform::canvas_region around;
  for (const platform::rect& k : redrawn_kept_) around.unite(k);
  around.subtract(repainted_);
  for (const platform::rect& part : around.parts()) frame_->copy_from(*previous_frame_, part, {part.left, part.top});
}

bool ceqn_draw::changes_whole(const ceq* node, bool painted_before,
                              const std::optional<std::vector<ceq*>>& lines) const {
  // A leaf draws its own ink; a new node, or one recorded outside the view, has no old pixels
  // here to keep; an unedited node that moved is copied or drawn whole.
  if (node->child == nullptr || !painted_before) return true;
  if ((node->flags & flag_drawn_outside_view) != 0 || draws_across_children(node)) return true;
  // Unedited where it was, at the last view's edge: its children tell what is drawn again.
  if ((node->flags & flag_drawn) != 0) return node->box != node->drawn().box;
  // Rules under lines span the multibox, those drawn at the last paint as well as those to draw.
  if (node->drawn().ruled || (node->kind == kind_multibox && celem_multibox::has_ruled_lines(node))) return true;
  // The walk reads some lines of a long box only while none has gone since its last paint, which
  // left a record in every line.
  if (lines) return node->drawn().children == 0;
  std::uint32_t painted_children = 0;
  for (const ceq* c = node->child; c != nullptr; c = c->next) {
    if (c->drawn().box.width() != 0 || c->drawn().box.height() != 0) ++painted_children;
  }
  // Childless at the last paint, it drew itself (an empty slot); a child gone (deleted, or
  // replaced by a new one) leaves its old ink without a node.
  return node->drawn().children == 0 || painted_children < node->drawn().children;
}

void ceqn_draw::keep(const ceq* node, std::vector<platform::rect>& kept) const {
  const myrect& box = node->box;
  const myrect& painted = node->drawn().box;
  // Ink lies inside the node's ink rectangle, its right and bottom edges excluded as in every
  // canvas rectangle. Keeping more would keep a neighbour's first column, and an antialiased
  // glyph drawn twice there comes out darker.
  kept.push_back(to_device_rect(placed_extent(box, node_ink(*node, editor->view_rate))));
  keep_nudged_below(node, kept);
  const auto* const info = node->kind == kind_char ? ceq_info_as<cinfo_char>(node) : nullptr;
  for (const ceq* a = info != nullptr ? info->first_attached : nullptr; a != nullptr; a = a->next_accent()) {
    const myrect accent = moved_rect(a->box, box.left, box.top);
    const myrect painted_accent = moved_rect(a->drawn().box, painted.left, painted.top);
    if (accent == painted_accent && touches(accent, editor->view_rect)) kept.push_back(to_device_rect(accent));
  }
}

void ceqn_draw::collect(ceq* node, const myrect& origin, const myrect& previous_origin, repaint_parts& parts,
                        bool whole) {
  if (node == nullptr || editor == nullptr) return;
  const myrect& view = editor->view_rect;
  const bool painted_before = node->drawn().box.width() != 0 || node->drawn().box.height() != 0;
  // A nudged node is drawn, and its painted box kept, at its nudged place.
  const int dx = origin.left + scale_nudge(node->nudge().x, editor->view_rate);
  const int dy = origin.top + scale_nudge(node->nudge().y, editor->view_rate);
  node->box.offset(dx, dy);
  node->record_drawn().box.offset(previous_origin.left, previous_origin.top);
  const myrect& box = node->box;
  const myrect& painted = node->drawn().box;
  const bool tracking = !whole && parts.changed != nullptr;
  if (touches(box, view)) {
    if (keeps_pixels(node)) {
      // Without the pull the repaint erases the changed area whole and puts back only what it
      // draws beyond it: nothing reads the kept ink.
      if (parts.pull_neighbours) keep(node, parts.kept);
    } else {
      std::optional<std::vector<ceq*>> lines = lines_to_read(node);
      if (tracking && changes_whole(node, painted_before, lines)) {
        if (painted_before) add_changed(*parts.changed, node_reach(node, painted, node->drawn().ink, true));
        add_changed(*parts.changed, node_reach(node, box, node_ink(*node, editor->view_rate), false));
        whole = true;
      }
      if (parts.pull_neighbours) {
        unpaint_overlapped_siblings(node, editor->view_rate, true, lines ? &*lines : nullptr);
      } else {
        const mypoint parent_shift{origin.left - previous_origin.left, origin.top - previous_origin.top};
        parts.copies = parts.copies || may_be_copied(node, parent_shift);
        parts.rows.push_back({node, lines});
      }
      // A copy found, the walk without the pull is done: the repaint walks again with it.
      const std::vector<ceq*>* const read = lines ? &*lines : nullptr;
      std::size_t at = 0;
      for (ceq* child = first_read(node, read); child != nullptr && (parts.pull_neighbours || !parts.copies);
           child = next_read(child, read, at)) {
        if (!adds_nothing(child, box, painted, parts.pull_neighbours)) collect(child, box, painted, parts, whole);
      }
    }
  } else if (tracking && painted_before && ((node->flags & flag_drawn) == 0 || box != painted)) {
    // Moved out of the view: its old pixels go. One unchanged since it was recorded has none here.
    add_changed(*parts.changed, node_reach(node, painted, node->drawn().ink, true));
  }
  node->box.offset(-dx, -dy);
  node->record_drawn().box.offset(-previous_origin.left, -previous_origin.top);
}

void ceqn_draw::draw_tree(platform::canvas& dc, const myrect& origin, const myrect& previous_origin) {
  if (editor == nullptr || editor->root() == nullptr) return;
  draw_tree_node(dc, editor->root(), origin, previous_origin, editor->view_rect);
  finish_copy();
}

void ceqn_draw::draw_equation(platform::canvas& dc, const myrect& target) {
  if (editor == nullptr || editor->root() == nullptr) return;
  guides = current_draw_guides();
  platform::color background;
  if (background_color(*editor, background)) dc.fill_rect(to_device_rect(target), background);
  draw_subtree(dc, editor->root(), target, target);
}

void ceqn_draw::draw_node(platform::canvas& dc, ceq* node) {
  if (node == nullptr) return;
  guides = current_draw_guides();
  const myrect box = node->box;
  draw_subtree(dc, node, box, box);
}
