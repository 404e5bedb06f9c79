/*
 * Checks how a node is matched to the behaviour object for its element. Most kinds map straight to
 * one object, while templates and stretchy symbols are looked up by subtype in tables of their
 * own. A number outside a table has to give null and never a neighbouring entry.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model/elements/celem.h"
#include "model/elements/celem_kinds.h"
#include "model/elements/celem_lookup.h"
#include "model/ceq_tree_fixture.h"

namespace {

using ceq_test::owned_tree;

TEST(celem_lookup, kinds_find_their_behaviour_objects) {
  EXPECT_EQ(kind_behaviour(kind_box), &celem_box_behaviour);
  EXPECT_EQ(kind_behaviour(kind_char), &celem_char_behaviour);
  EXPECT_EQ(kind_behaviour(kind_hfill), &celem_hfill_behaviour);
  EXPECT_EQ(kind_behaviour(kind_linespace), &celem_linespace_behaviour);
  // 4 and 7 are the kinds of templates and stretchy symbols, which have no single object; 0 and 22
  // lie just outside the range 1 to 21.
  for (const std::int32_t kind : {0, -1, 22, 4, 7}) {
    EXPECT_EQ(kind_behaviour(kind), nullptr) << "kind " << kind;
  }
  for (std::int32_t kind = 1; kind <= 21; ++kind) {
    if (kind == kind_template || kind == kind_stretchy) continue;
    EXPECT_NE(kind_behaviour(kind), nullptr) << "kind " << kind;
  }
}

TEST(celem_lookup, template_and_stretchy_tables_are_bounded) {
  constexpr std::uint32_t huge = std::numeric_limits<std::uint32_t>::max();
  EXPECT_NE(template_behaviour(0), nullptr);
  EXPECT_NE(template_behaviour(63), nullptr);
  EXPECT_EQ(template_behaviour(64), nullptr);
  EXPECT_EQ(template_behaviour(huge), nullptr);
  EXPECT_NE(variable_behaviour(0), nullptr);
  EXPECT_NE(variable_behaviour(68), nullptr);
  EXPECT_EQ(variable_behaviour(69), nullptr);
  // The argument is unsigned, so code -1 arrives as the largest value and has to be handled ahead
  // of the bounds check; -2 is already out of range.
  EXPECT_NE(variable_behaviour(huge), nullptr) << "code -1, a fence side of unknown shape";
  EXPECT_EQ(variable_behaviour(huge - 1), nullptr);

  owned_tree bad_template(ceq::create(kind_template, 64, 0));
  owned_tree bad_stretchy(ceq::create(kind_stretchy, 69, 0));
  owned_tree good_stretchy(ceq::create(kind_stretchy, 68, 0));
  owned_tree space(ceq::create(kind_space, 0, 0));
  owned_tree unknown(ceq::create(0, 0, 0));
  // A null here means the node cannot be dispatched, so callers have to test for it.
  EXPECT_EQ(behaviour_of(bad_template.get()), nullptr);
  EXPECT_EQ(behaviour_of(bad_stretchy.get()), nullptr);
  EXPECT_EQ(behaviour_of(good_stretchy.get()), variable_behaviour(68));
  EXPECT_EQ(behaviour_of(space.get()), &celem_space_behaviour);
  EXPECT_EQ(behaviour_of(unknown.get()), nullptr);
  EXPECT_EQ(behaviour_of(nullptr), nullptr);
}

}  // namespace
