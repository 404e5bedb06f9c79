#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/elements/celem_lookup.h"
#include "model/elements/celem_rows.h"

namespace {

// A template whose children are slots ('s') and stretchy symbols ('v'), all at level 9 so that
// every child the rule reaches shows it.
ceq_ptr template_with(std::uint32_t id, const char* children) {
  ceq_ptr node = ceq::create(kind_template, id, 0);
  for (const char* c = children; *c != '\0'; ++c) {
    ceq_ptr child = *c == 's' ? celem_box::create(0, 9) : ceq::create(kind_stretchy, 0, 0);
    child->level = 9;
    ceq_append_child(node.get(), std::move(child));
  }
  return node;
}

std::vector<std::uint32_t> child_levels(const ceq* node) {
  std::vector<std::uint32_t> levels;
  for (const ceq* c = node->child; c != nullptr; c = c->next) levels.push_back(c->level);
  return levels;
}

struct size_case {
  std::uint32_t id;
  const char* children;
  std::uint32_t level;
  std::vector<std::uint32_t> expected;
};

TEST(TemplateSizeLevel, SharedRulesHandLevelsDown) {
  const size_case cases[] = {
      {58, "s", 1, {1}},           // same level
      {51, "s", 2, {2}},           // same level
      {59, "s", 0, {3}},           // operator level: Full -> Symbol
      {59, "s", 1, {4}},           // Subscript -> Sub-symbol
      {59, "s", 5, {5}},           // other levels stay
      {17, "s", 0, {1}},           // script level
      {17, "s", 1, {2}},
      {19, "s", 0, {1}},
      {15, "ss", 0, {1, 1}},       // two scripts
      {18, "ss", 0, {1, 1}},
      {22, "ss", 0, {0, 1}},       // base and script
      {23, "ss", 1, {1, 2}},
      {21, "sss", 0, {0, 1, 1}},   // base and two scripts
      {11, "sv", 1, {1, 1}},       // box and symbol
      {57, "sv", 0, {0, 0}},
      {12, "ssv", 0, {0, 1, 0}},   // radicand, index and symbol
      {62, "ssv", 1, {1, 2, 1}},
      {21, "ss", 0, {9, 9}},       // a missing child: nothing changes
      {12, "ss", 0, {9, 9}},
      {11, "s", 0, {9}},
  };
  for (const size_case& c : cases) {
    const ceq_ptr node = template_with(c.id, c.children);
    template_behaviour(c.id)->set_size_level(node.get(), c.level);
    EXPECT_EQ(child_levels(node.get()), c.expected) << "id " << c.id << " level " << c.level;
  }
}

TEST(TemplateSizeLevel, NullTemplateIsIgnored) {
  for (const std::uint32_t id : {11u, 17u, 58u, 59u}) {
    EXPECT_NO_THROW(template_behaviour(id)->set_size_level(nullptr, 1)) << "id " << id;
  }
}

TEST(TemplateSizeLevel, ASuperscriptInASubscriptSlotTakesTheSlotsLevel) {
  const ceq_ptr slot = celem_box::create(1, 0);
  ceq* const superscript = ceq_set_children(slot.get(), template_with(17, "s"));
  superscript->level = 0;
  celem_box_behaviour.set_size_level(slot.get(), 1);
  EXPECT_EQ(superscript->level, 1u);
  EXPECT_EQ(superscript->child->level, 2u);
}

}  // namespace
