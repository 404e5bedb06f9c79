/*
 * Pins down the table that maps a template id to its behaviour object. One expected row per id
 * gives the class and the two spacing classes, and a second list gives the size rule that ids
 * share. The tests walk the ids from 0 up to template_id_count and compare what template_behaviour
 * returns with these lists. The rest check ids past the end, the lookup that starts from a node,
 * and which child counts as the main one.
 */
#include <cstdint>
#include <initializer_list>
#include <typeindex>
#include <typeinfo>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/elements/celem_lookup.h"
#include "templates/ctempl.h"
#include "templates/ctempl_kinds.h"

namespace {

// What one id must give: the exact class of its behaviour and its left and right spacing classes.
// std::type_index wraps the typeid result so that it can be stored in a row and compared.
struct template_row {
  std::uint32_t id;
  std::type_index type;
  std::int32_t left;
  std::int32_t right;
};

// Rows stand in id order without gaps, because the test uses the id as the index. Scripts show how
// the sides differ: 17 has 0 on the left and 8 on the right, while the left superscript 20 has 8
// and 0.
const template_row rows[] = {
    {0, typeid(ctempl_left_right), 5, 6},
    {1, typeid(ctempl_left), 5, 0},
    {2, typeid(ctempl_right), 0, 6},
    {3, typeid(ctempl_upper_horizontal), 8, 8},
    {4, typeid(ctempl_lower_horizontal), 8, 8},
    {5, typeid(ctempl_mid), 8, 8},
    {6, typeid(ctempl_vertical_fraction), 8, 8},
    {7, typeid(ctempl_script_vertical_fraction), 8, 8},
    {8, typeid(ctempl_diagonal_fraction), 8, 8},
    {9, typeid(ctempl_script_diagonal_fraction), 8, 8},
    {10, typeid(ctempl_slash_fraction), 8, 8},
    {11, typeid(ctempl_sqrt), 8, 8},
    {12, typeid(ctempl_root_of), 8, 8},
    {13, typeid(ctempl_division), 8, 8},
    {14, typeid(ctempl_division_quotient), 8, 8},
    {15, typeid(ctempl_subscript_superscript), 0, 8},
    {16, typeid(ctempl_subscript), 0, 8},
    {17, typeid(ctempl_superscript), 0, 8},
    {18, typeid(ctempl_lsubscript_lsuperscript), 8, 0},
    {19, typeid(ctempl_lsubscript), 8, 0},
    {20, typeid(ctempl_lsuperscript), 8, 0},
    {21, typeid(ctempl_under_over_script), 0, 0},
    {22, typeid(ctempl_under_script), 0, 0},
    {23, typeid(ctempl_over_script), 0, 0},
    {24, typeid(ctempl_op_sub_super), 1, 0},
    {25, typeid(ctempl_op_sub), 1, 0},
    {26, typeid(ctempl_op_super), 1, 0},
    {27, typeid(ctempl_op_under_over), 1, 0},
    {28, typeid(ctempl_op_under), 1, 0},
    {29, typeid(ctempl_op_over), 1, 0},
    {30, typeid(ctempl_int_box), 1, 0},
    {31, typeid(ctempl_int_sub_box), 1, 0},
    {32, typeid(ctempl_int_sub_super_box), 1, 0},
    {33, typeid(ctempl_int_under_box), 1, 0},
    {34, typeid(ctempl_int_under_over_box), 1, 0},
    {35, typeid(ctempl_op_box), 1, 0},
    {36, typeid(ctempl_op_sub_box), 1, 0},
    {37, typeid(ctempl_op_sub_super_box), 1, 0},
    {38, typeid(ctempl_op_under_box), 1, 0},
    {39, typeid(ctempl_op_under_over_box), 1, 0},
    {40, typeid(ctempl_arrow_under_over_box), 4, 4},
    {41, typeid(ctempl_arrow_under_box), 4, 4},
    {42, typeid(ctempl_arrow_over_box), 4, 4},
    {43, typeid(ctempl_underarrow), 0, 0},
    {44, typeid(ctempl_overarrow), 0, 0},
    {45, typeid(ctempl_under), 0, 0},
    {46, typeid(ctempl_over), 0, 0},
    {47, typeid(ctempl_matrix), 8, 8},
    {48, typeid(ctempl_left_accent), 8, 8},
    {49, typeid(ctempl_upper_accent), 8, 8},
    {50, typeid(ctempl_right_accent), 8, 8},
    {51, typeid(ctempl_equation), 0, 0},
    {52, typeid(ctempl_buildrel), 0, 0},
    {53, typeid(ctempl_wide), 0, 0},
    {54, typeid(ctempl_rdivision), 8, 8},
    {55, typeid(ctempl_rdivision_quotient), 8, 8},
    {56, typeid(ctempl_negate), 0, 0},
    {57, typeid(ctempl_box), 8, 8},
    {58, typeid(ctempl_slot_full), 0, 0},
    {59, typeid(ctempl_slot_symbol), 0, 0},
    {60, typeid(ctempl_angle_division), 8, 8},
    {61, typeid(ctempl_rsqrt), 8, 8},
    {62, typeid(ctempl_rroot_of), 8, 8},
    {63, typeid(ctempl_centerarrow), 0, 0},
};

TEST(TemplateTable, EveryIdHasItsClassAndSpacingClasses) {
  // Must stop the test on a mismatch, since the loop below indexes rows with every id up to the
  // count.
  ASSERT_EQ(std::size(rows), template_id_count);
  for (std::uint32_t id = 0; id < template_id_count; ++id) {
    const template_row& row = rows[id];
    ASSERT_EQ(row.id, id);
    const ceqn_element* const behaviour = template_behaviour(id);
    // Has to come before the typeid below, which throws std::bad_typeid when a null pointer to a
    // polymorphic class is dereferenced.
    ASSERT_NE(behaviour, nullptr) << id;
    // typeid of the dereferenced pointer gives the dynamic type, so a base or derived class of the
    // expected one fails too.
    EXPECT_EQ(std::type_index(typeid(*behaviour)), row.type) << id;
    EXPECT_EQ(behaviour->left_space_class(), row.left) << id;
    EXPECT_EQ(behaviour->right_space_class(), row.right) << id;
  }
}

TEST(TemplateTable, SharedSizeRulesBelongToTheirTemplates) {
  struct rule_row {
    ctempl_size_rule rule;
    std::initializer_list<std::uint32_t> ids;
  };
  const rule_row rules[] = {
      {ctempl_size_rule::same_level, {51, 58}},
      {ctempl_size_rule::operator_level, {59}},
      {ctempl_size_rule::script_level, {16, 17, 19, 20}},
      {ctempl_size_rule::two_scripts, {15, 18}},
      {ctempl_size_rule::base_and_script, {22, 23}},
      {ctempl_size_rule::base_and_two_scripts, {21}},
      {ctempl_size_rule::box_and_symbol, {1, 2, 11, 13, 45, 46, 48, 49, 50, 53, 54, 56, 57, 60, 61}},
      {ctempl_size_rule::radicand_index_symbol, {12, 62}},
  };
  for (std::uint32_t id = 0; id < template_id_count; ++id) {
    // An id in no list must report none, as 0 and 47 do, so a rule given to an extra template
    // fails here as well.
    ctempl_size_rule expected = ctempl_size_rule::none;
    for (const rule_row& row : rules) {
      for (const std::uint32_t listed : row.ids) {
        if (listed == id) expected = row.rule;
      }
    }
    // The cast gives null both for a missing behaviour and for one that is not a ctempl, so the
    // assertion below covers both.
    const auto* const behaviour = dynamic_cast<const ctempl*>(template_behaviour(id));
    ASSERT_NE(behaviour, nullptr) << id;
    EXPECT_EQ(behaviour->size_rule(), expected) << id;
  }
}

TEST(TemplateTable, IdsPastTheTableHaveNoBehaviour) {
  // 64 is the first id after the last row, 63, and 0xFFFFFFFF is the largest value the type holds,
  // which is what -1 converts to.
  for (const std::uint32_t id : {64u, 65u, 0xFFFFFFFFu}) EXPECT_EQ(template_behaviour(id), nullptr) << id;
}

TEST(TemplateTable, TemplateNodesFindTheirBehaviourById) {
  ceq node(kind_template, 17, 0);
  // Compares addresses: the node must lead to the shared object itself, not merely to one of the
  // same class.
  EXPECT_EQ(behaviour_of(&node), &ctempl_superscript_behaviour);
}

TEST(TemplateTable, MainChildIsTheFirstSlotButAMatrixsFirstCell) {
  const ceq_ptr fraction = ceq::create(kind_template, 6, 0);
  ceq* const numerator = ceq_set_children(fraction.get(), ceq::create(kind_box, 0, 0));
  // The second slot makes the check tell the first child from the last.
  ceq_append_siblings(numerator, ceq::create(kind_box, 0, 0));
  EXPECT_EQ(template_behaviour(6)->main_child(fraction.get()), numerator);

  const ceq_ptr matrix = ceq::create(kind_template, 47, 0);
  ceq* const column = ceq_set_children(matrix.get(), ceq::create(kind_rowbox, 0, 0));
  ceq* const cell = ceq_set_children(column, ceq::create(kind_box, 0, 0));
  // The matrix's direct child is the rowbox, so the expected cell lies one level deeper than a
  // fraction's numerator.
  EXPECT_EQ(template_behaviour(47)->main_child(matrix.get()), cell);
  EXPECT_EQ(template_behaviour(6)->main_child(nullptr), nullptr);
}

}  // namespace
