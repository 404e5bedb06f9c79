/*
 * Checks the six script templates, ids 15 to 20, as their factories build them, as own text is
 * read into them, and after a change of level. A text is read into a node, inspected and written,
 * and the result is read and written once more, which holds reader and writer to each other. Mode
 * and shift are kept in the node's cinfo_align as first and third; the scripts are the node's
 * children in sibling order.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceq.h"
#include "model/elements/celem_lookup.h"
#include "model/tree/cinfo.h"
#include "model/owntext/qjf_errors.h"
#include "templates/ctempl_lscript.h"
#include "templates/ctempl_script.h"
#include "templates/template_text_support.h"

namespace {

// Gathers the subtypes of the direct children in sibling order, so one comparison covers both the
// number of slots and their roles. No children gives an empty vector; the node itself must not be
// null.
std::vector<std::uint32_t> slot_subtypes(const ceq* node) {
  std::vector<std::uint32_t> out;
  for (const ceq* c = node->child; c != nullptr; c = c->next) out.push_back(c->subtype);
  return out;
}

std::vector<std::uint32_t> slot_levels(const ceq* node) {
  std::vector<std::uint32_t> out;
  for (const ceq* c = node->child; c != nullptr; c = c->next) out.push_back(c->level);
  return out;
}

// The behaviour is held by reference so that its address can be compared with the object the id
// lookup returns.
struct factory_case {
  const ctempl_script_base& behaviour;
  std::uint32_t id;
  std::vector<std::uint32_t> subtypes;
  std::int32_t left_class;
  std::int32_t right_class;
};

TEST(ScriptTemplate, FactoriesMakeEmptyScriptSlotsAndAZeroAlignment) {
  const factory_case cases[] = {
      {ctempl_subscript_superscript_behaviour, 15, {1, 2}, 0, 8},
      {ctempl_subscript_behaviour, 16, {1}, 0, 8},
      {ctempl_superscript_behaviour, 17, {2}, 0, 8},
      {ctempl_lsubscript_lsuperscript_behaviour, 18, {1, 2}, 8, 0},
      {ctempl_lsubscript_behaviour, 19, {1}, 8, 0},
      {ctempl_lsuperscript_behaviour, 20, {2}, 8, 0},
  };
  for (const factory_case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(template_behaviour(c.id), &c.behaviour);
    const tree node(c.behaviour.create());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->kind, kind_template);
    EXPECT_EQ(node->subtype, c.id);
    EXPECT_EQ(slot_subtypes(node.get()), c.subtypes);
    // The expected vector has one 1 per slot: {1, 1} for id 15, {1} for id 16.
    EXPECT_EQ(slot_levels(node.get()), std::vector<std::uint32_t>(c.subtypes.size(), 1u));
    for (const ceq* slot = node->child; slot != nullptr; slot = slot->next) {
      EXPECT_EQ(slot->kind, kind_box);
      EXPECT_EQ(slot->child, nullptr);
      EXPECT_EQ(slot->parent, node.get());
    }
    const auto* const align = ceq_info_as<cinfo_align>(node.get());
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(align->first, 0);
    EXPECT_EQ(align->second, 0);
    EXPECT_EQ(align->third, 0);
    EXPECT_EQ(c.behaviour.left_space_class(), c.left_class);
    EXPECT_EQ(c.behaviour.right_space_class(), c.right_class);
    // With mode and shift both 0, no argument follows the id: id 15 gives \T(15){\B{}\B{}} and id
    // 17 gives \T(17){\B{}}.
    EXPECT_EQ(written(node.get()), "\\T(" + std::to_string(c.id) + ")" +
                                       (c.subtypes.size() == 2 ? "{\\B{}\\B{}}" : "{\\B{}}"));
  }
}

// The expected mode and shift are those in the align info, while subtypes and levels hold one
// entry per slot.
struct text_case {
  const char* text;
  std::uint32_t level;  // of the box it is read into
  std::int32_t mode;
  std::int32_t shift;
  std::vector<std::uint32_t> subtypes;
  std::vector<std::uint32_t> levels;
  const char* written;  // null: the text itself
};

TEST(ScriptTemplate, ArgumentsGiveModeAndShiftAndWriteBackWhatMatters) {
  const text_case cases[] = {
      {R"(\T(16,5,-20){\B{\C(i)}})", 0, 5, -20, {1}, {1}, nullptr},
      {R"(\T(17){\B{}})", 0, 0, 0, {2}, {1}, nullptr},
      {R"(\T(17,3){\B{}})", 1, 3, 0, {2}, {2}, nullptr},
      {R"(\T(15,5,0){\B{}\B{}})", 2, 5, 0, {1, 2}, {10, 10}, nullptr},
      // The left subscript reads its slot in the superscript role.
      {R"(\T(19,4){\B{}})", 0, 4, 0, {2}, {1}, nullptr},
      {R"(\T(20){\B{}})", 3, 0, 0, {2}, {4}, nullptr},
      {R"(\T(18,1){\B{}\M(2,0){\B{}\B{}}})", 0, 1, 0, {1, 2}, {1, 1}, nullptr},
      // Mode 0 is not written, a shift only with mode 5.
      {R"(\T(16,0){\B{}})", 0, 0, 0, {1}, {1}, R"(\T(16){\B{}})"},
      {R"(\T(17,2,40){\B{}})", 0, 2, 40, {2}, {1}, R"(\T(17,2){\B{}})"},
      {R"(\T(16,0,40){\B{}})", 0, 0, 40, {1}, {1}, R"(\T(16){\B{}})"},
      // Any number is kept as it was read, and is written so that it reads back the same.
      {R"(\T(17,9){\B{}})", 0, 9, 0, {2}, {1}, nullptr},
      {R"(\T(16,-1){\B{}})", 0, -1, 0, {1}, {1}, nullptr},
      {R"(\T(20,5,-300){\B{}})", 0, 5, -300, {2}, {1}, nullptr},
  };
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.text);
    content_reader input(c.text);
    // The level passed in decides the slot levels, and not by plain counting: 0 gives 1, 1 gives
    // 2, 2 gives 10 and 3 gives 4.
    const tree node = input.read(c.level);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->level, c.level);
    const auto* const align = ceq_info_as<cinfo_align>(node.get());
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(align->first, c.mode);
    EXPECT_EQ(align->second, 0);
    EXPECT_EQ(align->third, c.shift);
    // Only the number of slots is compared here; SlotRolesAsRead compares the roles.
    EXPECT_EQ(slot_subtypes(node.get()).size(), c.subtypes.size());
    const std::vector<std::uint32_t> levels = slot_levels(node.get());
    EXPECT_EQ(levels, c.levels);
    const std::string back = written(node.get());
    EXPECT_EQ(back, c.written != nullptr ? c.written : c.text);
    // The written form has to be stable. For \T(17,2,40) the first writing drops the 40, and
    // reading \T(17,2) must then produce that same text again.
    content_reader again(back);
    const tree reread = again.read(c.level);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(written(reread.get()), back);
  }
}

// Pins the subtypes the reader assigns. Id 19 depends on its origin: the factory makes a slot of
// subtype 1, while reading \T(19) gives subtype 2.
TEST(ScriptTemplate, SlotRolesAsRead) {
  const text_case cases[] = {
      {R"(\T(15){\B{}\B{}})", 0, 0, 0, {1, 2}, {1, 1}, nullptr},
      {R"(\T(16){\B{}})", 0, 0, 0, {1}, {1}, nullptr},
      {R"(\T(17){\B{}})", 0, 0, 0, {2}, {1}, nullptr},
      {R"(\T(18){\B{}\B{}})", 0, 0, 0, {1, 2}, {1, 1}, nullptr},
      {R"(\T(19){\B{}})", 0, 0, 0, {2}, {1}, nullptr},
      {R"(\T(20){\B{}})", 0, 0, 0, {2}, {1}, nullptr},
  };
  for (const text_case& c : cases) {
    content_reader input(c.text);
    const tree node = input.read(c.level);
    ASSERT_NE(node, nullptr) << c.text;
    EXPECT_EQ(slot_subtypes(node.get()), c.subtypes) << c.text;
  }
}

TEST(ScriptTemplate, MalformedBodiesFailWithTheSyntaxError) {
  const char* const cases[] = {
      R"(\T(16)\B{}})",             // no "{" before the body
      R"(\T(17){\C(x)})",           // another command word for the slot
      R"(\T(15){\B{}})",            // the second slot missing
      R"(\T(18){\B{}\B{}\B{}})",    // a third slot
      R"(\T(19){\B{}])",            // no "}" after the body
      R"(\T(20){\B{})",             // the data ends inside the body
      R"(\T(16,x){\B{}})",          // a mode that is no number
      R"(\T(17,5,y){\B{}})",        // a shift that is no number
      R"(\T(15,99999999999){\B{}\B{}})",  // a mode too large for a number
      R"(\T(16){\B{\T(17){\Q}}})",  // a failure inside a slot
      R"(\T(20))",                  // no body
  };
  // The code is the same wherever the text breaks: in the arguments, the braces, the number of
  // slots or a nested slot.
  for (const char* text : cases) EXPECT_EQ(thrown_code(text), qjf_error_syntax) << text;
}

TEST(ScriptTemplate, LevelsOfTheSlotsFollowTheTemplate) {
  struct level_case {
    const char* text;
    std::uint32_t level;
    std::vector<std::uint32_t> levels;
  };
  const level_case cases[] = {
      {R"(\T(15){\B{}\B{}})", 1, {2, 2}},
      {R"(\T(16){\B{}})", 2, {10}},
      {R"(\T(18){\B{}\B{}})", 3, {4, 4}},
      {R"(\T(20){\B{}})", 8, {9}},
  };
  for (const level_case& c : cases) {
    content_reader input(c.text);
    // Reading at level 0 puts the slots at level 1, so a 10 or a 9 found below can only come from
    // set_size_level.
    const tree node = input.read(0);
    ASSERT_NE(node, nullptr) << c.text;
    // The level given is the template's, and the slots get the one that follows from it: 3 puts
    // both slots of id 18 at 4.
    template_behaviour(node->subtype)->set_size_level(node.get(), c.level);
    EXPECT_EQ(slot_levels(node.get()), c.levels) << c.text;
  }
}

}  // namespace
