/*
 * Defines the shared behaviour objects of the integral signs and turns a node's stored code into a
 * sign count.
 */
#include "stretchy/cvariable_integral.h"

#include <algorithm>

#include "model/tree/ceq.h"

namespace {

constexpr std::uint32_t max_signs = 64;

}  // namespace

const cvariable_integral cvariable_integral_behaviour;
const cvariable_ointegral cvariable_ointegral_behaviour;
const cvariable_oint_arrow_r cvariable_oint_arrow_r_behaviour;
const cvariable_oint_arrow_l cvariable_oint_arrow_l_behaviour;

int integral_sign_count(const ceq* node) {
  // A missing node counts as one sign; codes 0, 3 and 200 give 1, 3 and 64.
  if (node == nullptr) return 1;
  return static_cast<int>(std::clamp(node->code, std::uint32_t{1}, max_signs));
}
