#include <array>
#include <cstddef>

#include "model/settings/ceqn_table.h"

namespace {

// Proportions of the drawn radical sign, written in the settings block as "\ROOT(".
constexpr std::array<float, ceqn_table::root_ratio_count> root_ratios = {
    0.05f,
    0.6f,
    0.15f,
    0.23f,
    0.085f,
};

}  // namespace

float ceqn_table::root_ratio(std::int32_t i) {
  if (i < 0 || i >= root_ratio_count) {
    return root_ratios[0];
  }
  return root_ratios[static_cast<std::size_t>(i)];
}
