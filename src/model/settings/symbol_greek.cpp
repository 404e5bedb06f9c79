#include "model/settings/symbol_greek.h"

#include <algorithm>
#include <array>

namespace {

// Symbol codes in ascending order.
constexpr std::array<std::int32_t, 25> upper_greek = {
    0, 2, 5, 7, 10, 11, 14, 16, 18, 19, 27, 28, 29, 30, 32, 33, 34, 36, 41, 44, 45, 48, 52, 53, 673,
};

constexpr std::array<std::int32_t, 32> lower_greek = {
    57, 81, 133, 163, 183, 189, 197, 233, 239, 240, 294, 339, 347, 348, 375, 376,
    391, 400, 418, 458, 460, 498, 501, 503, 504, 506, 507, 512, 528, 530, 674, 675,
};

static_assert(std::ranges::is_sorted(upper_greek) && std::ranges::is_sorted(lower_greek));

}  // namespace

bool is_upper_greek_symbol(std::int32_t code) {
  return std::ranges::binary_search(upper_greek, code);
}

bool is_lower_greek_symbol(std::int32_t code) {
  return std::ranges::binary_search(lower_greek, code);
}
