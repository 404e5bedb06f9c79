/*
 * Fits a radical sign and its radicand to each other, with one routine for both sides. A narrow
 * radicand is adjusted first, because its box goes into the sign's size. The node's box, baseline
 * and bar thickness come next, as the extent is calculated from them. At the end the radicand is
 * moved sideways to its place, and whichever of the two has the higher baseline is lowered.
 */
#include <algorithm>
#include <cstdint>

#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/size_levels.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "stretchy/cvariable_radical.h"

namespace {

// Which side of the radicand the sign stands on.
enum class radical_side { left, right };

void fit_radical(const ceqn& eqn, ceq* node, ceq* radicand, radical_side side) {
  if (node == nullptr || node->parent == nullptr || radicand == nullptr) return;
  const std::uint32_t v = eqn.view_rate;
  const float base = to_points(eqn.size(node->parent->size_index()), static_cast<float>(eqn.full_size_points()));
  const float vb = scale_to_view(base, v);
  const auto view = [&](std::int32_t setting) { return round_to_int(cunit_to_view(eqn.spacing(setting), base, v)); };
  const auto ratio = [&](std::int32_t setting) { return eqn.spacing(setting).value() / 100.0f; };

  const int overhang = view(spacing_radical_overhang);
  const int gap = view(spacing_radical_gap);
  const int least_height = view(spacing_radical_height);
  const int least_depth = view(spacing_radical_depth);
  const int least_gap = std::max(1, view(spacing_radical_min_gap));
  int thickness = std::max(1, view(spacing_radical_line_thickness));
  const int least_field = view(spacing_radical_min_field_width);

  const std::uint32_t size_index = node->size_index();
  // The bar thins by the same two steps as the other strokes, but is truncated after each and kept
  // at 1 or more: 4 becomes 3 in the smallest size.
  if (is_script_size_index(size_index) && ratio(spacing_radical_sub_box_thickness) > 0.0f) {
    thickness = trunc_to_int(std::max(static_cast<float>(thickness) * ratio(spacing_radical_sub_box_thickness), 1.0f));
  }
  if (size_index == level_subsub_subscript) {
    thickness = trunc_to_int(std::max(static_cast<float>(thickness) * 0.75f, 1.0f));
  }

  const float shares = ratio(spacing_radical_tail_end_width) + ratio(spacing_radical_tail_width) +
                       ratio(spacing_radical_slope_width);
  const float factor = ratio(spacing_radical_width_ratio);
  // The cap is never below the width at one base size, so a small maximum setting cannot narrow a
  // sign of ordinary height.
  const float cap = static_cast<float>(
      trunc_to_int(std::max(vb * shares, static_cast<float>(view(spacing_radical_max_tall_width)))));

  const int narrow_by = least_field - radicand->box.width();
  if (narrow_by > 0) {
    // A radicand with a child keeps its width and moves by half the shortfall; one without is
    // widened. For width 6 and a least field of 10, the first moves 2 to the right and the second
    // becomes 10 wide.
    if (radicand->child != nullptr) {
      radicand->box.offset(narrow_by / 2, 0);
    } else {
      radicand->box.right = clamp_to_int(std::int64_t{radicand->box.left} + least_field);
      radicand->extent.right = clamp_to_int(std::int64_t{radicand->extent.left} + least_field);
    }
  }

  // With baseline 20, extent top 2, least gap 3 and least height 15, the space above is 21. A bar
  // 2 thick then puts the sign's baseline at 23.
  const int above = std::max(
      clamp_to_int(std::int64_t{radicand->baseline} - radicand->extent.top + least_gap), least_height);
  const int baseline = clamp_to_int(std::int64_t{above} + thickness);
  const int depth = std::max(clamp_to_int(std::int64_t{radicand->extent.bottom} - radicand->baseline), least_depth);

  const float height = static_cast<float>(radicand->box.height());
  const float slope = std::min(vb * shares + (height - vb) * factor * shares, cap);
  // A radicand that was centred is still narrower than the least field, so the minimum is applied
  // again here.
  const int field = std::max(least_field, radicand->box.width());

  node->box = myrect(0, 0, trunc_to_int(static_cast<float>(gap) + slope + static_cast<float>(field) +
                                        static_cast<float>(overhang)),
                     clamp_to_int(std::int64_t{baseline} + depth));
  node->baseline = baseline;
  // The code carries the bar thickness to shape_of, so it must be set before radical_extent is
  // called.
  node->code = static_cast<std::uint32_t>(thickness);
  node->extent = radical_extent(eqn, *node);

  // A sign on the left pushes the radicand past the slope and gap; with the sign on the right just
  // the overhang lies before it. Slope 12, gap 4 and overhang 2 give 16 or 2.
  radicand->box.offset(side == radical_side::left ? trunc_to_int(slope + static_cast<float>(gap)) : overhang, 0);

  // Neither box is ever moved up. With the sign's baseline at 23, a radicand baseline of 20 lowers
  // the radicand by 3, and one of 30 lowers the sign by 7.
  const std::int64_t lower_by = std::int64_t{baseline} - radicand->baseline;
  if (lower_by > 0) {
    radicand->box.offset(0, clamp_to_int(lower_by));
  } else {
    node->box.offset(0, clamp_to_int(-lower_by));
  }
}

}  // namespace

void cvariable_sqrt::fit_size(ceqn& eqn, ceq* node, ceq* radicand) const {
  fit_radical(eqn, node, radicand, radical_side::left);
}

void cvariable_rsqrt::fit_size(ceqn& eqn, ceq* node, ceq* radicand) const {
  fit_radical(eqn, node, radicand, radical_side::right);
}
