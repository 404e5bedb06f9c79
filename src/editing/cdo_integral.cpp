// The integral, sum, large-operator and limit groups.
#include <array>

#include "editing/cdo_tables.h"
#include "editing/cdo_templates.h"
#include "editing/ceqn_editor.h"
#include "editing/insert_ui.h"
#include "model/elements/celem_char.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/ceq.h"
#include "templates/ctempl_kinds.h"

namespace {

// Handed over as the last argument of every large operator below, so the entries differ only in
// behaviour and symbol.
constexpr std::int32_t operator_value = 1;

// Shift held at the moment of the command gives a stretchy sign.
template <const auto* behaviour, std::uint32_t type, std::int32_t count>
bool integral(ceqn_editor& editor, ceqn_do_info& out) {
  // Shift is read when the item runs, not when the table is built, so one entry serves both forms
  // of the sign.
  const std::int32_t stretchy = current_insert_ui().shift_held() ? 1 : 0;
  // The stretchy flag goes first, then type and count: integral<int_sub, 0, 2> with Shift held
  // passes 1, 0, 2, and without it 0, 0, 2.
  return behaviour->insert_at_caret(editor, out, stretchy, type, count);
}

// Everything is fixed at compile time here; unlike the integrals, these items do not look at
// Shift.
template <const auto* behaviour, std::uint32_t symbol>
constexpr cdo_item large_operator = cdo_template<behaviour, symbol, operator_value>;

// Puts in the sign as a single symbol character, with no template and so no slots around it. The
// symbol is the one the sum templates use.
bool sum_symbol(ceqn_editor& editor, ceqn_do_info& out) {
  return celem_char::insert_at_caret(editor, out, char_symbol, symbol_sum);
}

// Short names for the behaviours, which are passed as template arguments by address. The integral
// table uses them in this order, five to a row, so an item number is row times 5 plus column, both
// from 0: item 12 is row 2, column 2, the int_sub form of type 0, count 3. Types 0 and 1 have rows
// for counts 1 to 3, types 2 and 3 only for count 1.
constexpr auto int_box = &ctempl_int_box_behaviour;
constexpr auto int_under = &ctempl_int_under_box_behaviour;
constexpr auto int_sub = &ctempl_int_sub_box_behaviour;
constexpr auto int_under_over = &ctempl_int_under_over_box_behaviour;
constexpr auto int_sub_super = &ctempl_int_sub_super_box_behaviour;

// Rows: the sign (type, count); columns: the templates 30, 33, 31, 34, 32.
constexpr std::array<cdo_item, 40> integral_items = {
    integral<int_box, 0, 1>, integral<int_under, 0, 1>, integral<int_sub, 0, 1>, integral<int_under_over, 0, 1>, integral<int_sub_super, 0, 1>,
    integral<int_box, 0, 2>, integral<int_under, 0, 2>, integral<int_sub, 0, 2>, integral<int_under_over, 0, 2>, integral<int_sub_super, 0, 2>,
    integral<int_box, 0, 3>, integral<int_under, 0, 3>, integral<int_sub, 0, 3>, integral<int_under_over, 0, 3>, integral<int_sub_super, 0, 3>,
    integral<int_box, 1, 1>, integral<int_under, 1, 1>, integral<int_sub, 1, 1>, integral<int_under_over, 1, 1>, integral<int_sub_super, 1, 1>,
    integral<int_box, 1, 2>, integral<int_under, 1, 2>, integral<int_sub, 1, 2>, integral<int_under_over, 1, 2>, integral<int_sub_super, 1, 2>,
    integral<int_box, 1, 3>, integral<int_under, 1, 3>, integral<int_sub, 1, 3>, integral<int_under_over, 1, 3>, integral<int_sub_super, 1, 3>,
    integral<int_box, 2, 1>, integral<int_under, 2, 1>, integral<int_sub, 2, 1>, integral<int_under_over, 2, 1>, integral<int_sub_super, 2, 1>,
    integral<int_box, 3, 1>, integral<int_under, 3, 1>, integral<int_sub, 3, 1>, integral<int_under_over, 3, 1>, integral<int_sub_super, 3, 1>,
};

// The column order differs from the integrals: under_over comes before sub here. In the operator
// table item 13 is row 2, column 3, which is op_sub with symbol 84; the same item number among the
// integrals is an under_over form.
constexpr auto op_box = &ctempl_op_box_behaviour;
constexpr auto op_under = &ctempl_op_under_box_behaviour;
constexpr auto op_under_over = &ctempl_op_under_over_box_behaviour;
constexpr auto op_sub = &ctempl_op_sub_box_behaviour;
constexpr auto op_sub_super = &ctempl_op_sub_super_box_behaviour;

// The first five keep the column order of the operator table; the sixth has no template.
constexpr std::array<cdo_item, 6> sum_items = {
    large_operator<op_box, symbol_sum>, large_operator<op_under, symbol_sum>, large_operator<op_under_over, symbol_sum>,
    large_operator<op_sub, symbol_sum>, large_operator<op_sub_super, symbol_sum>, sum_symbol,
};

// Rows: the operator; columns: the templates 35, 38, 39, 36, 37.
constexpr std::array<cdo_item, 40> largeop_items = {
    large_operator<op_box, 389>, large_operator<op_under, 389>, large_operator<op_under_over, 389>, large_operator<op_sub, 389>, large_operator<op_sub_super, 389>,  // prod
    large_operator<op_box, 145>, large_operator<op_under, 145>, large_operator<op_under_over, 145>, large_operator<op_sub, 145>, large_operator<op_sub_super, 145>,  // coprod
    large_operator<op_box, 84>,  large_operator<op_under, 84>,  large_operator<op_under_over, 84>,  large_operator<op_sub, 84>,  large_operator<op_sub_super, 84>,   // bigcap
    large_operator<op_box, 86>,  large_operator<op_under, 86>,  large_operator<op_under_over, 86>,  large_operator<op_sub, 86>,  large_operator<op_sub_super, 86>,   // bigcup
    large_operator<op_box, 94>,  large_operator<op_under, 94>,  large_operator<op_under_over, 94>,  large_operator<op_sub, 94>,  large_operator<op_sub_super, 94>,   // biguplus
    large_operator<op_box, 90>,  large_operator<op_under, 90>,  large_operator<op_under_over, 90>,  large_operator<op_sub, 90>,  large_operator<op_sub_super, 90>,   // bigsqcup
    large_operator<op_box, 96>,  large_operator<op_under, 96>,  large_operator<op_under_over, 96>,  large_operator<op_sub, 96>,  large_operator<op_sub_super, 96>,   // bigwedge
    large_operator<op_box, 95>,  large_operator<op_under, 95>,  large_operator<op_under_over, 95>,  large_operator<op_sub, 95>,  large_operator<op_sub_super, 95>,   // bigvee
};

// These entries name a behaviour and nothing else, as there is no sign, count or symbol to choose.
// Take care with the similar names: ctempl_op_sub_behaviour here is a different object from
// ctempl_op_sub_box_behaviour, which op_sub stands for above.
constexpr std::array<cdo_item, 12> limit_items = {
    cdo_template<&ctempl_over_script_behaviour>,
    cdo_template<&ctempl_under_script_behaviour>,
    cdo_template<&ctempl_under_over_script_behaviour>,
    cdo_template<&ctempl_slot_full_behaviour>,
    cdo_template<&ctempl_op_super_behaviour>,
    cdo_template<&ctempl_op_sub_behaviour>,
    cdo_template<&ctempl_op_sub_super_behaviour>,
    cdo_template<&ctempl_slot_symbol_behaviour>,
    cdo_template<&ctempl_op_over_behaviour>,
    cdo_template<&ctempl_op_under_behaviour>,
    cdo_template<&ctempl_op_under_over_behaviour>,
    cdo_template<&ctempl_buildrel_behaviour>,
};

}  // namespace

// Views of the arrays above, not copies: an entry added there, with the array size raised, shows
// up here with no further change.
const std::span<const cdo_item> cdo_integral_items = integral_items;
const std::span<const cdo_item> cdo_sum_items = sum_items;
const std::span<const cdo_item> cdo_largeop_items = largeop_items;
const std::span<const cdo_item> cdo_limit_items = limit_items;
