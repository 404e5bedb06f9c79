#include <optional>

#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"
#include "model/elements/geometry_rects.h"

namespace {

// An edge with no limit for a hit test.
constexpr std::int32_t unlimited = 2147480000;

bool contains(const myrect& r, mypoint p) {
  return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

myrect placed(const myrect& r, std::int32_t x, std::int32_t y) {
  myrect out = r;
  out.offset(x, y);
  return out;
}

bool is_box_kind(const ceq* node) {
  return node->kind == kind_box || node->kind == kind_multibox || node->kind == kind_rowbox;
}

// The lines of a multibox or row box, each widened for a hit test: a line reaches down to the
// next line's top; in the root the lines have no right edge and the last one no bottom.
template <class Try>
std::optional<caret_position> try_lines(const ceq* holder, const myrect& holder_rect, bool is_root, Try try_line) {
  for (ceq* line = holder->child; line != nullptr; line = line->next) {
    myrect r = placed(line->box, holder_rect.left, holder_rect.top);
    if (is_root) r.right = unlimited;
    if (line->next != nullptr) {
      r.bottom = holder_rect.top + line->next->box.top;
    } else if (is_root) {
      r.bottom = unlimited;
    }
    if (const std::optional<caret_position> hit = try_line(line, r)) return hit;
  }
  return std::nullopt;
}

// The part of a child under the point in template-part mode: a matrix rule line, a template's
// symbol or a character's accent; null when there is none.
ceq* part_at(const ceq* c, const myrect& c_rect, mypoint p) {
  if (c->kind == kind_template && c->subtype == template_matrix) {
    const auto* const info = ceq_info_as<cinfo_matrix>(c);
    if (info == nullptr) return nullptr;
    ceq* hit = nullptr;
    info->for_each_run([&](bool, int, std::int32_t, std::int32_t, ceq* line) {
      if (hit == nullptr && contains(placed(line->box, c_rect.left, c_rect.top), p)) hit = line;
    });
    return hit;
  }
  if (c->kind == kind_template) {
    for (ceq* s = c->child; s != nullptr; s = s->next) {
      if (s->child == nullptr && !is_box_kind(s) && contains(placed(s->box, c_rect.left, c_rect.top), p)) return s;
    }
    return nullptr;
  }
  if (c->kind == kind_char) {
    const auto* const info = ceq_info_as<cinfo_char>(c);
    for (ceq* a = info != nullptr ? info->first_attached : nullptr; a != nullptr; a = a->next_accent()) {
      if (a->child == nullptr && !is_box_kind(a) && contains(placed(a->box, c_rect.left, c_rect.top), p)) return a;
    }
  }
  return nullptr;
}

// The position inside a box whose absolute layout rectangle (widened where the caller widens it)
// is given.
std::optional<caret_position> position_in(ceq* b, const myrect& b_rect, mypoint p, bool part_mode) {
  if (b == nullptr || b->kind != kind_box) return std::nullopt;
  const bool is_root = b->parent == nullptr;
  const bool root_line = b->parent != nullptr && b->parent->kind == kind_multibox && b->parent->parent == nullptr;
  myrect area = is_root || root_line ? b_rect : placed(b->extent, b_rect.left, b_rect.top);
  if (is_root) area.right = unlimited;
  if (!contains(area, p)) return std::nullopt;
  if (part_mode) {
    for (ceq* c = b->child; c != nullptr; c = c->next) {
      if (ceq* const part = part_at(c, placed(c->box, b_rect.left, b_rect.top), p)) return caret_position{b, part};
    }
    return caret_position{b, nullptr};
  }
  // Each child owns the zone from a third into it to a third into the next one.
  ceq* at = nullptr;
  for (ceq* c = b->child; c != nullptr; c = c->next) {
    if (p.x < b_rect.left + c->box.left + c->box.width() / 3) break;
    at = c;
  }
  return caret_position{b, at};
}

std::optional<caret_position> hit_node(ceq* n, const myrect& n_rect, mypoint p, bool part_mode) {
  if (n == nullptr || (n->kind != kind_box && n->child == nullptr)) return std::nullopt;
  const bool is_root = n->parent == nullptr;
  if (!is_root && !contains(n_rect, p)) return std::nullopt;
  if (n->kind == kind_multibox || n->kind == kind_rowbox) {
    return try_lines(n, n_rect, is_root, [&](ceq* line, const myrect& r) { return hit_node(line, r, p, part_mode); });
  }
  for (ceq* c = n->child; c != nullptr; c = c->next) {
    if (const std::optional<caret_position> hit = hit_node(c, placed(c->box, n_rect.left, n_rect.top), p, part_mode)) {
      return hit;
    }
  }
  if (n->kind != kind_box) return std::nullopt;
  myrect area = n_rect;
  if (is_root) {
    area.right = unlimited;
    area.bottom = unlimited;
  }
  return position_in(n, area, p, part_mode);
}

}  // namespace

std::optional<caret_position> ceqn_editor::hit_test(ceq* node, const myrect& parent_rect, mypoint point,
                                                    bool part_mode) {
  if (node == nullptr) return std::nullopt;
  return hit_node(node, placed(node->box, parent_rect.left, parent_rect.top), point, part_mode);
}

std::optional<caret_position> ceqn_editor::hit_position(ceq* box, mypoint point, bool part_mode) const {
  if (box == nullptr) return std::nullopt;
  myrect absolute;
  myrect extent;
  absolute_rects(box, absolute, extent);
  return position_in(box, absolute, point, part_mode);
}

std::optional<caret_position> ceqn_editor::hit_test_upward(ceq* start_box, mypoint point) {
  for (ceq* x = start_box; x != nullptr; x = x->parent) {
    if (x->kind != kind_box) continue;
    myrect absolute;
    myrect extent;
    ceq* const m = x->parent;
    if (m != nullptr && m->kind == kind_multibox) {
      absolute_rects_nudged(m, view_rate, absolute, extent);
      const std::optional<caret_position> hit = try_lines(
          m, absolute, m->parent == nullptr, [&](ceq* line, const myrect& r) { return position_in(line, r, point, false); });
      if (hit) return hit;
      continue;
    }
    absolute_rects_nudged(x, view_rate, absolute, extent);
    if (m == nullptr) absolute.bottom = unlimited;
    if (const std::optional<caret_position> hit = position_in(x, absolute, point, false)) return hit;
  }
  return std::nullopt;
}
