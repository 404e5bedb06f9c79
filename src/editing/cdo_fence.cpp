// The fence, fraction, script and root groups.
#include <array>
#include <utility>

#include "editing/cdo_rules.h"
#include "editing/cdo_tables.h"
#include "editing/cdo_templates.h"
#include "editing/ceqn_editor.h"
#include "editing/insert_ui.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/editstate/ceqn_do_info.h"
#include "model/editstate/cinfo_do_insert.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/stretchy_codes.h"
#include "templates/ctempl_kinds.h"

namespace {

constexpr std::uint32_t preset_digit_style = 6;
constexpr std::uint32_t preset_minus_style = 10;

// The delimiter codes are template arguments, so each pair becomes an item of its own and the
// table needs no separate column for codes.
template <std::int32_t left, std::int32_t right>
constexpr cdo_item fence_pair = cdo_template<&ctempl_left_right_behaviour, left, right>;
template <std::int32_t code>
constexpr cdo_item fence_left = cdo_template<&ctempl_left_behaviour, code>;
template <std::int32_t code>
constexpr cdo_item fence_right = cdo_template<&ctempl_right_behaviour, code>;
template <std::int32_t code>
constexpr cdo_item middle_bar = cdo_template<&ctempl_mid_behaviour, code>;

// Null when out holds no record or a record of another type: dynamic_cast gives null in both
// cases.
ceq* inserted_template(const ceqn_do_info& out) {
  const auto* const record = dynamic_cast<const cinfo_do_insert*>(out.record());
  return record != nullptr ? record->inserted : nullptr;
}

// The fence-type dialog: a new fence of the chosen delimiters, or a change of the fence at the
// caret, which records its own undo step.
bool fence_from_dialog(ceqn_editor& editor, ceqn_do_info& out) {
  insert_ui::fence_choice choice;
  // A dialog that returns false ends the command before the tree or out is touched.
  if (!current_insert_ui().choose_fence(choice)) return false;
  // out is not handed on here, so it stays as it came in; only the insert paths below fill it.
  if (choice.change) return editor.change_fence_type(choice.left, choice.right);
  bool inserted = false;
  // A side of -1 means no delimiter there: left -1 with a right parenthesis inserts a right-only
  // fence, which takes just the right code. Two real codes go to the paired template.
  if (choice.left == -1) {
    inserted = ctempl_right_behaviour.insert_at_caret(editor, out, choice.right);
  } else if (choice.right == -1) {
    inserted = ctempl_left_behaviour.insert_at_caret(editor, out, choice.left);
  } else {
    inserted = ctempl_left_right_behaviour.insert_at_caret(editor, out, choice.left, choice.right);
  }
  // The height is written after the insert because the template has to exist first; it is found
  // through the record in out. A height of 0 keeps whatever third value the insert gave, and a
  // template without cinfo_align is left alone.
  if (inserted && choice.height != 0) {
    if (auto* const align = ceq_info_as<cinfo_align>(inserted_template(out)); align != nullptr) {
      align->third = choice.height;
    }
  }
  return inserted;
}

// Items 0, 5, 6 and 7 of the fraction group are this one behaviour with a different bar code.
template <std::int32_t bar>
constexpr cdo_item vertical_fraction = cdo_template<&ctempl_vertical_fraction_behaviour, bar>;
template <std::int32_t code>
constexpr cdo_item angle_division = cdo_template<&ctempl_angle_division_behaviour, code>;

// An n-th root with its index already written; the caret stays in the radicand.
template <char digit>
bool root_with_index(ceqn_editor& editor, ceqn_do_info& out) {
  if (!ctempl_root_of_behaviour.insert_at_caret(editor, out)) return false;
  // The insert leaves the caret in the radicand, and the index slot is the box after it, so the
  // slot is reached through next. The caret itself is not moved.
  ceq* const index_slot = editor.caret_box != nullptr ? editor.caret_box->next : nullptr;
  // The character code is passed, not the number: '3' goes in as 51.
  cdo_fill_slot(index_slot, cdo_preset_char(editor, char_text, static_cast<std::uint32_t>(digit), preset_digit_style, true));
  return true;
}

// A superscript with its script already written (one or two characters; none when they could not
// be made); the caret leaves the template unless the insert moved a kept selection into the script.
bool superscript_with(ceqn_editor& editor, ceqn_do_info& out, ceq_ptr first, ceq_ptr second = nullptr) {
  // Read before the insert, which moves the caret into the script slot; afterwards the old box
  // could no longer be had from the editor.
  ceq* const outer_box = editor.caret_box;
  if (!ctempl_superscript_behaviour.insert_at_caret(editor, out)) return false;
  // Taken as a raw pointer before the moves below empty first and second. For a single digit it is
  // that digit; for minus one it is the 1.
  ceq* const last = second != nullptr ? second.get() : first.get();
  // Chains second behind first so that one fill places both, in reading order.
  ceq_append_siblings(first.get(), std::move(second));
  cdo_fill_slot(editor.caret_box, std::move(first));
  // Selection end and caret must name the same node, so both go to the last written character.
  if (editor.has_selection != 0) {
    editor.sel_end_node = last;
    editor.caret_node = last;
  } else {
    // With the template as caret node the caret stands right after it, and typing goes on at the
    // outer level. If there was no caret box before the insert, the box that now holds the
    // template is used.
    editor.caret_box = outer_box != nullptr ? outer_box : inserted_template(out)->parent;
    editor.caret_node = inserted_template(out);
  }
  return true;
}

template <char digit>
bool superscript_digit(ceqn_editor& editor, ceqn_do_info& out) {
  return superscript_with(editor, out,
                          cdo_preset_char(editor, char_text, static_cast<std::uint32_t>(digit), preset_digit_style, true));
}

// The minus is a symbol and the 1 a text character, each with its own preset style. Minus is
// passed first, since the order of the arguments is the order in the script.
bool superscript_minus_one(ceqn_editor& editor, ceqn_do_info& out) {
  ceq_ptr minus = cdo_preset_char(editor, char_symbol, symbol_minus, preset_minus_style, true);
  ceq_ptr one = cdo_preset_char(editor, char_text, '1', preset_digit_style, true);
  return superscript_with(editor, out, std::move(minus), std::move(one));
}

// An entry's position is its item number, so a new entry in the middle renumbers those after it.
// The size is fixed: one entry too many does not compile, while one too few would leave a
// value-initialised item at the end.
constexpr std::array<cdo_item, 24> fence_items = {
    // 0-3
    fence_pair<stretchy_lparen, stretchy_rparen>, fence_pair<stretchy_lbracket, stretchy_rbracket>,
    fence_pair<stretchy_lbrace, stretchy_rbrace>, fence_pair<stretchy_langle, stretchy_rangle>,
    // 4-7
    fence_pair<stretchy_vertical_line, stretchy_vertical_line>,
    fence_pair<stretchy_vertical_double_line, stretchy_vertical_double_line>,
    fence_pair<stretchy_lbbracket, stretchy_rbbracket>, fence_pair<stretchy_lopenbracket, stretchy_ropenbracket>,
    // 8-11
    fence_left<stretchy_lparen>, fence_right<stretchy_rparen>, fence_left<stretchy_lbracket>,
    fence_right<stretchy_rbracket>,
    // 12-15
    fence_left<stretchy_lbrace>, fence_right<stretchy_rbrace>, fence_left<stretchy_langle>,
    fence_right<stretchy_rangle>,
    // 16-19
    fence_left<stretchy_vertical_line>, fence_right<stretchy_vertical_line>, fence_left<stretchy_vertical_double_line>,
    fence_right<stretchy_vertical_double_line>,
    // 20-23
    middle_bar<stretchy_vertical_line>, middle_bar<stretchy_vertical_double_line>,
    middle_bar<stretchy_vertical_triple_line>, fence_from_dialog,
};

constexpr std::array<cdo_item, 8> fraction_items = {
    vertical_fraction<stretchy_horizontal_line>,
    cdo_template<&ctempl_script_vertical_fraction_behaviour>,
    cdo_template<&ctempl_diagonal_fraction_behaviour>,
    cdo_template<&ctempl_script_diagonal_fraction_behaviour>,
    cdo_template<&ctempl_slash_fraction_behaviour>,
    vertical_fraction<stretchy_horizontal_transparent_line>,
    vertical_fraction<stretchy_horizontal_double_line>,
    vertical_fraction<stretchy_horizontal_triple_line>,
};

// The first six insert a template without writing a script; the last three go through
// superscript_with and come with the script filled in.
constexpr std::array<cdo_item, 9> sbspscript_items = {
    cdo_template<&ctempl_superscript_behaviour>,
    cdo_template<&ctempl_subscript_behaviour>,
    cdo_template<&ctempl_subscript_superscript_behaviour>,
    cdo_template<&ctempl_lsuperscript_behaviour>,
    cdo_template<&ctempl_lsubscript_behaviour>,
    cdo_template<&ctempl_lsubscript_lsuperscript_behaviour>,
    superscript_digit<'2'>,
    superscript_digit<'3'>,
    superscript_minus_one,
};

// Items 1, 2 and 3 insert the same root template; only 2 and 3 write the index, 3 or 4, as well.
constexpr std::array<cdo_item, 12> root_items = {
    cdo_template<&ctempl_sqrt_behaviour>,
    cdo_template<&ctempl_root_of_behaviour>,
    root_with_index<'3'>,
    root_with_index<'4'>,
    cdo_template<&ctempl_rsqrt_behaviour>,
    cdo_template<&ctempl_rroot_of_behaviour>,
    cdo_template<&ctempl_division_behaviour>,
    cdo_template<&ctempl_division_quotient_behaviour>,
    cdo_template<&ctempl_rdivision_behaviour>,
    cdo_template<&ctempl_rdivision_quotient_behaviour>,
    angle_division<stretchy_angle_division>,
    angle_division<stretchy_angle_division_variable>,
};

}  // namespace

// The spans point into constexpr arrays with static storage, so they stay valid for the whole run,
// and their lengths follow the arrays.
const std::span<const cdo_item> cdo_fence_items = fence_items;
const std::span<const cdo_item> cdo_fraction_items = fraction_items;
const std::span<const cdo_item> cdo_sbspscript_items = sbspscript_items;
const std::span<const cdo_item> cdo_root_items = root_items;
