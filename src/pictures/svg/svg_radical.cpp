#include "pictures/svg/svg_radical.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/size_levels.h"
#include "model/settings/spacing_entries.h"
#include "model/tree/template_ids.h"
#include "model/settings/view_scale.h"
#include "pictures/eps/epsf_items.h"
#include "pictures/svg/svg_writer.h"
#include "stretchy/cvariable_radical.h"

namespace {

constexpr float point_per_unit = 0.03125f;

// A setting's stored number as a share, whatever its unit.
float share_of(const ceqn& eqn, std::int32_t setting) { return eqn.spacing(setting).value() / 100.0f; }

float point_size_of(const ceqn& eqn, const ceq& node) {
  return to_points(eqn.size(node.size_index()), static_cast<float>(eqn.full_size_points()));
}

struct local_point {
  float x, y;  // points from the box's left (right for the mirrored sign) and bottom, y upwards
};

// The figure of one sign in local points.
struct radical_figure {
  float a = 0;           // where the tail starts
  float wb = 0, hb = 0;  // the box
  float pf = 0;          // the point size the proportions take
  // Reaches of the tail, the V and the slope as shares of pf; the tail's start and rise as shares
  // of the height.
  float r1 = 0, r3 = 0, r2 = 0;
  float r4 = 0, r5 = 0;
};

radical_figure figure_of(const ceqn& eqn, const epsf_t& item, float lt) {
  const ceq& node = *item.node;
  radical_figure f;
  f.wb = static_cast<float>(std::abs(std::int64_t{item.box.right} - item.box.left)) * point_per_unit;
  f.hb = static_cast<float>(std::abs(std::int64_t{item.box.bottom} - item.box.top)) * point_per_unit;
  const float s = point_size_of(eqn, node);
  f.pf = s >= 2 ? s : 12;
  const auto v = [&](std::int32_t setting) { return cunit_to_view(eqn.spacing(setting), s, eqn.view_rate); };
  const radical_stroke_factors k =
      radical_strokes(eqn, node.parent != nullptr ? node.parent->size_index() : level_full, f.hb, f.pf);
  f.r1 = v(spacing_radical_tail_end_width) * point_per_unit / f.pf;
  f.r3 = f.r1 + v(spacing_radical_tail_width) * point_per_unit / f.pf;
  f.r2 = f.r3 + v(spacing_radical_slope_width) * point_per_unit / f.pf;
  f.r4 = v(spacing_radical_tail_end_elevation) * point_per_unit / f.pf;
  f.r5 = v(spacing_radical_tail_end_height) * point_per_unit / f.pf;
  // The tail end's thickness setting (layout units) against half the line (points), as they stand.
  const float tail_end = v(spacing_radical_tail_end_thickness);
  f.a = (tail_end > lt / 2 ? tail_end : lt / 2) * point_per_unit * k.tall;
  const float m = svg_radical_metric(eqn, node.parent) * point_per_unit;
  if (m != 0 && f.r2 != 0) {
    const float r2_old = f.r2;
    f.r2 = m / f.pf;
    f.r1 = f.r1 * f.r2 / r2_old;
    f.r3 = f.r3 * f.r2 / r2_old;
  }
  f.a *= k.script;
  f.a *= k.smallest;
  return f;
}

// "M x y L x y ..." of local points placed in the item's box, leftwards for the mirrored sign.
std::string path_of(const epsf_t& item, bool mirrored, const std::vector<local_point>& points) {
  const float left = static_cast<float>(item.box.left) * point_per_unit;
  const float right = static_cast<float>(item.box.right) * point_per_unit;
  const float bottom = static_cast<float>(item.box.bottom) * point_per_unit;
  std::string d;
  for (const local_point& p : points) {
    d += d.empty() ? "M " : " L ";
    svg_append_fixed(d, mirrored ? right - p.x : left + p.x);
    d += ' ';
    svg_append_fixed(d, bottom - p.y);
  }
  return d;
}

void stroke(csvg_writer& writer, const std::string& clip, const std::string& d, float width,
            const std::string& colour) {
  svg_markup& markup = writer.markup();
  markup.open("path");
  markup.attribute("clip-path", "url(#" + clip + ")");
  markup.attribute("d", d);
  markup.attribute("fill", "none");
  markup.attribute("stroke", colour);
  markup.attribute_number("stroke-width", width);
  markup.close();
}

void write_radicals(csvg_writer& writer, const epsf_t* first, bool mirrored) {
  if (first == nullptr || first->node == nullptr) return;
  const std::uint32_t thickness = first->node->code;
  const float lt = static_cast<float>(thickness <= 1 ? 1 : thickness) * point_per_unit;
  for (const epsf_t* item = first; item != nullptr && item->node != nullptr; item = item->next.get()) {
    const radical_figure f = figure_of(writer.equation(), *item, lt);
    const float a = f.a;
    const float hb = f.hb;
    const local_point p1{a, hb * f.r4};                            // start of the tail
    const local_point p2{a + f.r1 * f.pf, hb * f.r4 + hb * f.r5};  // top of the tail
    const local_point p3{a + f.r3 * f.pf, 0};                      // bottom of the V
    const local_point p4{a + f.r2 * f.pf, hb - lt};                // top of the slope
    const local_point p5{f.wb, hb - lt};                           // end of the bar

    // The clip trims the tail's start along a diagonal through it and keeps the strokes inside the
    // box. The sign's own outline is no clip: its edges run along the strokes' centre lines and
    // below the tail, so that it would halve every stroke and cut the tail away.
    const std::string id = writer.next_clip_id();
    svg_markup& markup = writer.markup();
    markup.open("defs");
    markup.open("clipPath");
    markup.attribute("clip-rule", "evenodd");
    markup.attribute("id", id);
    markup.open("path");
    markup.attribute(
        "d", path_of(*item, mirrored, {{a, 0}, {a, hb * f.r4}, {0, a + hb * f.r4}, {0, hb}, {f.wb, hb}, {f.wb, 0}}));
    markup.close();
    markup.close();
    markup.close();
    const std::string colour = writer.color_text(item->node->color());
    stroke(writer, id, path_of(*item, mirrored, {p1, p2, p3}), lt, colour);
    stroke(writer, id, path_of(*item, mirrored, {p3, p4, p5}), 2 * lt / 3, colour);
  }
}

}  // namespace

float svg_radical_metric(const ceqn& eqn, const ceq* root_template) {
  if (root_template == nullptr || root_template->kind != kind_template ||
      (root_template->subtype != template_sqrt && root_template->subtype != template_root_of) ||
      root_template->child == nullptr) {
    return 0;
  }
  const float s = point_size_of(eqn, *root_template);
  const float view = scale_to_view(s, eqn.view_rate);
  const float p = share_of(eqn, spacing_radical_tail_end_width) + share_of(eqn, spacing_radical_tail_width) +
                  share_of(eqn, spacing_radical_slope_width);
  const float k = share_of(eqn, spacing_radical_width_ratio);
  const float g = std::trunc(cunit_to_view(eqn.spacing(spacing_radical_max_tall_width), s, eqn.view_rate));
  const float a = view * p;
  const float m = a >= g ? std::trunc(a) : g;
  const float h = static_cast<float>(root_template->child->box.height());
  const float w = a + (h - view) * k * p;
  return w <= m ? w : m;
}

void svg_write_sqrt(csvg_writer& writer, const epsf_t* first) { write_radicals(writer, first, false); }

void svg_write_rsqrt(csvg_writer& writer, const epsf_t* first) { write_radicals(writer, first, true); }
