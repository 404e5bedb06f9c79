#include <gtest/gtest.h>

#include "model/ceq_tree_fixture.h"
#include "model/ceqn.h"
#include "model/celem_rows.h"
#include "platform/platform_doubles.h"

namespace {

using ceq_test::box_of;
using ceq_test::make;
using ceq_test::make_char;
using ceq_test::owned_tree;

ceq* phantom_of(ceq* content) {
  ceq* const phantom = make(kind_vphantom);
  auto info = std::make_unique<cinfo_phantom>();
  info->content.reset(content);
  phantom->info = std::move(info);
  return phantom;
}

TEST(row_size_level_test, LevelReachesEverythingTheRowHolds) {
  installed_doubles doubles;
  ceq* const accented = make_char('x');
  ceq* const accent = make(kind_accent);
  static_cast<cinfo_char&>(*accented->info).first_attached = accent;
  static_cast<cinfo_char&>(*accented->info).accents[accent_above] = accent;
  accent->parent = accented;
  ceq* const inner = box_of({make_char('y')});
  inner->flags |= flag_explicit_level;
  ceq* const line = box_of({make_char('z')});
  ceq* const multibox = celem_multibox::create(0, 0).release();
  ceq_set_children(multibox, line);
  ceq* const free_content = box_of({make_char('a')});
  ceq* const fixed_content = box_of({make_char('b')});
  fixed_content->flags |= flag_explicit_level;
  fixed_content->level = 2;
  const owned_tree row(
      box_of({accented, inner, multibox, phantom_of(free_content), phantom_of(fixed_content)}));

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
  EXPECT_EQ(fixed_content->child->level, 0u);
  EXPECT_NE(row->flags & flag_changed, 0u);
}

}  // namespace
