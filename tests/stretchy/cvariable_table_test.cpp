/*
 * Checks that the lookup from a stretchy code to its behaviour object, the code that object
 * reports and the nodes it builds all agree. A code goes through variable_behaviour to a
 * behaviour, whose read_body or create makes a ceq node with that code as its subtype and, for
 * some codes, a stretch or box style record. Codes are passed as unsigned values, so -1 reaches
 * the lookup as 4294967295. The last test covers writing without a node.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "model/elements/celem_lookup.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/cinfo.h"
#include "model/qjf_test_support.h"
#include "stretchy/cvariable.h"
#include "stretchy/cvariable_box.h"
#include "stretchy/cvariable_families.h"
#include "stretchy/cvariable_integral.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

// The test compares this answer in both directions, so a code left out of the set, such as 25 or
// 38, must have no stretch record. A class that gains or loses the record needs its code changed
// here too.
bool has_stretch_record(std::int32_t code) {
  static const std::set<std::int32_t> stretch = {-1, 1,  2,  3,  4,  5,  6,  7,  8,  11, 12, 13, 14, 15, 16, 17, 18,
                                                 19, 20, 33, 34, 39, 40, 41, 42, 43, 44, 63, 64, 65, 66, 67, 68};
  return stretch.contains(code);
}

// Every code builds its node through its class: kind 7, the code (the spare codes 60 and 61 as
// 25), the class's info record, the number of signs of the integral signs.
TEST(StretchyTable, EveryCodeBuildsItsNode) {
  ceqn_import_mgr reader;
  for (std::int32_t code = -1; code <= 68; ++code) {
    const ceqn_element* const behaviour = variable_behaviour(static_cast<std::uint32_t>(code));
    ASSERT_NE(behaviour, nullptr) << code;
    EXPECT_EQ(behaviour->left_space_class(), 0) << code;
    EXPECT_EQ(behaviour->right_space_class(), 0) << code;
    // The first item stays "0" for every code, so a correct subtype has to come from the
    // behaviour, not from the list. The second item, "2", is the number of signs for codes 1, 2,
    // 43 and 44; elsewhere node->code must stay 0.
    const qjf_list items = qjf_list_of({"0", "2"});
    const owned_tree node(behaviour->read_body(reader, items, 3));
    ASSERT_NE(node, nullptr) << code;
    const std::int32_t stored = code == 60 || code == 61 ? 25 : code;
    EXPECT_EQ(node->kind, kind_stretchy) << code;
    EXPECT_EQ(static_cast<std::int32_t>(node->subtype), stored) << code;
    EXPECT_EQ(node->level, 3u) << code;
    EXPECT_EQ(ceq_info_as<cinfo_stretch>(node.get()) != nullptr, has_stretch_record(stored)) << code;
    EXPECT_EQ(ceq_info_as<cinfo_boxstyle>(node.get()) != nullptr, code == 38) << code;
    const bool counted = code == 1 || code == 2 || code == 43 || code == 44;
    EXPECT_EQ(node->code, counted ? 2u : 0u) << code;
    EXPECT_EQ(behaviour->main_child(node.get()), nullptr) << code;
  }
  // The nearest values outside the accepted range, one below -1 and one above 68, must give null
  // instead of a neighbouring entry.
  EXPECT_EQ(variable_behaviour(static_cast<std::uint32_t>(-2)), nullptr);
  EXPECT_EQ(variable_behaviour(static_cast<std::uint32_t>(69)), nullptr);
  EXPECT_EQ(variable_behaviour(static_cast<std::uint32_t>(60)), variable_behaviour(static_cast<std::uint32_t>(25)));
  EXPECT_EQ(variable_behaviour(61), variable_behaviour(static_cast<std::uint32_t>(25)));
}

// Each class stands in the table under the name of its code.
TEST(StretchyTable, NamedCodesFindTheirClasses) {
  const std::pair<std::int32_t, const cvariable*> cases[] = {
      {stretchy_sqrt, &cvariable_sqrt_behaviour},
      {stretchy_slash, &cvariable_slash_behaviour},
      {stretchy_vertical_line, &cvariable_vertical_line_behaviour},
      {stretchy_horizontal_line, &cvariable_horizontal_line_behaviour},
      {stretchy_division, &cvariable_division_behaviour},
      {stretchy_rdivision, &cvariable_rdivision_behaviour},
      {stretchy_box, &cvariable_box_behaviour},
      {stretchy_angle_division, &cvariable_angle_division_behaviour},
      {stretchy_rsqrt, &cvariable_rsqrt_behaviour},
      {stretchy_ulrcorner, &cvariable_ulrcorner_behaviour},
      {stretchy_unknown, &cvariable_unknown_behaviour},
  };
  for (const auto& [code, behaviour] : cases) {
    EXPECT_EQ(variable_behaviour(static_cast<std::uint32_t>(code)), behaviour) << code;
    // Checks the opposite direction as well: the object found for a code must report that same
    // code.
    EXPECT_EQ(behaviour->code(), code);
  }
  // Starts at 0, so -1 is covered only by the list above. The downcast is unchecked and relies on
  // each entry in this range being a cvariable.
  for (std::int32_t code = 0; code < static_cast<std::int32_t>(stretchy_code_count); ++code) {
    const auto* const behaviour = static_cast<const cvariable*>(variable_behaviour(static_cast<std::uint32_t>(code)));
    const bool read_as_double_rule = code == 60 || code == 61;
    EXPECT_EQ(behaviour->code(), read_as_double_rule ? stretchy_horizontal_double_line : code) << code;
  }
}

// The same kind of argument ends up in different places: the integral sign keeps 3 in node->code,
// while the box frame keeps 36 in its style record. A new stretch record starts with flag and
// value 0.
TEST(StretchyTable, FactoriesKeepTheirValue) {
  const owned_tree integral(cvariable_integral_behaviour.create(3));
  ASSERT_NE(integral, nullptr);
  EXPECT_EQ(integral->subtype, 1u);
  EXPECT_EQ(integral->code, 3u);
  const auto* const stretch = ceq_info_as<cinfo_stretch>(integral.get());
  ASSERT_NE(stretch, nullptr);
  EXPECT_EQ(stretch->flag, 0);
  EXPECT_EQ(stretch->value, 0);

  const owned_tree box(cvariable_box_behaviour.create(36));
  ASSERT_NE(box, nullptr);
  const auto* const style = ceq_info_as<cinfo_boxstyle>(box.get());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->style, 36);
}

TEST(StretchyTable, WritingNothingAnswersNothing) {
  stretchy_test::installed_services services;
  ceqn_export_mgr writer;
  mystring out;
  EXPECT_EQ(variable_behaviour(static_cast<std::uint32_t>(3))->write(writer, out, nullptr), nullptr);
  EXPECT_EQ(out.length(), 0u);
}

}  // namespace
