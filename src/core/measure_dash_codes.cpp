/*
 * Turns a character code into the glyph to measure, or into the code page dash to write or draw,
 * and keeps no state. measured_code_of looks the code up in a small table and lets the face choose
 * between two columns; the other two functions are switches on the code alone, the drawing one
 * falling back on the writing one.
 */
#include "core/measure_dash_codes.h"

#include <algorithm>
#include <array>

#include "core/measure_qj_faces.h"

namespace {

struct special_code {
  std::uint16_t code;
  measured_code in_qj_face;
  measured_code in_other_face;
};

constexpr std::uint16_t hyphen = 45;
constexpr std::uint16_t digit_zero = 48;
constexpr std::uint16_t capital_m = 77;
constexpr std::uint16_t letter_n = 110;
constexpr std::uint16_t en_dash = 150;
constexpr std::uint16_t em_dash = 151;

constexpr std::array special_codes = {
    special_code{dash_en, {hyphen, letter_n}, {en_dash, 0}},
    special_code{dash_em, {hyphen, capital_m}, {em_dash, 0}},
    special_code{dash_zero_wide, {hyphen, digit_zero}, {hyphen, digit_zero}},
    special_code{dash_n_wide, {hyphen, letter_n}, {hyphen, letter_n}},
    special_code{dash_m_wide, {hyphen, capital_m}, {hyphen, capital_m}},
};

}  // namespace

measured_code measured_code_of(std::uint16_t code, std::string_view face) noexcept {
  const auto found = std::find_if(special_codes.begin(), special_codes.end(),
                                  [code](const special_code& special) { return special.code == code; });
  // An ordinary code such as 65 gives {65, 0} in any face, so its own glyph also sets the width.
  if (found == special_codes.end()) {
    return {code, 0};
  }
  // For example, 208 gives {45, 110} in a listed face, a hyphen as wide as n, but {150, 0} in
  // another; the rows for 301, 464 and 465 hold the same pair twice.
  return is_qj_face(face) ? found->in_qj_face : found->in_other_face;
}

std::uint8_t written_dash_of(std::uint16_t code) noexcept {
  switch (code) {
    case dash_zero_wide:
    case dash_n_wide:
      return en_dash;
    case dash_m_wide:
      return em_dash;
    default:
      return 0;
  }
}

std::uint8_t drawn_dash_of(std::uint16_t code) noexcept {
  switch (code) {
    case dash_en:
      return en_dash;
    case dash_em:
      return em_dash;
    default:
      return written_dash_of(code);
  }
}
