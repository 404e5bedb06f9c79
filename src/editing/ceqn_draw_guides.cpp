/*
 * Draws helper marks for equation nodes: bounds, baselines, centre lines, nesting shades, nudge
 * outlines and the width margin. current_draw_guides collects the switches from the profile and
 * the settings, and draw_node_guides tests them for one node, with further guides for the root
 * alone. The nesting shades and nudge outlines are separate calls that draw_node_guides does not
 * make. In the node guides g is the node's box and e its extent relative to the box's top-left, so
 * each edge is a sum of the two.
 */
#include <algorithm>
#include <array>

#include "core/rounding.h"
#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/settings/view_scale.h"
#include "platform/app_settings.h"
#include "platform/services.h"

namespace {

constexpr platform::color bounds_blue{0, 0, 255};
constexpr platform::color baseline_red{255, 0, 0};
constexpr platform::color center_line_green{55, 200, 55};
constexpr platform::color nudge_magenta{255, 0, 255};
constexpr platform::color caret_box_shade{225, 225, 225};
constexpr platform::color box_shade{192, 192, 192};
constexpr platform::color frame_dark{100, 100, 100};
constexpr platform::color frame_light{230, 230, 230};
constexpr std::int32_t max_width_spacing = 117;
// From this view rate up, draw_nesting_level strokes its frames two pixels wide instead of one.
constexpr std::uint32_t wide_frame_view_rate = 900;

// Dotted for a node inside the tree, solid for the root.
platform::pen guide_pen(const ceq* node, platform::color colour) {
  return {node->parent != nullptr ? platform::pen_style::dotted : platform::pen_style::solid, 1, colour};
}

// Any value other than 0 counts as on, and 0 is passed as the fallback.
bool profile_switch(const char* key) {
  return platform::current_services().app_profile.get_int(platform::settings_section, key, 0) != 0;
}

}  // namespace

// Reads the switches afresh at each call, so a changed setting shows in the next set that is
// fetched.
draw_guides current_draw_guides() {
  const platform::app_settings& settings = platform::current_services().state.settings;
  draw_guides guides;
  guides.bounds = profile_switch("SBound");
  guides.baselines = profile_switch("SBaseLine");
  guides.center_lines = profile_switch("SCenterLine");
  guides.master_baseline = profile_switch("SMBaseLine");
  guides.insert_baseline = settings.show_insert_baseline != 0;
  guides.master_center_line = profile_switch("SMCenterLine");
  guides.nesting_level = settings.show_nesting_level != 0;
  guides.nudged_parts = settings.show_nudged_parts != 0;
  return guides;
}

void ceqn_draw::draw_bounds_guide(platform::canvas& dc, const myrect& g, const myrect& e, const ceq* node) const {
  // Skipped only when both sides are under 2, so a thin node, say 1 by 30, still gets its outline.
  // The baseline and centre line guides need both sides to be at least 2.
  if (e.width() < 2 && e.height() < 2) return;
  const int left = g.left + e.left;
  const int top = g.top + e.top;
  const int right = g.left + e.right;
  const int bottom = g.top + e.bottom;
  // The first corner is repeated as the fifth point to close the outline.
  const std::array<platform::point, 5> path{{{left, top}, {left, bottom}, {right, bottom}, {right, top}, {left, top}}};
  dc.draw_polyline(guide_pen(node, bounds_blue), path);
}

void ceqn_draw::draw_baseline_guide(platform::canvas& dc, const myrect& g, const myrect& e,
                                    const ceq* node) const {
  if (node->kind != kind_box && node->kind != kind_multibox) return;
  if (e.width() < 2 || e.height() < 2) return;
  // The baseline is measured from the top of the box, not from the top of the extent.
  const int y = g.top + node->baseline;
  dc.draw_line(guide_pen(node, baseline_red), {g.left + e.left, y}, {g.left + e.right, y});
}

void ceqn_draw::draw_center_line_guide(platform::canvas& dc, const myrect& g, const myrect& e,
                                       const ceq* node) const {
  if (e.width() <= 1 || e.height() <= 1) return;
  // The middle of the extent, in whole pixels: a top of -4 and a bottom of 11 give 7 / 2 = 3 below
  // the box's top.
  const int y = g.top + (e.top + e.bottom) / 2;
  dc.draw_line(guide_pen(node, center_line_green), {g.left + e.left, y}, {g.left + e.right, y});
}

void ceqn_draw::draw_nesting_level(platform::canvas& dc, const myrect& g, const myrect& e, const ceq* node) const {
  if (editor == nullptr) return;
  const int w = editor->view_rate < wide_frame_view_rate ? 1 : 2;
  if (node->kind == kind_multibox) {
    // A multibox is shaded over its box, not its extent, reaching w + 3 pixels further right and
    // down, and gets no frame.
    dc.fill_rect({g.left, g.top, g.right + w + 3, g.bottom + w + 3}, box_shade);
    return;
  }
  const platform::rect shade{g.left + e.left, g.top + e.top, g.left + e.right, g.top + e.bottom};
  dc.fill_rect(shade, node == editor->caret_box ? caret_box_shade : box_shade);
  // The frame's left and top lines run one pixel outside the shade.
  const int left = shade.left - 1;
  const int top = shade.top - 1;
  const int right = shade.right;
  const int bottom = shade.bottom;
  const std::array<platform::point, 3> upper{{{right, top}, {left, top}, {left, bottom}}};
  // Drawn after the dark path, so the light colour wins where the two meet. The last point goes w
  // above the top corner: with top 10 and w 2 it ends at 8.
  const std::array<platform::point, 3> lower{{{left, bottom}, {right, bottom}, {right, top - w}}};
  dc.draw_polyline({platform::pen_style::solid, w, frame_dark}, upper);
  dc.draw_polyline({platform::pen_style::solid, w, frame_light}, lower);
}

// Solid marks the place after the nudge, dotted the one before. It reads no editor state, so the
// caller chooses the place through at.
void ceqn_draw::draw_nudge_outline(platform::canvas& dc, const myrect& at, const myrect& e, bool after_nudge) {
  if (e.width() < 2 && e.height() < 2) return;
  const platform::pen pen{after_nudge ? platform::pen_style::solid : platform::pen_style::dotted, 1, nudge_magenta};
  const int left = at.left + e.left;
  const int top = at.top + e.top;
  const int right = at.left + e.right;
  const int bottom = at.top + e.bottom;
  dc.draw_line(pen, {left, top}, {right, top});
  dc.draw_line(pen, {right, top}, {right, bottom});
  dc.draw_line(pen, {right, bottom}, {left, bottom});
  dc.draw_line(pen, {left, bottom}, {left, top});
}

void ceqn_draw::draw_width_margin(platform::canvas& dc, const myrect& root_origin) const {
  if (editor == nullptr) return;
  const float m = cunit_to_view(editor->spacing(max_width_spacing), static_cast<float>(editor->full_size_points()),
                                editor->view_rate);
  // Written as a negated test so that a NaN width is turned away too, which m <= 0 would let
  // through.
  if (!(m > 0.0f)) return;
  // Keeps the line at least one pixel right of the origin: a width of 0.3 rounds to 0 and becomes
  // 1.
  const int x = root_origin.left + std::max(1, round_to_int(m));
  dc.draw_line({platform::pen_style::solid, 2, baseline_red}, {x, root_origin.top}, {x, root_origin.bottom - 2});
}

void ceqn_draw::draw_node_guides(platform::canvas& dc, const ceq* node, const myrect& g, const myrect& e,
                                 const myrect& root_origin) const {
  if (guides.bounds) draw_bounds_guide(dc, g, e, node);
  if (guides.baselines) draw_baseline_guide(dc, g, e, node);
  if (guides.center_lines) draw_center_line_guide(dc, g, e, node);
  // What follows belongs to the whole equation, so nodes with a parent stop here.
  if (node->parent != nullptr) return;
  // Either switch asks for the same line, so one call serves both. A root that is neither a box
  // nor a multibox still gets none.
  if (guides.master_baseline || guides.insert_baseline) draw_baseline_guide(dc, g, e, node);
  if (guides.master_center_line) draw_center_line_guide(dc, g, e, node);
  // Only the value 1 turns the margin on; other non-zero values do not.
  if (editor != nullptr && editor->show_width_margin == 1) draw_width_margin(dc, root_origin);
}
