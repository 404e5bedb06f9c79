#include "templates/ctempl_root.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/invariant.h"
#include "core/rounding.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/settings/size_levels.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "platform/services.h"
#include "stretchy/cvariable_radical.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_read.h"
#include "templates/template_alignment.h"
#include "templates/template_units.h"

namespace {

constexpr std::uint32_t slot_radicand = 0;
constexpr std::uint32_t slot_index = 1;
// An index read from text takes the superscript role, as stored files have it.
constexpr std::uint32_t slot_index_read = 2;

// A radicand taller than this many point sizes raises the index.
constexpr float tall_radicand = 1.3f;

std::unique_ptr<cinfo_align> new_alignment(std::int32_t second) {
  auto align = std::make_unique<cinfo_align>();
  align->second = second;
  return align;
}

float ratio(const ceqn& eqn, std::int32_t setting) { return eqn.spacing(setting).value() / 100.0f; }

// The template's baseline from its top. The root layouts never measure their own font record,
// so the centred form reads an ascent and descent of 0 and centres on the sign's box.
std::int32_t root_baseline(const ceq* node, const ceq* radicand, const ceq* sign) {
  switch (template_alignment(node)) {
    case align_center: {
      const std::int32_t a = node->text().ascent;
      const std::int32_t d = node->text().descent;
      return (sign->box.top + sign->box.bottom) / 2 - (a + d) / 2 + a;
    }
    case align_bottom:
      return radicand->box.top +
             std::max(radicand->baseline, ceq_max_baseline_at_level(radicand->child, radicand->size_index()));
    default:
      return radicand->box.top + radicand->baseline;
  }
}

}  // namespace

const ctempl_sqrt ctempl_sqrt_behaviour{template_sqrt, ctempl_root::sign_side::left, false};
const ctempl_root_of ctempl_root_of_behaviour{template_root_of, ctempl_root::sign_side::left, true};
const ctempl_rsqrt ctempl_rsqrt_behaviour{template_rsqrt, ctempl_root::sign_side::right, false};
const ctempl_rroot_of ctempl_rroot_of_behaviour{template_rroot_of, ctempl_root::sign_side::right, true};

ceq_ptr ctempl_root::create() const {
  ceq_ptr node(ceq::create(kind_template, id_, 0));
  ceq* const radicand = ceq_set_children(node.get(), celem_box::create(slot_radicand, 0));
  if (with_index_) ceq_append_siblings(radicand, celem_box::create(slot_index, level_subscript));
  ceq* const sign = ceq_append_siblings(radicand, side_ == sign_side::left ? cvariable_sqrt_behaviour.create() : cvariable_rsqrt_behaviour.create());
  if (sign == nullptr) return nullptr;
  node->set_info(new_alignment(platform::current_services().state.settings.ralign));
  return node;
}

bool ctempl_root::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  ceq_ptr node = create();
  if (node == nullptr) return false;
  const std::uint32_t level = insert_format_level(editor);
  stamp_insert_format(editor, node.get(), level);
  for (ceq* child = node->child; child != nullptr; child = child->next) {
    const bool index = with_index_ && child == node->child->next;
    stamp_insert_format(editor, child, index ? script_size_level(level) : level);
  }
  return insert_template_at_caret(editor, info, std::move(node));
}

void ctempl_root::fit_sign(ceqn& eqn, ceq* sign, ceq* radicand) const {
  if (side_ == sign_side::left) {
    cvariable_sqrt_behaviour.fit_size(eqn, sign, radicand);
  } else {
    cvariable_rsqrt_behaviour.fit_size(eqn, sign, radicand);
  }
}

void ctempl_root::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  ceq* const radicand = node->child;
  if (NEVER(radicand == nullptr)) return;
  ceq* const index = with_index_ ? radicand->next : nullptr;
  if (NEVER(with_index_ && index == nullptr)) return;
  ceq* const sign = with_index_ ? index->next : radicand->next;
  if (NEVER(sign == nullptr)) return;
  if (with_index_) {
    place_index(eqn, node, radicand, index, sign);
  } else {
    fit_sign(eqn, sign, radicand);
  }
  ceq_size_to_children(node);
  node->baseline = root_baseline(node, radicand, sign);
  ceq_compute_extent(node);
}

// The index ends at the notch of the sign's tail part: horizontally a gap before it (a sign on
// the left) or after it (on the right), vertically its ink a gap above it. Lengths are in view
// units of the template's point size P.
void ctempl_root::place_index(ceqn& eqn, const ceq* node, ceq* radicand, ceq* index, ceq* sign) const {
  const std::uint32_t v = eqn.view_rate;
  const float p = static_cast<float>(eqn.node_point_size(node));
  const float pv = scale_to_view(p, v);

  const int gv = rounded_spacing(eqn, spacing_root_index_vertical_gap, p);
  const int gh = rounded_spacing(eqn, spacing_root_index_horizontal_gap, p);

  fit_sign(eqn, sign, radicand);

  const float a = ratio(eqn, spacing_radical_tail_end_width) + ratio(eqn, spacing_radical_tail_width);
  const float u = a + ratio(eqn, spacing_radical_slope_width);
  const float e = ratio(eqn, spacing_radical_tail_end_elevation);
  const float t = ratio(eqn, spacing_radical_tail_end_height);
  const float f = ratio(eqn, spacing_radical_width_ratio);

  const int wmax = truncated_spacing(eqn, spacing_radical_max_tall_width, p);
  const float w = pv * u < static_cast<float>(wmax) ? static_cast<float>(wmax) : pv * u;
  const int wi = trunc_to_int(w);

  // The tail part widens with the sign's height as the sign itself is drawn: the sign just
  // sized, not what an earlier layout left in the template.
  const float h = static_cast<float>(sign->box.height());
  const float x = std::min((h - pv) * f * a + pv * a, static_cast<float>(wi) * a);

  // A tail part of no width has no notch to scale the gap by.
  const float tail = pv * a;
  const int gh2 = tail > 0.0f ? trunc_to_int(static_cast<float>(gh) + static_cast<float>(gh) * x / tail) : gh;

  if (side_ == sign_side::left) {
    const int d = trunc_to_int(static_cast<float>(index->box.width() + gh2) - x);
    if (d > 0) {
      sign->box.offset(d, 0);
      radicand->box.offset(d, 0);
    } else {
      index->box.offset(-d, 0);
    }
  } else {
    index->box.offset(trunc_to_int(static_cast<float>(sign->box.width() + gh2) - x), 0);
  }

  int gv2 = gv;
  const float rh = static_cast<float>(radicand->box.height());
  if (pv > 0.0f && rh > tall_radicand * pv) {
    gv2 = trunc_to_int(static_cast<float>(gv) +
                       (rh / pv - 1.0f) * static_cast<float>(gv) * ratio(eqn, spacing_root_index_raising_ratio));
  }

  const float sh = static_cast<float>(sign->box.height());
  const int d = trunc_to_int(static_cast<float>(index->extent.bottom + gv2) - (sh - sh * e - sh * t));
  if (d > 0) {
    sign->box.offset(0, d);
    radicand->box.offset(0, d);
  } else {
    index->box.offset(0, -d);
  }
}

ceq_ptr ctempl_root::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                               std::uint32_t level) const {
  expect_template_byte(reader, '{');
  const std::int32_t alignment = template_argument(items, 1);
  ceq_ptr node = new_template_node(id_, level);
  node->set_info(new_alignment(alignment));
  ceq* const radicand = ceq_set_children(node.get(), read_template_slot(reader, slot_radicand, level));
  if (with_index_) ceq_append_siblings(radicand, read_template_slot(reader, slot_index_read, script_size_level(level)));
  ceq_append_siblings(radicand, read_template_symbol(reader, level));
  expect_template_byte(reader, '}');
  return node;
}

ceq* ctempl_root::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_with_alignment(writer, text, node);
}
