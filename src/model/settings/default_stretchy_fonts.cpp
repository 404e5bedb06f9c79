/*
 * Looks up the font index of a stretchy code in a fixed table indexed by the code itself, and
 * answers with one common font for a code outside the table.
 */
#include <array>
#include <cstddef>

#include "model/settings/ceqn_table.h"
#include "model/tree/stretchy_codes.h"

namespace {

// The answer for codes outside the table; the entries inside it are either this value or 12.
constexpr std::int32_t common_font = 9;

// Font index of each stretchy code when it is drawn from a font.
constexpr std::array<std::int32_t, stretchy_code_count> stretchy_fonts = {
    9,  // 0
    12,  // 1
    12,  // 2
    12,  // 3
    12,  // 4
    12,  // 5
    12,  // 6
    12,  // 7
    12,  // 8
    9,  // 9
    9,  // 10
    12,  // 11
    12,  // 12
    12,  // 13
    12,  // 14
    12,  // 15
    12,  // 16
    12,  // 17
    12,  // 18
    12,  // 19
    12,  // 20
    9,  // 21
    9,  // 22
    9,  // 23
    9,  // 24
    9,  // 25
    9,  // 26
    9,  // 27
    9,  // 28
    9,  // 29
    9,  // 30
    9,  // 31
    9,  // 32
    12,  // 33
    12,  // 34
    9,  // 35
    9,  // 36
    9,  // 37
    9,  // 38
    12,  // 39
    12,  // 40
    12,  // 41
    12,  // 42
    12,  // 43
    12,  // 44
    9,  // 45
    9,  // 46
    9,  // 47
    9,  // 48
    9,  // 49
    9,  // 50
    9,  // 51
    9,  // 52
    9,  // 53
    9,  // 54
    9,  // 55
    9,  // 56
    9,  // 57
    9,  // 58
    9,  // 59
    9,  // 60
    9,  // 61
    9,  // 62
    12,  // 63
    12,  // 64
    12,  // 65
    12,  // 66
    12,  // 67
    12,  // 68
};

}  // namespace

std::int32_t ceqn_table::stretchy_font(std::int32_t code) {
  // The negative test must come before the unsigned cast below, which would turn -1 into a huge
  // index. So -1 gives 9 here, while code 8 reads 12 from the table and code 9 reads 9.
  if (code < 0 || code >= static_cast<std::int32_t>(stretchy_code_count)) {
    return common_font;
  }
  return stretchy_fonts[static_cast<std::size_t>(code)];
}
