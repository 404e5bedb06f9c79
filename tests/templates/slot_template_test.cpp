/*
 * Checks the templates that consist of a single slot, ids 51, 58 and 59: how they are built, how
 * they wrap lines, and how layout places them. Layout takes the slot's finished box and baseline
 * as input, so the tests either set these by hand or run a full layout of nested templates. The
 * slot ends at the origin and the template takes over its box and baseline.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "templates/ctempl_slot.h"
#include "templates/layout_snapshot.h"
#include "templates/template_text_support.h"

namespace {

// An equation on the built-in defaults (Full size 12 pt), without the default-settings file.
class SlotTemplate : public testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so no equation state passes from one
  // test to the next.
  ceqn eqn{nullptr};
};

TEST_F(SlotTemplate, FactoriesMakeOneEmptySlotOfTheirRole) {
  struct factory_case {
    tree node;
    std::uint32_t id;
    std::uint32_t slot_subtype;
    std::uint32_t slot_level;
  };
  // The equation template's factory takes the content for its slot, and null leaves the slot
  // empty.
  factory_case cases[] = {
      {tree(ctempl_slot_full_behaviour.create()), 58, 0, 0},
      {tree(ctempl_slot_symbol_behaviour.create()), 59, 4, 3},
      {tree(ctempl_equation_behaviour.create(nullptr)), 51, 0, 0},
  };
  for (const factory_case& c : cases) {
    ASSERT_NE(c.node, nullptr) << c.id;
    EXPECT_EQ(c.node->kind, kind_template) << c.id;
    EXPECT_EQ(c.node->subtype, c.id);
    EXPECT_EQ(c.node->info(), nullptr) << c.id;
    const ceq* const slot = c.node->child;
    ASSERT_NE(slot, nullptr) << c.id;
    EXPECT_EQ(slot->kind, kind_box) << c.id;
    EXPECT_EQ(slot->subtype, c.slot_subtype) << c.id;
    EXPECT_EQ(slot->level, c.slot_level) << c.id;
    EXPECT_EQ(slot->child, nullptr) << c.id;
    EXPECT_EQ(slot->next, nullptr) << c.id;
    EXPECT_EQ(slot->parent, c.node.get()) << c.id;
  }
}

TEST_F(SlotTemplate, AnEquationTemplateWrapsAMultiLineBoxAndWritesIt) {
  // Ownership is released and then handed to create() through a new ceq_ptr. The raw pointer stays
  // behind only to show that this very node, not a copy, ends up in the slot.
  ceq* const lines = ceq::create(kind_multibox, 0, 0).release();
  const tree node(ctempl_equation_behaviour.create(ceq_ptr(lines)));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->child->child, lines);
  EXPECT_EQ(lines->parent, node->child);

  content_reader input(R"(\T(51){\B{\M(1,0){\B{}\B{}}}})");
  const tree read = input.read();
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->child->child, nullptr);
  EXPECT_EQ(read->child->child->kind, kind_multibox);
  EXPECT_EQ(written(read.get()), R"(\T(51){\B{\M(1,0){\B{}\B{}}}})");
}

// The slot as its own layout left it: a box of 4 x 12 with its baseline at 9, moved away from the
// template's origin by an earlier placement.
void lay_out_slot_by_hand(ceq* slot, std::int32_t left, std::int32_t top) {
  slot->box.set(left, top, left + 4, top + 12);
  // The extent is smaller than the box on purpose. At offset 0 the box is (0,0,4,12) and the
  // extent (1,0,4,11), so the result shows which of the two the template used.
  slot->extent.set(left + 1, top, left + 4, top + 11);
  slot->baseline = 9;
}

TEST_F(SlotTemplate, LayoutStandsOnTheSlotsBaselineWithTheSlotAtTheOrigin) {
  for (const std::uint32_t id : {51u, 58u, 59u}) {
    const tree node(id == 58 ? ctempl_slot_full_behaviour.create()
                             : id == 59 ? ctempl_slot_symbol_behaviour.create()
                                        : ctempl_equation_behaviour.create(nullptr));
    // The three behaviours have different types, and the casts to their base give the conditional
    // one common type.
    const ceqn_element& behaviour = id == 58 ? static_cast<const ceqn_element&>(ctempl_slot_full_behaviour)
                                    : id == 59 ? static_cast<const ceqn_element&>(ctempl_slot_symbol_behaviour)
                                               : static_cast<const ceqn_element&>(ctempl_equation_behaviour);
    // With offset 7 the slot starts at (7,7,11,19) and has to be moved back to (0,0,4,12). The
    // node is reused, so its box from the first round must not add up.
    for (const std::int32_t offset : {0, 7}) {
      lay_out_slot_by_hand(node->child, offset, offset);
      behaviour.layout(eqn, node.get());
      EXPECT_EQ(node->child->box, myrect(0, 0, 4, 12)) << id;
      EXPECT_EQ(node->box, myrect(0, 0, 4, 12)) << id;
      EXPECT_EQ(node->extent, myrect(0, 0, 4, 12)) << id;  // an empty slot counts whole
      EXPECT_EQ(node->baseline, 9) << id;
      // The template's own font: the node's face, no style bits, the Full size.
      EXPECT_GT(node->text().face.length(), 0u) << id;
      EXPECT_EQ(node->text().style, 0) << id;
      EXPECT_FLOAT_EQ(node->text().size(), 12.0f) << id;
      EXPECT_GT(node->text().ascent, 0) << id;
    }
  }
}

TEST_F(SlotTemplate, LayoutWithoutASlotChangesNothing) {
  // The node is built without children, and its odd box of 1, 2, 3, 4 would reveal any write by
  // layout.
  ceq node(kind_template, 58, 0);
  node.box.set(1, 2, 3, 4);
  ctempl_slot_full_behaviour.layout(eqn, &node);
  ctempl_slot_full_behaviour.layout(eqn, nullptr);
  EXPECT_EQ(node.box, myrect(1, 2, 3, 4));
}

// Nested slot templates in a root box, laid out in full by a fresh equation.
std::vector<placed> laid_out(ceqn& eqn, int passes) {
  return laid_out_in_full(eqn, R"(\T(58){\B{\T(59){\B{}}\T(58){\B{}}}})", passes);
}

TEST(SlotTemplateLayout, AFullLayoutDependsOnNothingLeftFromTheLastOne) {
  ceqn once(nullptr);
  ceqn twice(nullptr);
  const std::vector<placed> first = laid_out(once, 1);
  // Seven entries are the root box, the outer template and its slot, and two inner templates with
  // a slot each.
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(laid_out(twice, 2), first);
  EXPECT_GT(first[0].box.width(), 0);
}

}  // namespace
