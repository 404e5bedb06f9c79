/*
 * Places the children of stacked templates and derives the template's box, ink extent and baseline
 * from them. Each layout returns early if an expected child is missing, then turns spacing
 * settings into lengths, positions the children on both axes and fits the node around them.
 * Baselines and extents count from a node's own box top, so a place within the template adds
 * box.top. The limit helpers shift boxes by offsets and so rely on children that start at a common
 * origin. The bar layout also sizes its symbol and can take the baseline from an alignment.
 */
#include <algorithm>
#include <cstdint>

#include "core/myfont.h"
#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/elements/geometry_rows.h"
#include "model/settings/spacing_entries.h"
#include "stretchy/cvariable_hbrace.h"
#include "stretchy/cvariable_rule.h"
#include "templates/ctempl_layout.h"
#include "templates/ctempl_under_symbols.h"
#include "templates/ctempl_underover.h"
#include "templates/template_alignment.h"
#include "templates/template_units.h"

namespace {

// Percent lengths of the limit templates are taken of the main slot's size.
float main_point_size(const ceqn& eqn, const ceq* main) { return static_cast<float>(eqn.node_point_size(main)); }

// The baseline of a limit under the main slot: a multi-line box stands on its first line.
std::int32_t limit_baseline(const ceq* limit) {
  if (limit->kind == kind_multibox && limit->child != nullptr) return limit->child->box.top + limit->child->baseline;
  return limit->baseline;
}

// Moves the narrower node right by half of what the wider one has more.
void centre_on(ceq* node, const ceq* wider) { node->box.offset((wider->box.width() - node->box.width()) / 2, 0); }

void centre_pair(ceq* main, ceq* limit) {
  if (limit->box.width() > main->box.width()) {
    centre_on(main, limit);
  } else {
    centre_on(limit, main);
  }
}

// The limit's baseline d below the main slot's, or its box top a gap below the main slot's ink,
// whichever is lower.
void place_under(ceq* main, ceq* under, int d, int gap) {
  // With main top 0, baseline 20, ink bottom 24, limit baseline 10, d 12 and gap 1, the candidates
  // are 22 and 25, so the limit's top goes to 25.
  under->box.offset(0, main->box.top + std::max(main->baseline - limit_baseline(under) + d, main->extent.bottom + gap));
}

// The main slot's baseline h below the limit's, or its box top a gap below the limit's ink,
// whichever is lower.
void place_over(ceq* main, const ceq* over, int h, int gap) {
  // The limit stays where it is and the main slot moves down, so later steps must read
  // main->box.top afresh.
  main->box.offset(0, over->box.top + std::max(over->baseline - main->baseline + h, over->extent.bottom + gap));
}

void finish_on_main(ceq* node, const ceq* main) {
  ceq_size_to_children(node);
  ceq_compute_extent(node);
  node->baseline = main->box.top + main->baseline;
}

}  // namespace

void ctempl_under_script::layout(ceqn& eqn, ceq* node) const {
  ceq* const main = node != nullptr ? node->child : nullptr;
  ceq* const under = main != nullptr ? main->next : nullptr;
  if (under == nullptr) return;
  const float p = main_point_size(eqn, main);
  const int d = truncated_spacing(eqn, spacing_limit_depth, p);
  set_template_font(eqn, node, false);
  place_under(main, under, d, unit_step(eqn));
  centre_pair(main, under);
  finish_on_main(node, main);
}

void ctempl_over_script::layout(ceqn& eqn, ceq* node) const {
  ceq* const main = node != nullptr ? node->child : nullptr;
  ceq* const over = main != nullptr ? main->next : nullptr;
  if (over == nullptr) return;
  const float p = main_point_size(eqn, main);
  const int h = truncated_spacing(eqn, spacing_limit_height, p);
  set_template_font(eqn, node, false);
  place_over(main, over, h, unit_step(eqn));
  centre_pair(main, over);
  finish_on_main(node, main);
}

void ctempl_under_over_script::layout(ceqn& eqn, ceq* node) const {
  ceq* const main = node != nullptr ? node->child : nullptr;
  ceq* const under = main != nullptr ? main->next : nullptr;
  ceq* const over = under != nullptr ? under->next : nullptr;
  if (over == nullptr) return;
  const float p = main_point_size(eqn, main);
  const int h = truncated_spacing(eqn, spacing_limit_height, p);
  const int d = truncated_spacing(eqn, spacing_limit_depth, p);
  const int g = truncated_spacing(eqn, spacing_limit_min_gap, p);
  set_template_font(eqn, node, false);
  // The over limit comes first because it shifts the main slot, and place_under adds the main
  // slot's new top. In the other order the under limit would be left behind.
  place_over(main, over, h, g);
  place_under(main, under, d, g);
  const std::int32_t mw = main->box.width();
  // The widest child stays and the other two are centred on it: widths main 30, under 50, over 40
  // move over by 5 and main by 10.
  if (mw >= under->box.width() && mw >= over->box.width()) {
    centre_on(over, main);
    centre_on(under, main);
  } else if (under->box.width() > over->box.width()) {
    centre_on(over, under);
    centre_on(main, under);
  } else {
    centre_on(main, over);
    centre_on(under, over);
  }
  finish_on_main(node, main);
}

void ctempl_under::layout(ceqn& eqn, ceq* node) const {
  ceq* const main = node != nullptr ? node->child : nullptr;
  ceq* const symbol = main != nullptr ? main->next : nullptr;
  if (symbol == nullptr) return;
  const float p = static_cast<float>(eqn.node_point_size(node));
  const int depth = truncated_spacing(eqn, spacing_over_embellishment_depth, p);
  int thick = truncated_spacing(eqn, spacing_over_line_thickness, p);
  // The adjustment is a percentage: thickness 4 with 50 becomes 6. The minimum of 1 below keeps a
  // line that was truncated to 0 at a small size.
  if ((eqn.node_font_style(symbol) & myfont::style_bold) != 0) {
    thick =
        round_to_int(static_cast<float>(thick) * (1.0f + eqn.spacing(spacing_bold_line_adjustment).value() / 100.0f));
  }
  thick = std::max(thick, 1);
  const int minw = rounded_spacing(eqn, spacing_over_min_line_width, p);
  int lov = rounded_spacing(eqn, spacing_over_left_overhang, p);
  int rov = rounded_spacing(eqn, spacing_over_right_overhang, p);
  const int one = unit_step(eqn);
  set_template_font(eqn, node, false);

  // A symbol of no listed code is not sized and takes no room, whatever an earlier layout left.
  const under_symbol* const kind = under_symbol_of(static_cast<std::int32_t>(symbol->subtype));
  if (kind == nullptr) {
    symbol->box = myrect();
    symbol->extent = myrect();
    symbol->baseline = 0;
  } else if (kind->brace != nullptr) {
    kind->brace->fit_size(eqn, symbol, main);
  } else {
    kind->rule->fit_size(eqn, symbol, main->box.width(), thick);
  }

  // Symbol 20, overhangs 2 and 2 and minimum 31 leave a shortfall of 7, which adds 3 to each side.
  // Over a main slot 20 wide that makes 30, and the max below restores the lost unit.
  const int shortfall = minw - (symbol->box.width() + lov + rov);
  if (shortfall > 0) {
    lov += shortfall / 2;
    rov += shortfall / 2;
  }
  symbol->box.right = symbol->box.left + std::max(main->box.width() + lov + rov, minw);
  // The ink follows the widened box: a rule fills it, a brace's glyph stretches over it.
  if (kind != nullptr) {
    symbol->extent = kind->brace != nullptr ? hbrace_extent(eqn, *symbol)
                                            : myrect(0, 0, symbol->box.width(), symbol->box.height());
  }

  const std::int32_t main_left = main->box.left;
  // With both left edges at 0, main width 20 and overhangs 2 and 6, the symbol is 28 wide:
  // centring puts it at -4 and the correction at -2, so it hangs out 2 and 6.
  symbol->box.offset((main->box.width() - symbol->box.width()) / 2, 0);
  if (rov != lov) symbol->box.offset((rov - lov) / 2, 0);
  if (symbol->box.left < main_left) {
    // Both boxes move by the same amount, which keeps the overhang and starts the symbol at the
    // main slot's old left edge.
    const std::int32_t by = main_left - symbol->box.left;
    main->box.offset(by, 0);
    symbol->box.offset(by, 0);
  }

  const float n = spacing_view(eqn, spacing_nested_bar_gap, p);
  std::int32_t inner_bar = 0;
  float top = 0.0f;
  // With main baseline 20, depth 8, inner_bar 30 and n 4, the symbol's baseline goes to max(28,
  // 34) = 34. Without an inner bar or a positive gap, the main slot's ink sets the limit instead.
  if (n > 0.0f && row_under_template_bottom(main, inner_bar)) {
    top = std::max(static_cast<float>(main->baseline + depth), static_cast<float>(inner_bar) + n) -
          static_cast<float>(symbol->baseline);
  } else {
    top = static_cast<float>(
        std::max(main->baseline + depth - symbol->baseline, main->extent.bottom + one + main->box.top));
  }
  symbol->box.offset(0, round_to_int(top) - symbol->box.top);

  ceq_size_to_children(node);
  switch (template_alignment(node)) {
    case align_center: {
      const std::int32_t a = node->text().ascent;
      const std::int32_t d = node->text().descent;
      // Puts the middle of the text height on the middle of the box, so the box must be sized
      // first: box 0 to 40, ascent 12 and descent 4 give 20 - 8 + 12 = 24.
      node->baseline = (node->box.top + node->box.bottom) / 2 - (a + d) / 2 + a;
      break;
    }
    case align_bottom:
      node->baseline = std::max(main->baseline, ceq_max_baseline_at_level(main->child, main->size_index()));
      break;
    default:
      node->baseline = main->box.top + main->baseline;
      break;
  }
  ceq_compute_extent(node);
}
