/*
 * Computes the four margins of an exported picture from the equation's spacing entries, with the
 * full size in points as the base of each conversion.
 */
#include "app/clipboard/picture_margins.h"

#include <cstdint>

#include "model/tree/ceqn.h"

namespace {

constexpr std::int32_t left_margin_entry = 57;
constexpr std::int32_t right_margin_entry = 58;
constexpr std::int32_t top_margin_entry = 59;
constexpr std::int32_t bottom_margin_entry = 60;

}  // namespace

myrect get_picture_margins(const ceqn* equation, int unit, int rate_percent) {
  if (equation == nullptr) return myrect();
  const auto base = static_cast<float>(equation->full_size_points());
  const auto margin = [&](std::int32_t entry) {
    const long long whole = static_cast<long long>(equation->spacing(entry).convert_to(unit, base));
    // The product is taken in long long before the division; a margin of 7 at 150 percent gives
    // 1050 / 100 = 10.
    return static_cast<std::int32_t>(whole * rate_percent / 100);
  };
  return myrect(margin(left_margin_entry), margin(top_margin_entry), margin(right_margin_entry),
                margin(bottom_margin_entry));
}
