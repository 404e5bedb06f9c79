/*
 * Checks that broken invariants abort with the condition's text, and that NEVER yields false when
 * its condition is false.
 */
#include "core/invariant.h"

#include <gtest/gtest.h>

namespace {

#ifndef NDEBUG
// EXPECT_DEATH runs the statement in a child process, so the abort does not end the test run.
TEST(InvariantDeathTest, AFailedAssertionAbortsNamingTheCondition) {
  const int* const missing = nullptr;
  EXPECT_DEATH(VELMORANT_ASSERT(missing != nullptr), "invariant failed: missing != nullptr");
}

TEST(InvariantDeathTest, NeverStopsOnTheStateItRulesOut) {
  const int* const missing = nullptr;
  EXPECT_DEATH(static_cast<void>(NEVER(missing == nullptr)), "invariant failed: NEVER\\(missing == nullptr\\)");
}
#endif

TEST(Invariant, NeverAnswersItsConditionWhenTheStateDoesNotHold) {
  const int value = 1;
  const int* const present = &value;
  bool took_way_out = false;
  if (NEVER(present == nullptr)) took_way_out = true;
  EXPECT_FALSE(took_way_out);
}

}  // namespace
