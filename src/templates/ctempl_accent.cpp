/*
 * Handles the templates that put an accent left of, above or right of a content slot; one class
 * serves all three, told apart by position_. The node's children are the slot and then the accent,
 * an order that building, reading and layout share. Layout shifts the children against each other
 * and then derives the template's box, extent and baseline from them. Inserting at the caret wraps
 * what stands before it: copies go into the slot, the originals are deleted as a selection, and
 * the new node is linked in their place.
 */
#include "templates/ctempl_accent.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "core/invariant.h"
#include "core/rounding.h"
#include "model/editstate/caction_blockdelete.h"
#include "model/editstate/caret_insert.h"
#include "model/elements/celem_accent.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/editstate/ceqn_do_info.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/cinfo.h"
#include "model/editstate/cinfo_do_insert.h"
#include "model/owntext/qjf_errors.h"
#include "model/settings/spacing_entries.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_layout.h"
#include "templates/ctempl_read.h"
#include "templates/template_moves.h"
#include "templates/template_units.h"

namespace {

constexpr std::uint32_t slot_main = 0;

// Adds in 64 bits and clamps, so extreme coordinates saturate instead of overflowing.
int sum(std::int64_t a, std::int64_t b) { return clamp_to_int(a + b); }

// Spacing entry i against the template's point size, in layout units.
float view_setting(const ceqn& eqn, const ceq* node, std::int32_t i) {
  return spacing_view(eqn, i, level_size_points(eqn, node));
}

void finish(ceq* node, const ceq* slot) {
  ceq_size_to_children(node);
  ceq_compute_extent(node);
  // The template sits on its content's baseline, not the accent's, so this needs the slot in its
  // final place.
  node->baseline = sum(slot->box.top, slot->baseline);
}

// Puts a copy of the node in front of the chain; false when the copy fails.
bool copy_in_front(const ceqn_edit_state& editor, const ceq* node, ceq_ptr& chain) {
  ceq_ptr copy = editor.clone_node(node);
  if (copy == nullptr) return false;
  // Prepending while the caller walks leftwards keeps the copies in reading order; on a failed
  // copy the chain stays as it was.
  ceq_append_siblings(copy.get(), std::move(chain));
  chain = std::move(copy);
  return true;
}

}  // namespace

const ctempl_left_accent ctempl_left_accent_behaviour{48, accent_left};
const ctempl_upper_accent ctempl_upper_accent_behaviour{49, accent_above};
const ctempl_right_accent ctempl_right_accent_behaviour{50, accent_right};

ceq_ptr ctempl_accent_template::create(std::int32_t accent_type) const {
  ceq_ptr node(ceq::create(kind_template, id_, 0));
  // The slot has to go in first: layout and insertion find the accent as its next sibling.
  ceq* const slot = ceq_set_children(node.get(), celem_box::create(slot_main, 0));
  ceq_append_siblings(slot, celem_accent::create(position_, accent_type));
  return node;
}

void ctempl_accent_template::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  ceq* const slot = node->child;
  ceq* const accent = slot != nullptr ? slot->next : nullptr;
  if (NEVER(accent == nullptr)) return;
  // A bar accent's own layout copies its parent's box, which here is this template's box from the
  // previous layout: the bar marks no char inside a template, so it takes no room.
  if (celem_accent::is_bar_type(celem_accent::type_of(accent))) {
    accent->box = myrect();
    accent->extent = myrect();
  }
  if (position_ == accent_above) {
    layout_above(eqn, node, slot, accent);
  } else {
    layout_beside(eqn, node, slot, accent);
  }
}

void ctempl_accent_template::layout_beside(const ceqn& eqn, ceq* node, ceq* slot, ceq* accent) const {
  const bool left = position_ == accent_left;
  const int o = trunc_to_int(view_setting(eqn, node, left ? spacing_left_accent_offset : spacing_right_accent_offset));
  // The setting is a percentage: at 50, an accent box 20 high with its top at 0 puts the content
  // 10 lower.
  const float h = eqn.spacing(spacing_side_accent_height).value() / 100.0f;
  set_template_font(eqn, node, false);

  if (left) {
    move_box(slot, std::int64_t{accent->extent.right} + o, 0);
  } else {
    move_box(accent, std::int64_t{slot->extent.right} + o, 0);
  }
  // With h of 0 the accent and the content are top-aligned; a larger h raises the accent.
  move_box(slot, 0, std::int64_t{accent->box.top} + round_to_int(static_cast<float>(accent->box.height()) * h));
  finish(node, slot);
}

void ctempl_accent_template::layout_above(const ceqn& eqn, ceq* node, ceq* slot, ceq* accent) const {
  const int g = trunc_to_int(view_setting(eqn, node, spacing_upper_accent_gap));
  set_template_font(eqn, node, false);

  // The content starts g below the accent's ink; the narrower of the two is centred on the other.
  move_box(slot, 0, std::int64_t{accent->extent.bottom} + accent->box.top + g);
  const std::int64_t slot_width = slot->extent.width();
  const std::int64_t accent_width = accent->extent.width();
  // An accent 10 wide over a slot 30 wide moves right by 10; equal widths fall to the other branch
  // and move by 0.
  if (accent_width < slot_width) {
    move_box(accent, (slot_width - accent_width) / 2, 0);
  } else {
    move_box(slot, (accent_width - slot_width) / 2, 0);
  }
  finish(node, slot);
}

ceq_ptr ctempl_accent_template::read_body(ceqn_import_mgr& reader, const qjf_list& /*items*/,
                                          std::uint32_t level) const {
  expect_template_byte(reader, '{');
  // The owning pointer frees the partly built node if a later step throws.
  ceq_ptr node = new_template_node(id_, level);
  ceq* const slot = ceq_set_children(node.get(), read_template_slot(reader, slot_main, level));
  if (!take_template_command(reader, "\\A")) throw qjf_error_syntax;
  ceq_append_siblings(slot, celem_accent_behaviour.read_element(reader, level));
  expect_template_byte(reader, '}');
  return node;
}

bool ctempl_accent_template::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info,
                                             std::int32_t accent_type) const {
  ceq* const last = editor.caret_node;
  if (last == nullptr) return false;
  ceq_ptr node(create(accent_type));
  ceq* const slot = node->child;
  ceq* const accent = slot->next;
  auto record = std::make_unique<cinfo_do_insert>();
  const std::uint32_t level = insert_format_level(editor);
  for (ceq* stamped : {node.get(), slot, accent}) stamp_insert_format(editor, stamped, level);

  // The element before the caret; a script template takes the scripts before it and their base
  // along.
  ceq_ptr copies;
  // Copying comes before the selection is touched, so a failure here has no selection to put back.
  if (!copy_in_front(editor, last, copies)) return false;
  ceq* before = last->prev;
  // With x, a subscript and a superscript template before the caret, all three are copied and
  // before ends on the element left of x, or null at the start of the row.
  if (ceq_is_script_template(last)) {
    for (; before != nullptr; before = before->prev) {
      if (!copy_in_front(editor, before, copies)) return false;
      if (!ceq_is_script_template(before)) {
        before = before->prev;
        break;
      }
    }
  }

  editor.sel_anchor_box = editor.caret_box;
  editor.sel_end_box = editor.caret_box;
  // The selection starts after the anchor node, which may be null, and ends with last included, so
  // it spans the originals just copied.
  editor.sel_anchor_node = before;
  editor.sel_end_node = last;
  editor.has_selection = 1;
  ceq_set_children(slot, std::move(copies));

  // Removes the originals, whose copies the slot already holds. On a null result the new node and
  // those copies are released on return.
  std::unique_ptr<caction_blockdelete> deletion = delete_selection(editor);
  if (!deletion) {
    editor.has_selection = 0;
    return false;
  }
  // Noted before the move below empties node; the record only points at it, while ownership goes
  // to link_at_caret.
  record->inserted = node.get();
  record->deletion = std::move(deletion);
  info.set_template(std::move(record));
  editor.caret_node = link_at_caret(editor, std::move(node));
  editor.format_stale = 1;
  return true;
}
