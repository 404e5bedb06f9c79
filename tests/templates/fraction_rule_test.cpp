/*
 * Checks which of the spacing settings 7 and 8 gives the rule thickness for a node, from its own
 * level and kind and from what it stands in. One tree holds all the sample nodes, and both the
 * per-node query and the export query are asked about it.
 */
#include <gtest/gtest.h>

#include <utility>

#include "model/ceq_tree_fixture.h"
#include "model/tree/ceqn.h"
#include "templates/ctempl_fraction.h"

namespace {

using ceq_test::owned_tree;
using ceq_test::box_of;
using ceq_test::make;
using ceq_test::template_of;

TEST(size_level_rules, fraction_rule_thickness_setting) {
  // A fraction inside a subscript box, next to one at full size, and the slots of a fraction.
  owned_tree owned_small = template_of(6, box_of(), box_of());
  // The plain pointers are taken before the owners are moved into the tree; they stay valid as
  // long as root lives.
  ceq* const small_fraction = owned_small.get();
  small_fraction->level = 1;
  owned_tree owned_full = template_of(6, box_of(), box_of());
  ceq* const full_fraction = owned_full.get();
  owned_tree owned_script = template_of(7, box_of());
  ceq* const script_fraction = owned_script.get();
  owned_tree owned_root = template_of(11, box_of());
  ceq* const root_of = owned_root.get();
  const owned_tree root = box_of(std::move(owned_full), template_of(16, box_of(std::move(owned_small))),
                                 std::move(owned_script), std::move(owned_root));

  EXPECT_EQ(fraction_rule_setting(small_fraction), 8);
  EXPECT_EQ(fraction_rule_setting(full_fraction), 7);
  // A slot answers for what would stand in it, so it gives 8 although its own fraction gives 7.
  EXPECT_EQ(fraction_rule_setting(full_fraction->child), 8) << "a slot of a fraction";
  EXPECT_EQ(fraction_rule_setting(script_fraction), 8);
  EXPECT_EQ(fraction_rule_setting(root_of), 7);
  EXPECT_EQ(fraction_rule_setting(root_of->child), 7);
  EXPECT_EQ(fraction_rule_setting(nullptr), 7);

  // The character is no fraction itself; it gets 8 from the slot around it.
  ceq* const deep = ceq_set_children(full_fraction->child, make(kind_char));
  EXPECT_EQ(ceqn::export_rule_setting(deep), 8);
  EXPECT_EQ(ceqn::export_rule_setting(full_fraction), 7);
  EXPECT_EQ(ceqn::export_rule_setting(root_of->child), 7);
  EXPECT_EQ(ceqn::export_rule_setting(nullptr), 7);
}

}  // namespace
