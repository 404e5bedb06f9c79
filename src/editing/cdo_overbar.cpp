// The bar, brace and arrow groups.
#include <array>

#include "editing/cdo_tables.h"
#include "editing/cdo_templates.h"
#include "editing/ceqn_editor.h"
#include "editing/insert_ui.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/stretchy_codes.h"
#include "templates/ctempl_kinds.h"

namespace {

// Binds the code at compile time, so an entry is complete as it stands and the tables need no
// second column of codes beside them.
template <std::int32_t code>
constexpr cdo_item over = cdo_template<&ctempl_over_behaviour, code>;
template <std::int32_t code>
constexpr cdo_item under = cdo_template<&ctempl_under_behaviour, code>;
// const auto* accepts a behaviour object of whatever type. The pointer is a template argument, so
// it must be a constant address, which is why upper and lower below are constexpr.
template <const auto* behaviour, std::int32_t code>
constexpr cdo_item labelled_brace = cdo_template<behaviour, code>;
// Takes a symbol id from symbol_ids.h where over and under take a stretchy code, hence the
// unsigned parameter.
template <std::uint32_t symbol>
constexpr cdo_item wide = cdo_template<&ctempl_wide_behaviour, symbol>;

// The horizontal-fence dialog offers nothing to choose: it is shown and nothing is inserted.
bool horizontal_fence_dialog(ceqn_editor&, ceqn_do_info&) {
  // Nothing is read back from the dialog, and both parameters are unnamed, so neither the editor
  // nor the undo record is touched here.
  current_insert_ui().show_horizontal_fence_dialog();
  return false;
}

// Has the same expansion as labelled_brace and labelled_arrow; the separate names only tell the
// reader of a table which kind of entry stands there.
template <const auto* behaviour, std::int32_t code>
constexpr cdo_item slot_arrow = cdo_template<behaviour, code>;
template <const auto* behaviour, std::int32_t code>
constexpr cdo_item labelled_arrow = cdo_template<behaviour, code>;

// The behaviour tells items apart that share a code: item 4 is over<stretchy_overbrace>, while
// item 6 pairs the same code with upper.
constexpr auto upper = &ctempl_upper_horizontal_behaviour;
constexpr auto lower = &ctempl_lower_horizontal_behaviour;

// Position is the item number, so entries can't be dropped or reordered freely. The seven nulls
// hold places 20 to 26: with one fewer, horizontal_fence_dialog would slide to 26 and std::array
// would fill place 27 with an empty entry, without a compile error.
constexpr std::array<cdo_item, 28> overbar_items = {
    // 0-3 rules
    over<stretchy_horizontal_line>, under<stretchy_horizontal_line>, over<stretchy_horizontal_double_line>,
    under<stretchy_horizontal_double_line>,
    // 4-7 braces
    over<stretchy_overbrace>, under<stretchy_underbrace>, labelled_brace<upper, stretchy_overbrace>,
    labelled_brace<lower, stretchy_underbrace>,
    // 8-11 parentheses
    over<stretchy_overparen>, under<stretchy_underparen>, labelled_brace<upper, stretchy_overparen>,
    labelled_brace<lower, stretchy_underparen>,
    // 12-15 brackets
    over<stretchy_overbracket>, under<stretchy_underbracket>, labelled_brace<upper, stretchy_overbracket>,
    labelled_brace<lower, stretchy_underbracket>,
    // 16-19 tilde, hat, wide accents
    over<stretchy_overtilde>, over<stretchy_overhat>, wide<symbol_widehat>, wide<symbol_widetriangle>,
    // 20-26 unsupported
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // 27
    horizontal_fence_dialog,
};

// The table below has five entries for each placement, so an item is 5 * placement + arrow. Item 8
// is 5 * 1 + 3: underarrow with the right harpoon. The underarrow group uses the down harpoons,
// the other two groups the up ones.
constexpr auto overarrow = &ctempl_overarrow_behaviour;
constexpr auto underarrow = &ctempl_underarrow_behaviour;
constexpr auto centerarrow = &ctempl_centerarrow_behaviour;

// Columns: over, under, through the slot.
constexpr std::array<cdo_item, 15> overarrow_items = {
    slot_arrow<overarrow, stretchy_rightarrow>, slot_arrow<overarrow, stretchy_leftarrow>,
    slot_arrow<overarrow, stretchy_leftrightarrow>, slot_arrow<overarrow, stretchy_right_harpoon_up>,
    slot_arrow<overarrow, stretchy_left_harpoon_up>,
    slot_arrow<underarrow, stretchy_rightarrow>, slot_arrow<underarrow, stretchy_leftarrow>,
    slot_arrow<underarrow, stretchy_leftrightarrow>, slot_arrow<underarrow, stretchy_right_harpoon_down>,
    slot_arrow<underarrow, stretchy_left_harpoon_down>,
    slot_arrow<centerarrow, stretchy_rightarrow>, slot_arrow<centerarrow, stretchy_leftarrow>,
    slot_arrow<centerarrow, stretchy_leftrightarrow>, slot_arrow<centerarrow, stretchy_right_harpoon_up>,
    slot_arrow<centerarrow, stretchy_left_harpoon_up>,
};

constexpr auto arrow_over = &ctempl_arrow_over_box_behaviour;
constexpr auto arrow_under = &ctempl_arrow_under_box_behaviour;
constexpr auto arrow_under_over = &ctempl_arrow_under_over_box_behaviour;

// Three nested orders make the number: 9 * family (single arrows, arrow pairs, harpoon pairs) + 3
// * placement (over, under, both) + direction. Item 16 is 9 * 1 + 3 * 2 + 1, so arrow_under_over
// with stretchy_sright_lleft_arrows. A new placement or direction would renumber what follows.
constexpr std::array<cdo_item, 27> longarrow_items = {
    // 0-2
    labelled_arrow<arrow_over, stretchy_rightarrow>, labelled_arrow<arrow_over, stretchy_leftarrow>,
    labelled_arrow<arrow_over, stretchy_leftrightarrow>,
    // 3-5
    labelled_arrow<arrow_under, stretchy_rightarrow>, labelled_arrow<arrow_under, stretchy_leftarrow>,
    labelled_arrow<arrow_under, stretchy_leftrightarrow>,
    // 6-8
    labelled_arrow<arrow_under_over, stretchy_rightarrow>, labelled_arrow<arrow_under_over, stretchy_leftarrow>,
    labelled_arrow<arrow_under_over, stretchy_leftrightarrow>,
    // 9-11
    labelled_arrow<arrow_over, stretchy_lright_sleft_arrows>, labelled_arrow<arrow_over, stretchy_sright_lleft_arrows>,
    labelled_arrow<arrow_over, stretchy_lright_lleft_arrows>,
    // 12-14
    labelled_arrow<arrow_under, stretchy_lright_sleft_arrows>,
    labelled_arrow<arrow_under, stretchy_sright_lleft_arrows>,
    labelled_arrow<arrow_under, stretchy_lright_lleft_arrows>,
    // 15-17
    labelled_arrow<arrow_under_over, stretchy_lright_sleft_arrows>,
    labelled_arrow<arrow_under_over, stretchy_sright_lleft_arrows>,
    labelled_arrow<arrow_under_over, stretchy_lright_lleft_arrows>,
    // 18-20
    labelled_arrow<arrow_over, stretchy_lright_sleft_harpoons>,
    labelled_arrow<arrow_over, stretchy_sright_lleft_harpoons>,
    labelled_arrow<arrow_over, stretchy_lright_lleft_harpoons>,
    // 21-23
    labelled_arrow<arrow_under, stretchy_lright_sleft_harpoons>,
    labelled_arrow<arrow_under, stretchy_sright_lleft_harpoons>,
    labelled_arrow<arrow_under, stretchy_lright_lleft_harpoons>,
    // 24-26
    labelled_arrow<arrow_under_over, stretchy_lright_sleft_harpoons>,
    labelled_arrow<arrow_under_over, stretchy_sright_lleft_harpoons>,
    labelled_arrow<arrow_under_over, stretchy_lright_lleft_harpoons>,
};

}  // namespace

// The spans only point at the arrays, which is sound because arrays at namespace scope live as
// long as the program. Each span takes its length from its array.
const std::span<const cdo_item> cdo_overbar_items = overbar_items;
const std::span<const cdo_item> cdo_overarrow_items = overarrow_items;
const std::span<const cdo_item> cdo_longarrow_items = longarrow_items;
