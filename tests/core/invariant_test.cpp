#include "core/invariant.h"

#include <gtest/gtest.h>

namespace {

#ifndef NDEBUG
TEST(InvariantDeathTest, AFailedAssertionAbortsNamingTheCondition) {
  const int* const missing = nullptr;
  EXPECT_DEATH(VELMORANT_ASSERT(missing != nullptr), "invariant failed: missing != nullptr");
}
#endif

}  // namespace
