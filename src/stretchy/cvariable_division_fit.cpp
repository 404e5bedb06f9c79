/*
 * Sizes long-division signs around a dividend. Both fits derive stroke thickness, overhang and one
 * point in view units from the size of the node's parent, then share the horizontal placement.
 * They differ in how they round and in the height they enclose. The closing step stores the
 * thickness in the node's code and computes the extent from the node, so the box has to be
 * complete by then.
 */
#include <algorithm>
#include <cstdint>

#include "core/myfont.h"
#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "stretchy/cvariable_division.h"

namespace {

// The owning template's size in points.
float template_points(const ceqn& eqn, const ceq& node) {
  return to_points(eqn.size(node.parent->size_index()), static_cast<float>(eqn.full_size_points()));
}

// The stroke thickness: the bar setting, thicker for a bold sign, at least one view unit.
int division_thickness(const ceqn& eqn, const ceq& node, float base) {
  float th =
      static_cast<float>(trunc_to_int(cunit_to_view(eqn.spacing(spacing_fraction_bar_thickness), base, eqn.view_rate)));
  // The setting is cut to whole units before the bold percentage applies: 2.8 becomes 2, and with
  // 50 percent added gives 3, not 4.
  if ((node.text().style & myfont::style_bold) != 0) {
    th *= 1.0f + eqn.spacing(spacing_bold_line_adjustment).value() / 100.0f;
  }
  return std::max(1, round_to_int(th));
}

// Left, top and right of a long-division sign: the bar reaches the overhang beyond the dividend
// on the right, and the overhang, the hook and one point beyond it on the left.
void place_across(ceq& node, const ceq& dividend, int top, int overhang, int point, int hook_width) {
  // With a dividend from 100 to 150, overhang 3, hook 8 and point 1, left is 88 and right is 88 +
  // 1 + 50 + 6 + 8 = 153. The sums run in 64 bits, so extreme boxes clamp instead of overflowing.
  node.box.left = clamp_to_int(std::int64_t{dividend.box.left} - overhang - hook_width - point);
  node.box.top = top;
  node.box.right = clamp_to_int(std::int64_t{node.box.left} + point + dividend.box.width() + 2 * std::int64_t{overhang} +
                                hook_width);
}

void finish(const ceqn& eqn, ceq& node, int thickness) {
  node.code = static_cast<std::uint32_t>(thickness);
  node.extent = division_extent(eqn, node);
}

}  // namespace

void cvariable_division::fit_size(ceqn& eqn, ceq* node, ceq* dividend, int top, int hook_width) const {
  if (node == nullptr || node->parent == nullptr || dividend == nullptr) return;
  const float base = template_points(eqn, *node);
  const int th = division_thickness(eqn, *node, base);
  const int overhang = trunc_to_int(cunit_to_view(eqn.spacing(spacing_fraction_bar_overhang), base, eqn.view_rate));
  const int point = trunc_to_int(scale_to_view(1.0f, eqn.view_rate));
  place_across(*node, *dividend, top, overhang, point, hook_width);
  // A multibox dividend counts with its first child's height alone; an empty one falls back to its
  // whole box.
  const ceq* const first_line = dividend->kind == kind_multibox ? dividend->child : nullptr;
  const int height = first_line != nullptr ? first_line->box.height() : dividend->box.height();
  node->box.bottom = clamp_to_int(std::int64_t{top} + th + point + height + point);
  finish(eqn, *node, th);
}

void cvariable_rdivision::fit_size(ceqn& eqn, ceq* node, ceq* dividend, int top, std::uint32_t line_height,
                                   int hook_width) const {
  if (node == nullptr || node->parent == nullptr || dividend == nullptr) return;
  const float base = template_points(eqn, *node);
  const int th = division_thickness(eqn, *node, base);
  // The overhang is rounded here but truncated in the other fit, so 2.7 gives 3 instead of 2.
  const int overhang = round_to_int(cunit_to_view(eqn.spacing(spacing_fraction_bar_overhang), base, eqn.view_rate));
  // The point keeps its fraction for the height sum and is truncated just for the horizontal
  // placement.
  const float point = scale_to_view(1.0f, eqn.view_rate);
  place_across(*node, *dividend, top, overhang, trunc_to_int(point), hook_width);
  const double height = dividend->kind == kind_multibox ? static_cast<double>(line_height)
                                                        : static_cast<double>(dividend->box.height());
  node->box.bottom = trunc_to_int(static_cast<double>(point) + height + th);
  finish(eqn, *node, th);
}
