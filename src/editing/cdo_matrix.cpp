// The matrix, framed-box, space, strut and alignment-mark groups.
#include <array>
#include <memory>
#include <utility>

#include "core/measure_dash_codes.h"
#include "editing/cdo_rules.h"
#include "editing/cdo_tables.h"
#include "editing/cdo_templates.h"
#include "editing/ceqn_editor.h"
#include "editing/insert_ui.h"
#include "model/editstate/caction_blockdelete.h"
#include "model/elements/celem_char.h"
#include "model/elements/celem_controls.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/editstate/ceqn_do_info.h"
#include "model/editstate/cinfo_do_insert.h"
#include "model/settings/matrix_settings.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/template_ids.h"
#include "templates/ctempl_kinds.h"

namespace {

// Both alignments apply to the matrices of fixed size only; the dialog path passes its own
// settings instead.
constexpr std::int32_t matrix_column_align = 1;
constexpr std::int32_t matrix_row_align = 0;
constexpr std::int32_t no_frame_style = 10;
constexpr std::int32_t shape_page = 3;

template <std::int32_t columns, std::int32_t rows>
bool matrix(ceqn_editor& editor, ceqn_do_info& out) {
  // Columns come before rows, here and in the template arguments: matrix<2, 1> is one row of two
  // cells.
  return ctempl_matrix_behaviour.insert_at_caret(editor, out, columns, rows, matrix_column_align, matrix_row_align);
}

template <std::int32_t first, std::int32_t second>
bool matrix_from_dialog(ceqn_editor& editor, ceqn_do_info& out) {
  matrix_settings settings;
  // The settings are used only after the dialog returns true; otherwise nothing is inserted and
  // out is untouched.
  if (!current_insert_ui().choose_matrix(first, second, settings)) return false;
  return ctempl_matrix_behaviour.insert_from_dialog(editor, out, settings);
}

// The cell of a matrix at a column and row counted from 1; null outside the matrix.
ceq* matrix_cell(const ceq* node, int column, int row) {
  // A matrix is stored by columns: its children are the column stacks, and the children of a stack
  // are its cells from the top. Column 3, row 2 takes two steps along the stacks, then goes down
  // to the first cell and takes one step more.
  ceq* stack = node != nullptr ? node->child : nullptr;
  for (; stack != nullptr && column > 1; --column) stack = stack->next;
  ceq* cell = stack != nullptr ? stack->child : nullptr;
  for (; cell != nullptr && row > 1; --row) cell = cell->next;
  return cell;
}

// One dot character and its cell, with column and row counted from 1 as matrix_cell expects.
struct dot_preset {
  std::uint32_t symbol;
  int column;
  int row;
};

// A matrix with dots in some cells.
template <std::int32_t columns, std::int32_t rows, std::size_t count, const std::array<dot_preset, count>& dots>
bool dotted_matrix(ceqn_editor& editor, ceqn_do_info& out) {
  if (!matrix<columns, rows>(editor, out)) return false;
  // The static_cast relies on a successful matrix insert leaving a cinfo_do_insert in out; the
  // early return above keeps failed inserts away from it.
  const ceq* const node = static_cast<const cinfo_do_insert*>(out.record())->inserted;
  for (const dot_preset& dot : dots) {
    cdo_fill_slot(matrix_cell(node, dot.column, dot.row), cdo_preset_char(editor, char_symbol, dot.symbol, 0, false));
  }
  return true;
}

constexpr std::array<dot_preset, 1> row_dots = {{{symbol_cdots, 2, 1}}};
constexpr std::array<dot_preset, 1> column_dots = {{{symbol_vdots, 1, 2}}};
// The dots fill the middle row and middle column of a 3 by 3 matrix, five of nine cells, and the
// four corners stay free for entries.
constexpr std::array<dot_preset, 5> square_dots = {{
    {symbol_vdots, 1, 2},
    {symbol_vdots, 3, 2},
    {symbol_cdots, 2, 1},
    {symbol_cdots, 2, 3},
    {symbol_ddots, 2, 2},
}};

constexpr std::array<cdo_item, 15> matrix_items = {
    matrix<2, 1>, matrix<1, 2>, matrix<2, 2>, matrix<3, 1>, matrix<1, 3>, matrix<3, 3>,
    matrix<4, 1>, matrix<1, 4>, matrix<4, 4>,
    matrix_from_dialog<4, 1>, matrix_from_dialog<1, 4>, matrix_from_dialog<4, 4>,
    dotted_matrix<3, 1, 1, row_dots>, dotted_matrix<1, 3, 1, column_dots>, dotted_matrix<3, 3, 5, square_dots>,
};

template <std::int32_t style>
constexpr cdo_item framed_box = cdo_template<&ctempl_box_behaviour, style>;

// The framed box the frame dialog would change: the one before the caret, or the one the caret
// is in; null with a selection or when there is none.
ceq* frame_to_change(const ceqn_editor& editor) {
  if (editor.has_selection != 0) return nullptr;
  // Without a caret node the search starts at the caret box. The starting node is tested first,
  // then its parents from the inside out, so with nested frames the innermost one is found.
  ceq* node = editor.caret_node != nullptr ? editor.caret_node : editor.caret_box;
  if (node != nullptr && node->kind == kind_template && node->subtype == template_box) return node;
  for (node = node != nullptr ? node->parent : nullptr; node != nullptr; node = node->parent) {
    if (node->kind == kind_template && node->subtype == template_box) return node;
  }
  return nullptr;
}

// The frame dialog: a new framed box, or a change of the frame at the caret, which records its
// own undo step.
bool frame_from_dialog(ceqn_editor& editor, ceqn_do_info& out) {
  std::int32_t style = no_frame_style;
  bool existing = false;
  if (const ceq* const box = frame_to_change(editor); box != nullptr && box->child != nullptr) {
    // The style sits on the second child of the template, hence child->next. If there is no style
    // there, existing stays false and the dialog is opened as for a new frame, with
    // no_frame_style.
    if (const auto* const frame = ceq_info_as<cinfo_boxstyle>(box->child->next); frame != nullptr) {
      style = frame->style;
      existing = true;
    }
  }
  insert_ui::frame_choice choice;
  if (!current_insert_ui().choose_frame(style, existing, choice)) return false;
  // A wish to change counts only when a frame was found. In every other case a new box is
  // inserted, even with the caret inside a frame.
  if (existing && choice.change) return editor.change_frame_type(choice.style);
  return ctempl_box_behaviour.insert_at_caret(editor, out, choice.style);
}

// Item numbers are not style numbers: item 1 gives style 5 and item 7 gives style 9.
constexpr std::array<cdo_item, 10> box_items = {
    framed_box<0>, framed_box<5>, framed_box<1>, framed_box<2>, framed_box<3>,
    framed_box<4>, framed_box<7>, framed_box<9>, framed_box<8>, frame_from_dialog,
};

template <std::uint32_t type>
bool space(ceqn_editor& editor, ceqn_do_info& out) {
  return celem_space::insert_at_caret(editor, out, type);
}

template <std::uint32_t code>
bool text_char(ceqn_editor& editor, ceqn_do_info& out) {
  return celem_char::insert_at_caret(editor, out, char_text, code);
}

// A space, "-" and a space, recorded as one run so that one undo takes all three out.
bool space_dash_space(ceqn_editor& editor, ceqn_do_info& out) {
  auto run = std::make_unique<cinfo_do_insert>();
  ceqn_do_info step;
  // If the first space fails, out has not been touched and there is nothing to record.
  if (!celem_space::insert_at_caret(editor, step, 0)) return false;
  auto* const first = static_cast<cinfo_do_insert*>(step.record());
  run->first = first->inserted;
  run->inserted = first->inserted;
  // Taken over before step goes to the next insert, which writes its own record there. Without it,
  // undo could not bring back what the first insert deleted.
  run->deletion = std::move(first->deletion);
  // After each insert the caret node is the new element, so inserted moves along to the last one
  // that succeeded. The second space is tried only after the dash went in.
  if (celem_char::insert_at_caret(editor, step, char_text, '-')) {
    run->inserted = editor.caret_node;
    if (celem_space::insert_at_caret(editor, step, 0)) run->inserted = editor.caret_node;
  }
  // A run of one element is recorded with first null, like a plain insert. When all three go in,
  // first is the leading space and inserted the trailing one.
  if (run->inserted == run->first) run->first = nullptr;
  out.set_symbol(std::move(run));
  // The flags are set before relayout so that it takes the whole caret box as changed.
  ceq_set_subtree_flags(editor.caret_box, flag_changed, true);
  ceq_set_subtree_flags(editor.caret_box, flag_drawn | flag_laid_out, false);
  editor.relayout(editor.caret_box);
  return true;
}

// Only opens a page, so it returns false and leaves out empty: there is no insert to undo.
bool style_sheet_shape_page(ceqn_editor&, ceqn_do_info&) {
  current_insert_ui().show_style_sheet(shape_page);
  return false;
}

// The template argument is the space type, not the item number: item 0 inserts type 25, and type
// 0, which space_dash_space also uses, is item 14.
constexpr std::array<cdo_item, 42> space_items = {
    space<25>, space<7>,  space<2>,  space<8>,  space<3>,  space<4>,  space<6>,  space<26>, space<9>,  space<10>,  // 0-9
    space<11>, space<12>, space<13>, space<14>, space<0>,  space<23>, space<1>,  space<15>, space<16>, space<17>,  // 10-19
    space<5>,  space<24>, space<18>, space<19>, space<20>, space<21>, space<22>, space<28>, space<30>, space<31>,  // 20-29
    space<32>, space<33>, space<34>, space<36>, space<37>,  // 30-34
    space_dash_space,  // 35
    // 36-40 dashes
    text_char<dash_en>, text_char<dash_em>, text_char<dash_n_wide>, text_char<dash_m_wide>, text_char<dash_zero_wide>,
    style_sheet_shape_page,  // 41
};

// An adapter: these inserts take a ceqn_edit_state, so their signature does not match the table's
// items, and the editor is converted in the call.
template <bool (*insert)(ceqn_edit_state&, ceqn_do_info&)>
bool strut(ceqn_editor& editor, ceqn_do_info& out) {
  return insert(editor, out);
}

// Needed beside strut because this insert takes a code as a third argument.
template <std::uint32_t code>
bool height_strut(ceqn_editor& editor, ceqn_do_info& out) {
  return celem_mathstrut_h::insert_at_caret(editor, out, code);
}

constexpr std::array<cdo_item, 6> phantom_items = {
    strut<celem_mathstrut::insert_at_caret>,
    strut<celem_mathstrut_ascent::insert_at_caret>,
    strut<celem_mathstrut_descent::insert_at_caret>,
    height_strut<3>,
    height_strut<4>,
    height_strut<5>,
};

// Uses the strut adapter only for its signature.
constexpr std::array<cdo_item, 1> align_items = {
    strut<celem_align::insert_at_caret>,
};

}  // namespace

// The arrays have static storage, so these views hold for the whole run.
const std::span<const cdo_item> cdo_matrix_items = matrix_items;
const std::span<const cdo_item> cdo_box_items = box_items;
const std::span<const cdo_item> cdo_space_items = space_items;
const std::span<const cdo_item> cdo_phantom_items = phantom_items;
const std::span<const cdo_item> cdo_align_items = align_items;
