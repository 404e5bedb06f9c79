/*
 * Maps dash codes to what the model holds in their place: a table gives a letter with its accent,
 * and dash_en alone gives double-byte text.
 */
#include "model/elements/celem_dash_letters.h"

#include <array>

#include "core/measure_dash_codes.h"
#include "platform/wide_char_faces.h"

namespace {

// Accent types of celem_accent_types.cpp.
constexpr std::int32_t tilde_accent = 4;
constexpr std::int32_t caron_accent = 11;
constexpr std::int32_t breve_accent = 13;

constexpr std::array<dash_code_letter, 4> dash_code_letters = {{
    {dash_em, 'N', tilde_accent},
    {dash_zero_wide, 'i', breve_accent},
    {dash_n_wide, 'i', caron_accent},
    {dash_m_wide, 'O', caron_accent},
}};

// Ð in CP949.
constexpr std::string_view eth_in_korean = "\xA8\xA2";

}  // namespace

dash_code_letter dash_code_letter_of(std::uint32_t code) noexcept {
  for (const dash_code_letter& row : dash_code_letters) {
    if (row.code == code) return row;
  }
  // This default row has code 0 rather than the code asked for, so callers should test the letter.
  return {};
}

std::string_view dash_code_wide_text(std::uint32_t code, std::string_view face) {
  // The face matters for dash_en only; other codes return before its code page is looked up.
  if (code != dash_en || platform::wide_char_code_page(face) != platform::code_page::korean_949) return {};
  return eth_in_korean;
}
