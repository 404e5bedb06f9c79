// The bar, brace and arrow groups.
#include <array>

#include "editing/cdo_tables.h"
#include "editing/cdo_templates.h"
#include "editing/ceqn_editor.h"
#include "editing/insert_ui.h"
#include "templates/ctempl_kinds.h"

namespace {

template <std::int32_t code>
constexpr cdo_item over = cdo_template<&ctempl_over_behaviour, code>;
template <std::int32_t code>
constexpr cdo_item under = cdo_template<&ctempl_under_behaviour, code>;
template <const auto* behaviour, std::int32_t code>
constexpr cdo_item labelled_brace = cdo_template<behaviour, code>;
template <std::uint32_t symbol>
constexpr cdo_item wide = cdo_template<&ctempl_wide_behaviour, symbol>;

// The horizontal-fence dialog offers nothing to choose: it is shown and nothing is inserted.
bool horizontal_fence_dialog(ceqn_editor&, ceqn_do_info&) {
  current_insert_ui().show_horizontal_fence_dialog();
  return false;
}

template <const auto* behaviour, std::int32_t code>
constexpr cdo_item slot_arrow = cdo_template<behaviour, code>;
template <const auto* behaviour, std::int32_t code>
constexpr cdo_item labelled_arrow = cdo_template<behaviour, code>;

constexpr auto upper = &ctempl_upper_horizontal_behaviour;
constexpr auto lower = &ctempl_lower_horizontal_behaviour;

constexpr std::array<cdo_item, 28> overbar_items = {
    over<23>, under<23>, over<25>, under<25>,                          // 0-3 rules
    over<15>, under<16>, labelled_brace<upper, 15>, labelled_brace<lower, 16>,  // 4-7 braces
    over<19>, under<20>, labelled_brace<upper, 19>, labelled_brace<lower, 20>,  // 8-11 parentheses
    over<17>, under<18>, labelled_brace<upper, 17>, labelled_brace<lower, 18>,  // 12-15 brackets
    over<41>, over<42>, wide<523>, wide<525>,                          // 16-19 tilde, hat, wide accents
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,     // 20-26 unsupported
    horizontal_fence_dialog,                                           // 27
};

constexpr auto overarrow = &ctempl_overarrow_behaviour;
constexpr auto underarrow = &ctempl_underarrow_behaviour;
constexpr auto centerarrow = &ctempl_centerarrow_behaviour;

// Columns: over, under, through the slot.
constexpr std::array<cdo_item, 15> overarrow_items = {
    slot_arrow<overarrow, 30>, slot_arrow<overarrow, 29>, slot_arrow<overarrow, 31>, slot_arrow<overarrow, 53>, slot_arrow<overarrow, 51>,
    slot_arrow<underarrow, 30>, slot_arrow<underarrow, 29>, slot_arrow<underarrow, 31>, slot_arrow<underarrow, 54>, slot_arrow<underarrow, 52>,
    slot_arrow<centerarrow, 30>, slot_arrow<centerarrow, 29>, slot_arrow<centerarrow, 31>, slot_arrow<centerarrow, 53>, slot_arrow<centerarrow, 51>,
};

constexpr auto arrow_over = &ctempl_arrow_over_box_behaviour;
constexpr auto arrow_under = &ctempl_arrow_under_box_behaviour;
constexpr auto arrow_under_over = &ctempl_arrow_under_over_box_behaviour;

constexpr std::array<cdo_item, 27> longarrow_items = {
    labelled_arrow<arrow_over, 30>, labelled_arrow<arrow_over, 29>, labelled_arrow<arrow_over, 31>,  // 0-2
    labelled_arrow<arrow_under, 30>, labelled_arrow<arrow_under, 29>, labelled_arrow<arrow_under, 31>,  // 3-5
    labelled_arrow<arrow_under_over, 30>, labelled_arrow<arrow_under_over, 29>, labelled_arrow<arrow_under_over, 31>,  // 6-8
    labelled_arrow<arrow_over, 46>, labelled_arrow<arrow_over, 45>, labelled_arrow<arrow_over, 47>,  // 9-11
    labelled_arrow<arrow_under, 46>, labelled_arrow<arrow_under, 45>, labelled_arrow<arrow_under, 47>,  // 12-14
    labelled_arrow<arrow_under_over, 46>, labelled_arrow<arrow_under_over, 45>, labelled_arrow<arrow_under_over, 47>,  // 15-17
    labelled_arrow<arrow_over, 49>, labelled_arrow<arrow_over, 48>, labelled_arrow<arrow_over, 50>,  // 18-20
    labelled_arrow<arrow_under, 49>, labelled_arrow<arrow_under, 48>, labelled_arrow<arrow_under, 50>,  // 21-23
    labelled_arrow<arrow_under_over, 49>, labelled_arrow<arrow_under_over, 48>, labelled_arrow<arrow_under_over, 50>,  // 24-26
};

}  // namespace

const std::span<const cdo_item> cdo_overbar_items = overbar_items;
const std::span<const cdo_item> cdo_overarrow_items = overarrow_items;
const std::span<const cdo_item> cdo_longarrow_items = longarrow_items;
