/*
 * Builds, reads, lays out and inserts two kinds of template: a brace spanning a main slot with a
 * label beyond it, and a wide accent above a slot. A node comes from create or from read_body, and
 * layout then finds its parts purely by sibling order, so both must append them alike. Layout
 * starts from child boxes that already have their sizes, settles horizontal positions, stacks the
 * parts vertically, and last derives the node's box, baseline and extent. The behaviour objects
 * hold only fixed settings; what varies per template lives in its nodes.
 */
#include "templates/ctempl_brace.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/mystring.h"
#include "core/rounding.h"
#include "model/elements/celem_rows.h"
#include "model/elements/celem_widesymbol.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_errors.h"
#include "model/settings/size_levels.h"
#include "model/settings/spacing_entries.h"
#include "stretchy/cvariable_hbrace.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_layout.h"
#include "templates/ctempl_read.h"
#include "templates/template_alignment.h"
#include "templates/template_moves.h"
#include "templates/template_units.h"

const ctempl_upper_horizontal ctempl_upper_horizontal_behaviour;
const ctempl_lower_horizontal ctempl_lower_horizontal_behaviour;
const ctempl_wide ctempl_wide_behaviour;

namespace {

constexpr std::uint32_t slot_main = 0;
constexpr std::uint32_t slot_label_below = 1;
constexpr std::uint32_t slot_label_above = 2;

// Lookup goes by code(), so the order here is free. A shape absent from its side's table is
// refused by create and gets no fitting in layout.
constexpr std::array<const cvariable_hbrace*, 3> over_braces = {
    &cvariable_overbrace_behaviour,
    &cvariable_overbracket_behaviour,
    &cvariable_overparen_behaviour,
};

constexpr std::array<const cvariable_hbrace*, 3> under_braces = {
    &cvariable_underbrace_behaviour,
    &cvariable_underbracket_behaviour,
    &cvariable_underparen_behaviour,
};

// The brace class of a code on its side of the slot; null for any other code.
const cvariable_hbrace* brace_of(std::int32_t code, bool over) {
  for (const cvariable_hbrace* brace : over ? over_braces : under_braces) {
    if (brace->code() == code) return brace;
  }
  return nullptr;
}

// Rounds towards zero, so for an odd difference such as 7 the narrower part moves 3 and the spare
// unit falls on its right.
std::int32_t half(std::int64_t n) { return clamp_to_int(n / 2); }

}  // namespace

ceq_ptr ctempl_horizontal_brace::create(std::int32_t brace_code) const {
  const cvariable_hbrace* const brace_class = brace_of(brace_code, over_);
  if (brace_class == nullptr) return nullptr;
  ceq_ptr node(ceq::create(kind_template, id_, 0));
  ceq* const main = ceq_set_children(node.get(), celem_box::create(slot_main, 0));
  ceq_append_siblings(main, celem_box::create(slot_label_below, level_subscript));
  ceq* const brace = ceq_append_siblings(main, brace_class->create());
  // Checked before the node is handed out, because insert_at_caret follows the sibling chain to
  // the brace without further tests.
  if (brace == nullptr) return nullptr;
  attach_ralign(node.get());
  return node;
}

bool ctempl_horizontal_brace::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info,
                                              std::int32_t brace_code) const {
  ceq_ptr node = create(brace_code);
  if (node == nullptr) return false;
  const std::uint32_t level = insert_format_level(editor);
  ceq* const main = node->child;
  ceq* const label = main->next;
  ceq* const brace = label->next;
  // All formats are stamped before the insertion, as the node is given away by the move below.
  stamp_insert_format(editor, node.get(), level);
  stamp_insert_format(editor, main, level);
  stamp_insert_format(editor, label, script_size_level(level));
  stamp_insert_format(editor, brace, level);
  return insert_template_at_caret(editor, info, std::move(node));
}

void ctempl_horizontal_brace::layout(ceqn& eqn, ceq* node) const {
  ceq* const main = node != nullptr ? node->child : nullptr;
  ceq* const label = main != nullptr ? main->next : nullptr;
  ceq* const brace = label != nullptr ? label->next : nullptr;
  // An incomplete node is left exactly as it was, since nothing has been moved yet.
  if (brace == nullptr) return;

  set_template_font(eqn, node, false);

  // The brace is as wide as the main slot; the narrower of slot and label is centred on the wider.
  const cvariable_hbrace* const brace_class = brace_of(static_cast<std::int32_t>(brace->subtype), over_);
  const auto fit_brace = [&] {
    // A subtype that brace_of does not know on this side keeps the brace's present size; the brace
    // is still positioned below.
    if (brace_class != nullptr) brace_class->fit_size(eqn, brace, main);
  };
  const std::int64_t main_width = main->box.width();
  const std::int64_t label_width = label->box.width();
  // Main 100 and label 40: the label moves right 30 and the brace stays with the main slot at the
  // left. Main 40 and label 100: main slot and brace both move 30, by the same amount so that the
  // brace keeps spanning the slot. Equal widths take the second branch with moves of 0.
  if (main_width > label_width) {
    move_box(label, half(main_width - label_width), 0);
    fit_brace();
  } else {
    move_box(main, half(label_width - main_width), 0);
    fit_brace();
    move_box(brace, half(label_width - main_width), 0);
  }

  const std::int64_t p = unit_step(eqn);
  // Each part is placed from the one above it, so the brace has to move before its box bottom is
  // read. Over the slot, with p 2, a label at top 0 with ink bottom 10 and a brace 6 high, the
  // brace runs from 12 to 18 and the main slot starts at 20. Under the slot the main slot stays
  // put and the label comes last.
  if (over_) {
    move_box(brace, 0, p + label->extent.bottom + label->box.top);
    move_box(main, 0, p + brace->box.bottom);
  } else {
    move_box(brace, 0, p + main->extent.bottom + main->box.top);
    move_box(label, 0, p + brace->box.bottom);
  }

  // Has to follow all moves and precede the alignment, whose cases 1 and 2 read the node's own
  // box.
  ceq_size_to_children(node);
  switch (template_alignment(node)) {
    // Puts the middle of a text line on the middle of the box: for a box from 0 to 60, ascent 16
    // and descent 4, the baseline is 30 - 10 + 16 = 36.
    case 1: {
      const std::int64_t a = node->text().ascent;
      const std::int64_t d = node->text().descent;
      node->baseline = clamp_to_int(half(std::int64_t{node->box.top} + node->box.bottom) - (a + d) / 2 + a);
      break;
    }
    case 2:
      node->baseline = clamp_to_int(
          std::int64_t{node->box.top} + std::max(main->baseline, ceq_max_baseline_at_level(main, main->size_index())));
      break;
    // Takes 0 and also any other value that came in from the text: the template sits on the main
    // slot's baseline, wherever stacking has put that slot.
    default:
      node->baseline = clamp_to_int(std::int64_t{main->box.top} + main->baseline);
      break;
  }
  ceq_compute_extent(node);
}

void ctempl_horizontal_brace::set_size_level(ceq* node, std::uint32_t level) const {
  ceq* const main = node != nullptr ? node->child : nullptr;
  ceq* const label = main != nullptr ? main->next : nullptr;
  ceq* const brace = label != nullptr ? label->next : nullptr;
  if (brace == nullptr) return;
  set_slot_size_level(label, script_size_level(level));
  // The brace is a symbol, not a slot, so its format is reset directly; it follows the main slot's
  // level, not the label's smaller one.
  brace->reset_format(level);
  set_slot_size_level(main, level);
}

ceq_ptr ctempl_horizontal_brace::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                           std::uint32_t level) const {
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(id_, level);
  attach_alignment(node.get(), read_alignment(items));
  // The main slot goes in first because the later appends start from node->child.
  ceq_set_children(node.get(), read_template_slot(reader, slot_main, level));
  const std::uint32_t label_subtype = over_ ? slot_label_above : slot_label_below;
  ceq_append_siblings(node->child, read_template_slot(reader, label_subtype, script_size_level(level)));
  ceq_append_siblings(node->child, read_template_symbol(reader, level));
  expect_template_byte(reader, '}');
  return node;
}

ceq* ctempl_horizontal_brace::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_template(writer, text, node, alignment_argument(node).items());
}

ceq_ptr ctempl_wide::create(std::uint32_t symbol_code) const {
  ceq_ptr node(ceq::create(kind_template, template_wide, 0));
  ceq* const slot = ceq_set_children(node.get(), celem_box::create(slot_main, 0));
  ceq_append_siblings(slot, celem_widesymbol::create(symbol_code));
  return node;
}

bool ctempl_wide::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t symbol_code) const {
  return insert_stamped(editor, info, ceq_ptr(create(symbol_code)));
}

void ctempl_wide::layout(ceqn& eqn, ceq* node) const {
  ceq* const slot = node != nullptr ? node->child : nullptr;
  ceq* const symbol = slot != nullptr ? slot->next : nullptr;
  if (symbol == nullptr) return;

  const template_units u(eqn, node);
  const float e = u.view(spacing_over_embellishment_height);
  // A negative gap setting counts as 0, so this limit alone never lets the slot's ink rise above
  // the symbol's ink bottom. The height e is not clamped.
  const float g = std::max(u.view(spacing_over_min_gap_above), 0.0f);

  // Comes first, since the symbol's width, baseline and ink are all read below.
  celem_widesymbol_behaviour.layout(eqn, symbol);

  const std::int64_t slot_width = slot->box.width();
  const std::int64_t symbol_width = symbol->box.width();
  if (slot_width < symbol_width) {
    move_box(slot, half(symbol_width - slot_width), 0);
  } else {
    move_box(symbol, half(slot_width - symbol_width), 0);
  }

  // The slot's baseline at least e below the symbol's, and its ink at least g below the symbol's.
  const float dy = std::max(static_cast<float>(symbol->baseline) + e - static_cast<float>(slot->baseline),
                            static_cast<float>(symbol->extent.bottom) + g - static_cast<float>(slot->extent.top));
  move_box(slot, 0, trunc_to_int(dy));

  ceq_size_to_children(node);
  // Read after the slot's move, so the accented slot lines up with its neighbours by its own
  // baseline and the accent adds height only.
  node->baseline = clamp_to_int(std::int64_t{slot->box.top} + slot->baseline);
  ceq_compute_extent(node);
}

ceq_ptr ctempl_wide::read_body(ceqn_import_mgr& reader, const qjf_list& /*items*/,
                               std::uint32_t level) const {
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(template_wide, level);
  ceq_set_children(node.get(), read_template_slot(reader, slot_main, level));
  // The symbol is mandatory: a missing command and an element that yields no node both end in the
  // same syntax error, so a node returned from here has the symbol that layout needs.
  if (!take_template_command(reader, "\\VS")) throw qjf_error_syntax;
  ceq* const symbol = ceq_append_siblings(node->child, celem_widesymbol_behaviour.read_element(reader, level));
  if (symbol == nullptr) throw qjf_error_syntax;
  expect_template_byte(reader, '}');
  return node;
}
