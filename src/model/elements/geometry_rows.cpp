/*
 * Reads alignment values off nodes whose boxes, extents and baselines are already laid out. The
 * two row functions make one pass over the children and mirror each other: y grows downwards, so
 * the upper one looks for minima and the lower one for maxima. The other two functions give a
 * node's vertical centre and the height of a fence's content relative to the view rate.
 */
#include "model/elements/geometry_rows.h"

#include <algorithm>

#include "model/tree/ceq.h"
#include "model/tree/template_ids.h"

namespace {

// Starting value of the searches, negated for maxima; a bar at or beyond it is not picked up.
constexpr std::int32_t far_away = 99999;

bool is_template(const ceq* node, std::uint32_t id_a, std::uint32_t id_b) {
  return node->kind == kind_template && (node->subtype == id_a || node->subtype == id_b);
}

// The bar of an over- or under-bar template: its box top plus its second child's top and
// baseline; false when the second child is missing.
bool bar_position(const ceq* templ, std::int32_t& position) {
  const ceq* const second = templ->child == nullptr ? nullptr : templ->child->next;
  if (second == nullptr) return false;
  position = templ->box.top + second->box.top + second->baseline;
  return true;
}

}  // namespace

bool row_over_template_top(const ceq* row, std::int32_t& value) {
  if (row == nullptr || row->kind != kind_box || row->child == nullptr) return false;
  std::int32_t bar = far_away;
  std::int32_t template_top = far_away;
  std::int32_t other_top = far_away;
  bool found = false;
  for (const ceq* c = row->child; c != nullptr; c = c->next) {
    const std::int32_t top = c->box.top + c->extent.top;
    std::int32_t p = 0;
    if (is_template(c, 44, 46) && bar_position(c, p)) {
      found = true;
      // The template's top counts only when its bar is higher than those before it: bars 40 then
      // 30 with tops 35 and 25 leave 30 and 25.
      if (p < bar) {
        bar = p;
        template_top = std::min(template_top, top);
      }
      continue;
    }
    other_top = std::min(other_top, top);
  }
  // A tie passes, and a row of such templates alone passes because other_top is still 99999. On
  // false the caller's value stays untouched.
  if (!found || other_top < template_top) return false;
  value = bar;
  return true;
}

bool row_under_template_bottom(const ceq* row, std::int32_t& value) {
  if (row == nullptr || row->kind != kind_box || row->child == nullptr) return false;
  std::int32_t bar = -far_away;
  std::int32_t template_bottom = -far_away;
  std::int32_t other_bottom = -far_away;
  bool found = false;
  for (const ceq* c = row->child; c != nullptr; c = c->next) {
    const std::int32_t bottom = c->box.top + c->extent.bottom;
    std::int32_t p = 0;
    if (is_template(c, 43, 45) && bar_position(c, p)) {
      found = true;
      if (p > bar) {
        bar = p;
        template_bottom = std::max(template_bottom, bottom);
      }
      continue;
    }
    other_bottom = std::max(other_bottom, bottom);
  }
  // Anything reaching lower than the template wins: bottoms of 90 for the template and 95 for a
  // char give false, 90 and 90 give true.
  if (!found || other_bottom > template_bottom) return false;
  value = bar;
  return true;
}

std::int32_t node_vertical_center(const ceq* node) {
  if (node == nullptr) return 0;
  if (node->kind == kind_char) {
    // Baseline minus ascent is the font's top. Baseline 80, ascent 60 and descent 20 give 20 + 40
    // = 60.
    return node->baseline - node->text().ascent + (node->text().ascent + node->text().descent) / 2;
  }
  return node->box.top + node->extent.height() / 2;
}

float fence_height_percent(const ceq* node, std::uint32_t view_rate) {
  if (node == nullptr || node->kind != kind_template || view_rate == 0) return 0.0f;
  const ceq* delimiter = nullptr;
  // The content is the child after the delimiter, which comes first in templates 0 to 2 but second
  // in template_mid.
  if (node->subtype <= template_right) {
    delimiter = node->child;
  } else if (node->subtype == template_mid && node->child != nullptr) {
    delimiter = node->child->next;
  }
  const ceq* const content = delimiter == nullptr ? nullptr : delimiter->next;
  if (content == nullptr) return 0.0f;
  // A height of 300 at view rate 200 gives 150.
  return static_cast<float>(content->extent.height()) * 100.0f / static_cast<float>(view_rate);
}
