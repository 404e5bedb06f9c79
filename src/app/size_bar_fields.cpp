/*
 * Makes the seven texts of the size bar: width, height and baseline, then the four margins. The
 * first three are brought back from the view rate to points before conversion; the margins carry
 * their own unit and are not scaled.
 */
#include "app/size_bar_fields.h"

#include <cstdio>
#include <cstdlib>

#include "app/unit_text.h"
#include "core/rounding.h"

namespace {

constexpr int pica_index = 4;

std::string pica_text(float points) {
  // Rounds to whole points first, then splits by 12: 30 points give "2p6" and 11.6 give "1p0".
  const int p = round_to_int(points);
  char text[32];
  std::snprintf(text, sizeof text, "%0dp%0d", p / 12, p % 12);
  return text;
}

}  // namespace

std::array<std::string, 7> size_bar_texts(const size_bar_measures& measures, int unit_index) {
  const std::uint32_t rate = measures.view_rate == 0 ? 100 : measures.view_rate;
  const auto points = [rate](std::int64_t length) {
    // At a rate of 200, a length of 2400 or -2400 gives 1200 points; the baseline below skips
    // llabs and keeps its sign.
    return static_cast<float>(static_cast<double>(std::llabs(length)) * 100.0 / static_cast<double>(rate));
  };
  const float lengths[3] = {points(measures.width), points(measures.height),
                            static_cast<float>(static_cast<double>(measures.baseline) * 100.0 / static_cast<double>(rate))};
  std::array<std::string, 7> texts;
  if (unit_index == pica_index) {
    for (std::size_t i = 0; i < 3; ++i) texts[i] = pica_text(lengths[i]);
    for (std::size_t i = 0; i < 4; ++i) texts[3 + i] = pica_text(measures.margins[i].convert_to(cunit::pt, 0));
    return texts;
  }
  const bool known = unit_index >= 0 && unit_index < static_cast<int>(size_bar_units.size());
  // An index outside size_bar_units falls back to points.
  const std::int32_t unit = known ? size_bar_units[static_cast<std::size_t>(unit_index)].unit : cunit::pt;
  for (std::size_t i = 0; i < 3; ++i) texts[i] = format_decimal(cunit(cunit::pt, lengths[i]).convert_to(unit, 0), 2, false);
  for (std::size_t i = 0; i < 4; ++i) texts[3 + i] = format_decimal(measures.margins[i].convert_to(unit, 0), 3, false);
  return texts;
}
