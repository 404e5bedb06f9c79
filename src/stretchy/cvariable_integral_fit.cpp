/*
 * Fits an integral sign to its integrand. The integrand gives a height, the height decides between
 * a whole glyph and three pieces, and the measured text then gives the width, box and baseline.
 * The order matters: the fitting helpers are handed the node and no height, so its box is set
 * before they run, and the text record is filled before its advance is used to make room for
 * further signs. The choice is left in cinfo_stretch for the painter.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>

#include "core/mychar.h"
#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "model/elements/geometry_rows.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "model/settings/symbol_ids.h"
#include "stretchy/cvariable_integral.h"
#include "stretchy/glyph_fit.h"

namespace {

constexpr std::int32_t highest_variant = 4;

// Fills a text record with a symbol record's glyph `offset` places on, measured at the view
// rate; a size not above 0 keeps the record's size.
void fill_text(mychar& text, const ceqn& eqn, const symbol_record& record, std::int32_t offset, std::int32_t style,
               double point_size) {
  text.face = eqn.font_name(record.font);
  text.style = style;
  text.set_size(static_cast<float>(point_size));
  text.code = static_cast<std::uint8_t>(record.glyph + offset);
  text.measure(static_cast<std::int32_t>(eqn.view_rate));
}

// The sign's height for the integrand: twice the larger half about the integrand's centre,
// never below the base size.
int sign_height(const ceq& integrand, float vb) {
  const int c = node_vertical_center(&integrand);
  const float a = std::max(static_cast<float>(c), vb);
  const float b = static_cast<float>(std::int64_t{integrand.extent.bottom} - c);
  const float r = std::max(a, b);
  const int half = integrand.extent.height() / 2;
  const float dev = static_cast<float>(std::llabs(std::int64_t{c} - half));
  // Subtracting dev evens out a centre that lies off the middle. For an extent from 0 to 40 and vb
  // 12, a centre at 20 gives 2 * (20 - 0) - 1 = 39, and one at 25 gives 2 * (25 - 5) - 1 = 39 too.
  return trunc_to_int(2.0 * (static_cast<double>(r) - dev) - 1.0);
}

}  // namespace

void cvariable_integral::fit_size(ceqn& eqn, ceq* node, ceq* integrand) const {
  if (node == nullptr || integrand == nullptr || node->parent == nullptr) return;
  const float base = to_points(eqn.size(node->parent->size_index()), static_cast<float>(eqn.full_size_points()));
  const float vb = scale_to_view(base, eqn.view_rate);
  // The distance from the sign's middle down to its baseline: vb 12 and a displacement of 25 give
  // 3.
  const float s = vb * (0.5f - eqn.spacing(spacing_baseline_displacement).value() / 100.0f);

  const std::int32_t style = eqn.node_font_style(node);
  const double point_size = eqn.node_point_size(node);

  node->box.left = 0;
  node->box.top = 0;
  node->box.bottom = sign_height(*integrand, vb);

  auto* const stretch = ceq_info_as<cinfo_stretch>(node);
  // Pieces are used when the whole glyph fails its height test and the pieces pass theirs. If both
  // fail, the whole glyph is used.
  const bool whole = whole_glyph_height_ok(eqn, node, symbol_xint, highest_variant) ||
                     !pieces_fit_height3(eqn, node, symbol_integraltp, symbol_integralex, symbol_integralbt);
  int width = 0;
  if (whole) {
    const std::int32_t variant = glyph_variant_for_height(eqn, node, symbol_xint, highest_variant);
    if (stretch != nullptr) {
      stretch->flag = 1;
      stretch->value = variant;
    }
    const symbol_record design = ceqn_table::symbol_variant(symbol_xint, eqn.sum_variant, eqn.int_variant);
    width = node->change_text([&](mychar& text) { fill_text(text, eqn, design, variant, style, point_size); })
                .glyph_box()
                .width();
  } else {
    if (stretch != nullptr) {
      stretch->flag = 0;
      stretch->value = 0;
    }
    // The node keeps the top piece's text, so that piece's advance spaces the signs. The bottom
    // piece is measured in a local record and serves the width alone.
    const mychar top = node->change_text(
        [&](mychar& text) { fill_text(text, eqn, ceqn_table::symbol(symbol_integraltp), 0, style, point_size); });
    mychar bottom;
    fill_text(bottom, eqn, ceqn_table::symbol(symbol_integralbt), 0, style, point_size);
    // Bearings of 5 and 1 with a top piece 6 wide give a width of 10.
    width = top.bearing - bottom.bearing + top.glyph_box().width();
  }
  const std::int64_t further = integral_sign_count(node) - 1;
  // The first sign takes its ink width and each further one an advance: width 10, advance 8 and
  // three signs give 26.
  node->box.right = clamp_to_int(std::int64_t{width} + further * node->text().advance);
  node->extent = node->box;
  node->baseline = trunc_to_int(static_cast<float>((node->box.top + node->box.bottom) / 2) + s);

  // The same offset s is applied to the middle of the integrand's own box, so both baselines lie
  // equally far below their middles.
  if (integrand->kind == kind_multibox) {
    integrand->baseline =
        trunc_to_int(static_cast<float>(std::int64_t{integrand->box.top} + integrand->box.bottom) * 0.5f + s);
  }
}
