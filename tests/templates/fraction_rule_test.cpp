#include <gtest/gtest.h>

#include "model/ceq_tree_fixture.h"
#include "model/ceqn.h"
#include "templates/ctempl_fraction.h"

namespace {

using ceq_test::box_of;
using ceq_test::make;
using ceq_test::owned_tree;
using ceq_test::template_of;

TEST(size_level_rules, fraction_rule_thickness_setting) {
  // A fraction inside a subscript box, next to one at full size, and the slots of a fraction.
  ceq* const small_fraction = template_of(6, {box_of({}), box_of({})});
  small_fraction->level = 1;
  ceq* const full_fraction = template_of(6, {box_of({}), box_of({})});
  ceq* const script_fraction = template_of(7, {box_of({})});
  ceq* const root_of = template_of(11, {box_of({})});
  owned_tree root(box_of({full_fraction, template_of(16, {box_of({small_fraction})}),
                          script_fraction, root_of}));

  EXPECT_EQ(fraction_rule_setting(small_fraction), 8);
  EXPECT_EQ(fraction_rule_setting(full_fraction), 7);
  EXPECT_EQ(fraction_rule_setting(full_fraction->child), 8) << "a slot of a fraction";
  EXPECT_EQ(fraction_rule_setting(script_fraction), 8);
  EXPECT_EQ(fraction_rule_setting(root_of), 7);
  EXPECT_EQ(fraction_rule_setting(root_of->child), 7);
  EXPECT_EQ(fraction_rule_setting(nullptr), 7);

  ceq* const deep = make(kind_char);
  ceq_set_children(full_fraction->child, deep);
  EXPECT_EQ(ceqn::export_rule_setting(deep), 8);
  EXPECT_EQ(ceqn::export_rule_setting(full_fraction), 7);
  EXPECT_EQ(ceqn::export_rule_setting(root_of->child), 7);
  EXPECT_EQ(ceqn::export_rule_setting(nullptr), 7);
}

}  // namespace
