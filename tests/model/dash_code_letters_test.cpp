#include <cstdint>

#include <gtest/gtest.h>

#include "core/measure_dash_codes.h"
#include "model/elements/celem_accent_types.h"
#include "model/elements/celem_dash_letters.h"
#include "model/settings/symbol_ids.h"

namespace {

// Each character whose code the model keeps for a dash is its letter under the accent type that draws
// the character's own mark; every other code, Ð among them (it has no accent form), has no letter.
TEST(DashCodeLetters, EachDashCodeCharacterIsItsLetterUnderItsMark) {
  const struct {
    std::uint32_t code;
    char letter;
    std::uint16_t mark;  // the symbol the accent draws; 0: no letter
  } cases[] = {
      {0x00D1, 'N', symbol_tilde},  // Ñ
      {0x012D, 'i', symbol_breve},  // ĭ
      {0x01D0, 'i', symbol_check},  // ǐ
      {0x01D1, 'O', symbol_check},  // Ǒ
      {0x00D0, 0, 0},               // Ð
      {'N', 0, 0},
      {0x0100D1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const dash_code_letter letter = dash_code_letter_of(c.code);
    EXPECT_EQ(letter.letter, c.letter);
    if (c.letter == 0) continue;
    EXPECT_NE(measured_code_of(static_cast<std::uint16_t>(c.code), "Times New Roman").glyph, c.code);
    ASSERT_GE(letter.accent_type, 0);
    ASSERT_LT(letter.accent_type, accent_type_count);
    EXPECT_EQ(accent_types[static_cast<std::size_t>(letter.accent_type)].symbol, c.mark);
  }
}

}  // namespace
