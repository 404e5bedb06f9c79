/*
 * Checks that giving a row a size level carries it into what the row holds: characters and their
 * accents, nested boxes, the lines of a multibox and the content of a phantom. One row is built
 * with a specimen of each, the level is set once on the row, and the nodes are then read through
 * raw pointers taken before their owners were moved into the row.
 */
#include <gtest/gtest.h>

#include <utility>

#include "model/ceq_tree_fixture.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "platform/platform_doubles.h"

namespace {

using ceq_test::owned_tree;
using ceq_test::box_of;
using ceq_test::make;
using ceq_test::make_char;

// The content goes into the phantom's info and not into its child list, so a walk over children
// alone would not reach it.
owned_tree phantom_of(owned_tree content) {
  owned_tree phantom = make(kind_vphantom);
  auto info = std::make_unique<cinfo_phantom>();
  info->content = std::move(content);
  phantom->set_info(std::move(info));
  return phantom;
}

TEST(row_size_level_test, LevelReachesEverythingTheRowHolds) {
  installed_doubles doubles;
  owned_tree accented_owner = make_char('x');
  ceq* const accented = accented_owner.get();
  ceq* const accent = make(kind_accent).release();
  static_cast<cinfo_char&>(*accented->info()).first_attached = accent;
  static_cast<cinfo_char&>(*accented->info()).accents[accent_above] = accent;
  accent->parent = accented;
  owned_tree inner_owner = box_of(make_char('y'));
  ceq* const inner = inner_owner.get();
  // An explicit level on a box directly in the row gives way: the call clears this flag and sets
  // level 1. The same flag on phantom content, below, holds.
  inner->flags |= flag_explicit_level;
  owned_tree multibox = celem_multibox::create(0, 0);
  ceq* const line = ceq_set_children(multibox.get(), box_of(make_char('z')));
  owned_tree free_owner = box_of(make_char('a'));
  ceq* const free_content = free_owner.get();
  owned_tree fixed_owner = box_of(make_char('b'));
  ceq* const fixed_content = fixed_owner.get();
  fixed_content->flags |= flag_explicit_level;
  fixed_content->level = 2;
  const owned_tree row = box_of(std::move(accented_owner), std::move(inner_owner), std::move(multibox),
                                phantom_of(std::move(free_owner)), phantom_of(std::move(fixed_owner)));

  celem_box_behaviour.set_size_level(row.get(), 1);

  EXPECT_EQ(row->level, 1u);
  EXPECT_EQ(accented->level, 1u);
  EXPECT_EQ(accent->level, 1u);
  EXPECT_EQ(inner->level, 1u);
  EXPECT_EQ(inner->flags & flag_explicit_level, 0u);
  EXPECT_EQ(inner->child->level, 1u);
  EXPECT_EQ(line->level, 1u);
  EXPECT_EQ(line->child->level, 1u);
  EXPECT_EQ(free_content->child->level, 1u);
  EXPECT_EQ(fixed_content->level, 2u);
  // The walk stops at the fixed box, so its character gets neither the row's 1 nor the box's 2.
  EXPECT_EQ(fixed_content->child->level, 0u);
  EXPECT_NE(row->flags & flag_changed, 0u);
}

}  // namespace
