/*
 * Holds the fixed table that ties each arrow code to its drawing class, its direction and two sets
 * of templates, and answers lookups in it. Each set is a bit mask, so a caller finds the row of a
 * code and tests one of its masks against the bit of a template id. The table is constant, so
 * returned row pointers stay valid.
 */
#include "templates/ctempl_arrow_codes.h"

#include <array>

#include "model/tree/template_ids.h"
#include "stretchy/cvariable_arrow.h"

namespace {

// One bit per template. The two masks differ on purpose: code 51 has made_by 0x30 and sized_by
// 0x36, so template 41 (0x02) does not create that harpoon but still sizes one it finds.
constexpr std::uint8_t t40 = 0x01;
constexpr std::uint8_t t41 = 0x02;
constexpr std::uint8_t t42 = 0x04;
constexpr std::uint8_t t43 = 0x08;
constexpr std::uint8_t t44 = 0x10;
constexpr std::uint8_t t63 = 0x20;
constexpr std::uint8_t all = t40 | t41 | t42 | t43 | t44 | t63;
constexpr std::uint8_t labelled = t40 | t41 | t42;

using enum arrow_direction;

// code, class, made by, sized by, direction
constexpr std::array<arrow_code_row, 13> arrow_codes = {{
    {29, &cvariable_leftarrow_behaviour, all, all, left},
    {30, &cvariable_rightarrow_behaviour, all, all, right},
    {31, &cvariable_leftrightarrow_behaviour, all, all, both},
    {45, &cvariable_sright_lleft_arrows_behaviour, labelled, labelled, none},
    {46, &cvariable_lright_sleft_arrows_behaviour, labelled, labelled, none},
    {47, &cvariable_lright_lleft_arrows_behaviour, labelled, labelled, none},
    {48, &cvariable_sright_lleft_harpoons_behaviour, labelled, labelled, none},
    {49, &cvariable_lright_sleft_harpoons_behaviour, labelled, labelled, none},
    {50, &cvariable_lright_lleft_harpoons_behaviour, labelled, labelled, none},
    {51, &cvariable_left_harpoon_up_behaviour, t44 | t63, t41 | t42 | t44 | t63, left},
    {52, &cvariable_left_harpoon_down_behaviour, t43, t41 | t42 | t43, left},
    {53, &cvariable_right_harpoon_up_behaviour, t44 | t63, t41 | t42 | t44 | t63, right},
    {54, &cvariable_right_harpoon_down_behaviour, t43, t41 | t42 | t43, right},
}};

}  // namespace

// An id outside the list yields 0, which makes every mask test fail.
std::uint8_t arrow_template_mask(std::uint32_t id) {
  switch (id) {
    case template_arrow_under_over_box: return t40;
    case template_arrow_under_box: return t41;
    case template_arrow_over_box: return t42;
    case template_underarrow: return t43;
    case template_overarrow: return t44;
    case template_centerarrow: return t63;
    default: return 0;
  }
}

// The parameter is wider than the stored codes, so a large value is compared whole and not cut
// down to a listed code.
const arrow_code_row* find_arrow_code(std::int64_t code) {
  for (const arrow_code_row& row : arrow_codes) {
    if (row.code == code) return &row;
  }
  return nullptr;
}
